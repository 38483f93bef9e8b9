// Switching parts of an endpoint on and off (amplifier power, the DSP-OK
// control), making it show itself (identify, LED flash), and its firmware:
// starting an update that the device fetches itself, following it, reading
// the revision, and the two resets.
#include <array>

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaInt8ActuatorProxy.h"
#include "korvell/KorvellDeviceLimits.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "korvell/ZavEduziveManagersProxies/KorvellFirmwarerProxy.h"
#include "korvell/ZavEduziveWorkerProxies/KorvellOcaIdentifyProxy.h"
#include "RazAvevivAdudovurov/device/DeviceManagement.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"

namespace
{
constexpr OcaONo ONO_IDENTIFY(ONO_DEF(ONO_CAT_SYSTEM, ONO_BLK_GENERAL, 0, ONO_TYP_IDENTIFY, 0));
static_assert(0x40000000 == ONO_IDENTIFY, "the identify worker");

// The firmware revision text, in bytes.
constexpr std::size_t TEXT_SIZE_FW_REVISION = 100;

// The same setting on the actuator of a type on every amplifier module in
// use, in module order.
void SetOnEveryModule(const char* functionName, const char* deviceName, OcaONo type, OcaInt8 setting)
{
    DspWrite(functionName, deviceName, [&](OcaSessionID session) {
        for (int module(0); module < AMP_MODULES_IN_USE; ++module)
        {
            const OcaONo actuator(
                ONO_DEF(ONO_CAT_GENERAL, ONO_BLK_GENERAL, 0, type, static_cast<OcaUint32>(module)));
            static_cast<void>(OcaInt8ActuatorProxy::SetSetting(session, actuator, setting));
        }
    });
}

// A firmware-manager command without parameters or results; 1 on status 0.
template <auto& Command>
int FirmwareCommand(const char* functionName, const char* deviceName)
{
    return RemoteByName(functionName, Registry::Devices, deviceName,
                        [](OcaSessionID session) { return Command(session); });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API void setPowerOn(const char* deviceName)
{
    SetOnEveryModule("setPowerOn", deviceName, ONO_TYP_EP_POWER, 1);
}

OCA_CONTROLLER_API void setPowerOff(const char* deviceName)
{
    SetOnEveryModule("setPowerOff", deviceName, ONO_TYP_EP_POWER, 0);
}

OCA_CONTROLLER_API void setDspOkOn(const char* deviceName)
{
    SetOnEveryModule("setDspOkOn", deviceName, ONO_TYP_EP_DSP_OK_CONTROL, 1);
}

OCA_CONTROLLER_API void setDspOkOff(const char* deviceName)
{
    SetOnEveryModule("setDspOkOff", deviceName, ONO_TYP_EP_DSP_OK_CONTROL, 0);
}

OCA_CONTROLLER_API void setIdentify(const char* deviceName, int blinkRate)
{
    // A rate of 0 switches the indication off; any other rate goes as it is.
    DspWrite("setIdentify", deviceName, [&](OcaSessionID session) {
        static_cast<void>(KorvellOcaIdentifyProxy::SetActive(session, ONO_IDENTIFY, 0 != blinkRate,
                                                             OcaInt32(blinkRate)));
    });
}

OCA_CONTROLLER_API void flashLED(const char* deviceName)
{
    DspWrite("flashLED", deviceName, [](OcaSessionID session) {
        static_cast<void>(KorvellMetadataProxy::FlashLED(session, ONO_METADATA_AGENT));
    });
}

OCA_CONTROLLER_API int updateFirmware(const char* deviceName, const char* fName, const char* ipAddr)
{
    ExportedCall frame("updateFirmware");
    const OcaSessionID session(frame.Lookup(Registry::Devices, deviceName));
    if (OCA_INVALID_SESSIONID == session)
    {
        return 0;
    }
    // The device fetches and flashes whatever the server gives it: a server
    // address that is not plainly four bytes starts nothing.
    std::array<OcaUint8, 4> server{};
    if (!ParseServerAddress(ipAddr, server))
    {
        printToLogFile("updateFirmware: the file server address is not a dotted IPv4 address; no update started");
        return 0;
    }
    const OcaNetworkAddress address(OcaBlob(static_cast<OcaUint16>(server.size()), server.data()));
    const OcaString file(DspText(fName));
    const OcaStatus status(frame.Remote([&]() {
        return KorvellFirmwarerProxy::BeginPassiveComponentUpdate(session, OCACOMPONENT_BOOT_LOADER, address, file);
    }));
    return (OCASTATUS_OK == status) ? 1 : 0;
}

OCA_CONTROLLER_API int getFirmwareUpdateStatus(const char* deviceName, int* updateData)
{
    return RemoteByName("getFirmwareUpdateStatus", Registry::Devices, deviceName, [&](OcaSessionID session) {
        if (nullptr == updateData)
        {
            return DSP_NOTHING_TO_READ;
        }
        OcaInt32 state(0);
        OcaInt32 transfer(0);
        OcaInt32 flash(0);
        OcaInt32 percent(0);
        const OcaStatus status(KorvellFirmwarerProxy::GetFwUpdStatus(session, state, transfer, flash, percent));
        if (OCASTATUS_OK == status)
        {
            updateData[0] = state;
            updateData[1] = transfer;
            updateData[2] = flash;
            updateData[3] = percent;
        }
        return status;
    });
}

OCA_CONTROLLER_API int getFwRevNo(const char* deviceName, char** fwVers)
{
    char* const buffer(ExportedCall::HandOutText(fwVers, TEXT_SIZE_FW_REVISION));
    return RemoteByName("getFwRevNo", Registry::Devices, deviceName, [&](OcaSessionID session) {
        if (nullptr == buffer)
        {
            return DSP_NOTHING_TO_READ;
        }
        OcaString revision;
        const OcaStatus status(KorvellFirmwarerProxy::GetFwRevNo(session, revision));
        if (OCASTATUS_OK == status)
        {
            ExportedCall::CopyText(buffer, TEXT_SIZE_FW_REVISION, revision.GetString());
        }
        return status;
    });
}

OCA_CONTROLLER_API int resetBoardCmd(const char* deviceName)
{
    return FirmwareCommand<KorvellFirmwarerProxy::BoardReset>("resetBoardCmd", deviceName);
}

OCA_CONTROLLER_API int factoryDefaultResetCmd(const char* deviceName)
{
    return FirmwareCommand<KorvellFirmwarerProxy::FactoryDefaultReset>("factoryDefaultResetCmd", deviceName);
}

} // extern "C"

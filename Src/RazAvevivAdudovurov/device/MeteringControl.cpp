// How meter readings flow: the controller's own gate on the meter handlers,
// and the periods at which the devices' observer lists send.
#include <cstdio>
#include <functional>

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"
#include "korvell/KorvellObjectNumbers.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"

namespace
{
constexpr OcaONo ObserverList(OcaUint32 instance)
{
    return ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_NUMERIC_OBSERVER, instance);
}

constexpr OcaONo EP_METERS(ObserverList(ONO_INST_EP_OBSERVER_METER));
constexpr OcaONo EP_SPEAKER_INFO(ObserverList(ONO_INST_EP_OBSERVER_SPEAKER));
constexpr OcaONo EP_LAN_STATUS(ObserverList(ONO_INST_EP_OBSERVER_NETWORK));
constexpr OcaONo PDS_READINGS(ObserverList(0));
static_assert(0x20000502 == EP_METERS, "the endpoint's meters");
static_assert(0x20000500 == EP_SPEAKER_INFO, "the endpoint's speaker information");
static_assert(0x20000504 == EP_LAN_STATUS, "the endpoint's LAN status");

// An observer list and the period it normally sends at, in seconds.
struct ObserverPeriod
{
    OcaONo list;
    OcaTimeInterval period;
};

const ObserverPeriod EP_LISTS[] = {{EP_METERS, 0.1f}, {EP_SPEAKER_INFO, 5.0f}, {EP_LAN_STATUS, 0.25f}};
const ObserverPeriod PDS_LIST = {PDS_READINGS, 5.0f};
// Long enough to stop the endpoint's meters for any practical purpose.
const OcaTimeInterval EP_METERS_PAUSED = 5000.0f;

// Restarts a list that is not triggered by setting its normal period; a
// list that cannot tell its state, or is triggered, is left alone.
void Restart(OcaSessionID session, const ObserverPeriod& observer)
{
    OcaObserverState state(OCAOBSERVERSTATE_TRIGGERED);
    if ((OCASTATUS_OK == OcaNumericObserverListProxy::GetState(session, observer.list, state)) &&
        (OCAOBSERVERSTATE_NOT_TRIGGERED == state))
    {
        static_cast<void>(OcaNumericObserverListProxy::SetPeriod(session, observer.list, observer.period));
    }
}

// The frame of the functions without result: the remote step runs only for
// a registered name; its status is the step's own business.
void OnDevice(const char* functionName, const char* name, const std::function<OcaStatus(OcaSessionID)>& step)
{
    ExportedCall frame(functionName);
    const OcaSessionID session(frame.Lookup(Registry::Devices, name));
    if (OCA_INVALID_SESSIONID == session)
    {
        return;
    }
    static_cast<void>(frame.Remote([&]() { return step(session); }));
}

OcaStatus SetPeriod(OcaSessionID session, OcaONo list, OcaTimeInterval period)
{
    return OcaNumericObserverListProxy::SetPeriod(session, list, period);
}
} // namespace

extern "C" {

OCA_CONTROLLER_API void enableMetering()
{
    sendMetering = true;
}

OCA_CONTROLLER_API void disableMetering()
{
    sendMetering = false;
}

OCA_CONTROLLER_API void refreshEPtimers(const char* deviceName)
{
    OnDevice("refreshEPtimers", deviceName, [](OcaSessionID session) {
        for (const ObserverPeriod& observer : EP_LISTS)
        {
            Restart(session, observer);
        }
        return OCASTATUS_OK;
    });
}

OCA_CONTROLLER_API void refreshPDStimer(const char* deviceName)
{
    OnDevice("refreshPDStimer", deviceName, [](OcaSessionID session) {
        Restart(session, PDS_LIST);
        return OCASTATUS_OK;
    });
}

OCA_CONTROLLER_API int getPDStimerPeriod(const char* deviceName, float* period)
{
    return RemoteByName("getPDStimerPeriod", Registry::Devices, deviceName, [&](OcaSessionID session) {
        OcaTimeInterval value(0.0f);
        const OcaStatus status(OcaNumericObserverListProxy::GetPeriod(session, PDS_READINGS, value));
        if ((OCASTATUS_OK == status) && (nullptr != period))
        {
            *period = value;
        }
        return status;
    });
}

OCA_CONTROLLER_API void setPDStimerPeriod(const char* deviceName, float period)
{
    OnDevice("setPDStimerPeriod", deviceName,
             [period](OcaSessionID session) { return SetPeriod(session, PDS_READINGS, period); });
}

OCA_CONTROLLER_API void resumeSendingMeterdata(const char* deviceName)
{
    OnDevice("resumeSendingMeterdata", deviceName,
             [](OcaSessionID session) { return SetPeriod(session, EP_METERS, EP_LISTS[0].period); });
}

OCA_CONTROLLER_API void holdSendingMeterdata(const char* deviceName)
{
    // The line belongs inside the call's frame: before its exit line.
    OnDevice("holdSendingMeterdata", deviceName, [](OcaSessionID session) {
        const OcaStatus status(SetPeriod(session, EP_METERS, EP_METERS_PAUSED));
        if (OCASTATUS_OK == status)
        {
            std::fputs("\n*** Pause Metering ***", stdout);
            std::fflush(stdout);
        }
        return status;
    });
}

} // extern "C"

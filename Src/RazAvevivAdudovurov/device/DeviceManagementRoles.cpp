// Roles of controllers and gateways, the hand-over of exported endpoint
// names to another controller, and the markers around a bulk export or
// import of a device's metadata.
#include <cstdio>
#include <limits>
#include <string>

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxy.h"
#include "korvell/ZavEduziveAgentProxies/KorvellCtrlrNetworkProxy.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "korvell/ZavEduziveAgentProxies/KorvellNetworkProxy.h"
#include "RazAvevivAdudovurov/ControllerConstants.h"
#include "RazAvevivAdudovurov/device/DeviceManagement.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
// The separator dataExported prints around its work.
void PrintSeparator()
{
    // Flushed at once so the separator shows up even when stdout is buffered.
    std::fputs("\n================================", stdout);
    std::fflush(stdout);
}

// A marker: one parameterless metadata method; its status is dropped.
template <auto& Marker>
void SendMarker(const char* functionName, const char* deviceName)
{
    // The marker's status is discarded inside the lambda, so DspWrite is given nothing to report.
    DspWrite(functionName, deviceName,
             [](OcaSessionID session) { static_cast<void>(Marker(session, ONO_METADATA_AGENT)); });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API int setCtrlrRole(const char* ctrlrName, int role)
{
    // A role other than CTRLR_ROLE_MASTER or CTRLR_ROLE_SLAVE becomes the empty text and is sent
    // to the controller as it is.
    const OcaString text(CtrlrRoleText(role));
    return RemoteByName("setCtrlrRole", Registry::Controllers, ctrlrName, [&](OcaSessionID session) {
        return OcaDeviceManagerProxy::SetDeviceRole(session, text);
    });
}

OCA_CONTROLLER_API int getCtrlrRole(const char* ctrlrName, int* role)
{
    return RemoteByName("getCtrlrRole", Registry::Controllers, ctrlrName, [&](OcaSessionID session) {
        // A null role pointer returns DSP_NOTHING_TO_READ without asking the controller.
        if (nullptr == role)
        {
            return DSP_NOTHING_TO_READ;
        }
        OcaString text;
        const OcaStatus status(OcaDeviceManagerProxy::GetDeviceRole(session, text));
        // The code is computed even on a failed read, but it is used only with OCASTATUS_OK.
        const int code(CtrlrRoleCode(text.GetString()));
        // Another role text is answered, but is not one the host knows.
        if ((OCASTATUS_OK == status) && (0 != code))
        {
            *role = code;
        }
        // On OCASTATUS_OK with an unknown role text, the status is still returned while *role
        // keeps its previous value.
        return status;
    });
}

OCA_CONTROLLER_API void dataExported(const char* ctrlrName, const char* const* deviceNames, int count)
{
    ExportedCall frame("dataExported");
    // Both separators are printed even when the lookup is skipped or fails.
    PrintSeparator();
    // A list holds at most 65535 names; a longer one is not cut short
    // silently but refused.
    const bool fits((count <= static_cast<int>(std::numeric_limits<OcaUint16>::max())) &&
                    ((nullptr != deviceNames) || (count <= 0)));
    // With count 70000, fits is false and no lookup or remote call takes place; a null deviceNames
    // passes only when count is zero or negative.
    const OcaSessionID session(fits ? frame.Lookup(Registry::Controllers, ctrlrName) : OCA_INVALID_SESSIONID);
    if (OCA_INVALID_SESSIONID != session)
    {
        OcaList<OcaString> names;
        // A zero or negative count sends an empty list; otherwise each of the first count pointers
        // in deviceNames is read.
        for (int n(0); n < count; ++n)
        {
            names.Add(DspText(deviceNames[n]));
        }
        // The remote status is discarded, so the host gets no result from this call.
        static_cast<void>(frame.Remote(
            [&]() { return KorvellCtrlrNetworkProxy::DataExported(session, CTRLR_NETWORK_ONO, names); }));
    }
    PrintSeparator();
}

OCA_CONTROLLER_API int setGwyRole(const char* deviceName, int role)
{
    return RemoteByName("setGwyRole", Registry::Devices, deviceName, [&](OcaSessionID session) {
        // The role goes to the gateway unchecked, as an OcaInt32.
        return KorvellNetworkProxy::SetRoleGwy(session, ONO_NETWORK_AGENT, OcaInt32(role));
    });
}

OCA_CONTROLLER_API int getGwyRole(const char* deviceName, int* role)
{
    // The OcaInt32 read from the network agent is handed back to the host as an int.
    return DspRead<OcaInt32, int>(
        "getGwyRole", deviceName, role,
        [](OcaSessionID session, OcaInt32& value) {
            return KorvellNetworkProxy::GetRoleGwy(session, ONO_NETWORK_AGENT, value);
        },
        [](const OcaInt32& value) { return static_cast<int>(value); });
}

// The markers around a bulk export or import: the exported function and
// the metadata method it sends.
#define METADATA_MARKERS(X)                                                                                         \
    X(setBeginDataExport, BeginDataExport)                                                                          \
    X(setEndDataExport, EndDataExport)                                                                              \
    X(setBeginDataImport, BeginDataImport)                                                                          \
    X(setEndDataImport, EndDataImport)                                                                              \
    X(setBeginGwyDataExport, BeginGwyDataExport)                                                                    \
    X(setEndGwyDataExport, EndGwyDataExport)                                                                        \
    X(setBeginGwyDataImport, BeginGwyDataImport)                                                                    \
    X(setEndGwyDataImport, EndGwyDataImport)

// Each expansion defines an extern "C" function whose own name is also its log name; for example,
// X(setBeginDataExport, BeginDataExport) yields setBeginDataExport, which calls
// SendMarker<KorvellMetadataProxy::BeginDataExport>("setBeginDataExport", deviceName).
#define METADATA_MARKER(function, method)                                                                           \
    OCA_CONTROLLER_API void function(const char* deviceName)                                                        \
    {                                                                                                               \
        SendMarker<KorvellMetadataProxy::method>(#function, deviceName);                                            \
    }
// This expands to the eight marker functions listed in METADATA_MARKERS.
METADATA_MARKERS(METADATA_MARKER)
#undef METADATA_MARKER

} // extern "C"

// Zone identity and group membership, kept by the devices' metadata agents:
// an endpoint's zone, previous and next zone, active zone filter and groups;
// a gateway's zone per DSP engine and the groups of each zone. Each function
// is one call of the metadata proxy.
#include <string>

#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
// Shorthand for the metadata-agent proxy that every function here calls.
typedef KorvellMetadataProxy Meta;

// Whether a write names this controller as the originator (always last).
enum class Originator
{
    NONE,
    THIS_CONTROLLER
};

// Operation is bound at compile time; the inputs follow the agent's object number in the call.
template <Originator originator, auto& Operation, class... Inputs>
void Send(const char* functionName, const char* deviceName, const Inputs&... inputs)
{
    DspWrite(functionName, deviceName, [&](OcaSessionID session) {
        // The choice is made at compile time, so a NONE write never sends the controller's name.
        if constexpr (Originator::THIS_CONTROLLER == originator)
        {
            // The operation's status is dropped; setters return nothing to the host.
            static_cast<void>(Operation(session, ONO_METADATA_AGENT, inputs..., GetControllerName()));
        }
        else
        {
            static_cast<void>(Operation(session, ONO_METADATA_AGENT, inputs...));
        }
    });
}

// One result of a metadata getter, converted for the host.
template <auto& Operation, class Result, class Out, class... Inputs>
int Read(const char* functionName, const char* deviceName, Out* out, Out (*convert)(const Result&),
         const Inputs&... inputs)
{
    // The operation receives the inputs, then the result to fill, as its last argument. The
    // convert function turns that result into the host's value.
    return DspRead<Result, Out>(
        functionName, deviceName, out,
        [&](OcaSessionID session, Result& result) { return Operation(session, ONO_METADATA_AGENT, inputs..., result); },
        convert);
}

std::string ZoneIDText(const OcaString& zoneID)
{
    // Passes the zone ID text unchanged.
    return zoneID.GetString();
}

// Every group followed by a comma, the last one too; a text stops at its
// first zero byte. Building stops once the result buffer is full.
std::string GroupListText(const Meta::StringList& groups)
{
    std::string text;
    // The size is checked before each append, so the text can pass TEXT_SIZE_LIST by one group and
    // its comma. For example, groups A and B give "A,B,", and an empty list gives "".
    for (OcaUint16 position(0); (position < groups.GetCount()) && (text.size() < TEXT_SIZE_LIST); ++position)
    {
        text += groups.GetItem(position).GetString().c_str();
        text += ',';
    }
    return text;
}

int SameInt(const OcaInt32& value)
{
    // Returns the value unchanged as the host's int.
    return value;
}

// A text result of the given size, handed out before anything else and
// filled only from a successful read.
template <auto& Operation, class Result, class... Inputs>
int ReadText(const char* functionName, const char* deviceName, char** out, std::size_t size,
             std::string (*convert)(const Result&), const Inputs&... inputs)
{
    char* buffer(ExportedCall::HandOutText(out, size));
    std::string text;
    // The read's status is passed back as it is; the copy below runs either way.
    const int read(Read<Operation, Result, std::string>(functionName, deviceName, &text, convert, inputs...));
    ExportedCall::CopyText(buffer, size, text);
    return read;
}
} // namespace

extern "C" {

// ---- Endpoint zone identity.

OCA_CONTROLLER_API void setZoneID(const char* deviceName, const char* zoneID)
{
    // Names this controller as originator; the previous and next zone setters do not.
    Send<Originator::THIS_CONTROLLER, Meta::SetZoneID>("setZoneID", deviceName, DspText(zoneID));
}

OCA_CONTROLLER_API int getZoneID(const char* deviceName, char** zoneID)
{
    return ReadText<Meta::GetZoneID, OcaString>("getZoneID", deviceName, zoneID, TEXT_SIZE_NAME, &ZoneIDText);
}

OCA_CONTROLLER_API void setPrevZoneID(const char* deviceName, const char* zoneID)
{
    Send<Originator::NONE, Meta::SetPrevZoneID>("setPrevZoneID", deviceName, DspText(zoneID));
}

OCA_CONTROLLER_API int getPrevZoneID(const char* deviceName, char** zoneID)
{
    return ReadText<Meta::GetPrevZoneID, OcaString>("getPrevZoneID", deviceName, zoneID, TEXT_SIZE_NAME,
                                                    &ZoneIDText);
}

OCA_CONTROLLER_API void setNextZoneID(const char* deviceName, const char* zoneID)
{
    Send<Originator::NONE, Meta::SetNextZoneID>("setNextZoneID", deviceName, DspText(zoneID));
}

OCA_CONTROLLER_API int getNextZoneID(const char* deviceName, char** zoneID)
{
    return ReadText<Meta::GetNextZoneID, OcaString>("getNextZoneID", deviceName, zoneID, TEXT_SIZE_NAME,
                                                    &ZoneIDText);
}

OCA_CONTROLLER_API void setZoneActiveFilterIdx(const char* deviceName, int activeFilterIdx)
{
    // The host's int is sent as an OcaInt32 and names this controller.
    Send<Originator::THIS_CONTROLLER, Meta::SetZoneActiveFilterIdx>("setZoneActiveFilterIdx", deviceName,
                                                                     OcaInt32(activeFilterIdx));
}

OCA_CONTROLLER_API int getZoneActiveFilterIdx(const char* deviceName, int* paramValue)
{
    // The index comes back unchanged through SameInt.
    return Read<Meta::GetZoneActiveFilterIdx, OcaInt32, int>("getZoneActiveFilterIdx", deviceName, paramValue,
                                                              &SameInt);
}

// ---- Endpoint groups.

OCA_CONTROLLER_API void AssignGroup(const char* deviceName, const char* groupID)
{
    // Adds the group to the device's list; UnAssignGroup removes it.
    Send<Originator::THIS_CONTROLLER, Meta::AddGroup>("AssignGroup", deviceName, DspText(groupID));
}

OCA_CONTROLLER_API void UnAssignGroup(const char* deviceName, const char* groupID)
{
    Send<Originator::THIS_CONTROLLER, Meta::RemoveGroup>("UnAssignGroup", deviceName, DspText(groupID));
}

OCA_CONTROLLER_API void getGroupList(const char* deviceName, char** list)
{
    // The status is dropped; the host only gets the comma-separated text.
    static_cast<void>(ReadText<Meta::GetGroupList, Meta::StringList>("getGroupList", deviceName, list,
                                                                      TEXT_SIZE_LIST, &GroupListText));
}

// ---- Gateway zones and groups.

OCA_CONTROLLER_API void setGwyZoneID(const char* deviceName, int dspEngineNum, const char* zoneID)
{
    // The engine number precedes the zone ID in the call.
    Send<Originator::THIS_CONTROLLER, Meta::SetGwyZoneID>("setGwyZoneID", deviceName, OcaInt32(dspEngineNum),
                                                          DspText(zoneID));
}

OCA_CONTROLLER_API int getGwyZoneID(const char* deviceName, int dspEngineNum, char** zoneID)
{
    // The engine number is the only input and precedes the zone result.
    return ReadText<Meta::GetGwyZoneID, OcaString>("getGwyZoneID", deviceName, zoneID, TEXT_SIZE_NAME, &ZoneIDText,
                                                   OcaInt32(dspEngineNum));
}

OCA_CONTROLLER_API void deleteGwyZone(const char* deviceName, const char* zoneID)
{
    // Removes the zone by its ID, without naming an originator.
    Send<Originator::NONE, Meta::RemoveGwyZone>("deleteGwyZone", deviceName, DspText(zoneID));
}

OCA_CONTROLLER_API void deleteGwyGroup(const char* deviceName, const char* groupID)
{
    Send<Originator::NONE, Meta::DeleteGwyGroup>("deleteGwyGroup", deviceName, DspText(groupID));
}

OCA_CONTROLLER_API void AssignGwyGroup(const char* deviceName, const char* zoneID, const char* groupID)
{
    // Relates the group to the given zone and names this controller.
    Send<Originator::THIS_CONTROLLER, Meta::RelateGwyGroup>("AssignGwyGroup", deviceName, DspText(zoneID),
                                                            DspText(groupID));
}

OCA_CONTROLLER_API void UnAssignGwyGroup(const char* deviceName, const char* zoneID, const char* groupID)
{
    Send<Originator::THIS_CONTROLLER, Meta::UnRelateGwyGroup>("UnAssignGwyGroup", deviceName, DspText(zoneID),
                                                              DspText(groupID));
}

OCA_CONTROLLER_API void clearGwyZoneGroupData(const char* deviceName)
{
    // Sends no inputs beyond the agent object, and no originator.
    Send<Originator::NONE, Meta::ClearGwyZoneGroupData>("clearGwyZoneGroupData", deviceName);
}

OCA_CONTROLLER_API void getGwyGroupList(const char* deviceName, const char* zoneID, char** list)
{
    // Lists the groups of one zone, in the same text form as getGroupList.
    static_cast<void>(ReadText<Meta::GetGwyGroupList, Meta::StringList>(
        "getGwyGroupList", deviceName, list, TEXT_SIZE_LIST, &GroupListText, DspText(zoneID)));
}

} // extern "C"

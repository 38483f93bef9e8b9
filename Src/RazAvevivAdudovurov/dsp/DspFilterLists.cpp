// The filters a device's metadata holds, as one comma-separated text for
// the host: endpoint lists give each filter ID with its kind, gateway lists
// the filter IDs of a DSP engine. Only the metadata is read, never a live
// object.
#include "RazAvevivAdudovurov/dsp/DspFilterLists.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/OcaController.h"

EndpointFilterList PairFilterList(const OcaList<OcaString>& filterIDs, const OcaList<OcaString>& kinds)
{
    EndpointFilterList list;
    const OcaUint16 count(std::min(filterIDs.GetCount(), kinds.GetCount()));
    list.complete = (filterIDs.GetCount() == kinds.GetCount());
    list.entries.reserve(count);
    for (OcaUint16 position(0); position < count; ++position)
    {
        list.entries.push_back(EndpointFilterEntry{filterIDs.GetItem(position), kinds.GetItem(position)});
    }
    return list;
}

bool IsIirKind(const OcaString& kind)
{
    return OcaString("IIR") == kind;
}

namespace
{
typedef KorvellMetadataProxy Meta;

// One entry is formatted in a scratch buffer of this size (its text cut to
// one byte less); a text stops at its first zero byte, as the host reads it.
constexpr std::size_t ENTRY_SIZE = 100;

void Append(std::string& list, const std::string& entry)
{
    // The result holds TEXT_SIZE_LIST - 1 bytes; what lies beyond is cut.
    if (list.size() < TEXT_SIZE_LIST)
    {
        list += entry.substr(0, ENTRY_SIZE - 1);
    }
}

std::string Plain(const OcaString& text)
{
    return text.GetString().c_str();
}

// "ID:kind," per entry, in the order of the answer.
std::string EndpointListText(const Meta::StringList& filterIDs, const Meta::StringList& kinds)
{
    std::string list;
    for (const EndpointFilterEntry& entry : PairFilterList(filterIDs, kinds).entries)
    {
        Append(list, Plain(entry.filterID) + ":" + Plain(entry.kind) + ",");
    }
    return list;
}

// "ID," per entry.
std::string GatewayListText(const Meta::StringList& filterIDs)
{
    std::string list;
    for (OcaUint16 position(0); position < filterIDs.GetCount(); ++position)
    {
        Append(list, Plain(filterIDs.GetItem(position)) + ",");
    }
    return list;
}

// The frame of all eight: the list buffer handed out first, then the
// session look-up and the one metadata call; the text stays empty unless
// the call answered 0.
template <class Ask>
void ListText(const char* functionName, const char* deviceName, char** val, const Ask& ask)
{
    char* buffer(ExportedCall::HandOutText(val, TEXT_SIZE_LIST));
    std::string list;
    static_cast<void>(RemoteByName(functionName, Registry::Devices, deviceName,
                                   [&](OcaSessionID session) { return ask(session, list); }));
    ExportedCall::CopyText(buffer, TEXT_SIZE_LIST, list);
}

template <auto& Operation, class... Inputs>
void EndpointList(const char* functionName, const char* deviceName, char** val, const Inputs&... inputs)
{
    ListText(functionName, deviceName, val, [&](OcaSessionID session, std::string& list) {
        Meta::StringList filterIDs;
        Meta::StringList kinds;
        const OcaStatus status(Operation(session, ONO_METADATA_AGENT, inputs..., filterIDs, kinds));
        if (OCASTATUS_OK == status)
        {
            list = EndpointListText(filterIDs, kinds);
        }
        return status;
    });
}

template <auto& Operation, class... Inputs>
void GatewayList(const char* functionName, const char* deviceName, char** val, const Inputs&... inputs)
{
    ListText(functionName, deviceName, val, [&](OcaSessionID session, std::string& list) {
        Meta::StringList filterIDs;
        const OcaStatus status(Operation(session, ONO_METADATA_AGENT, inputs..., filterIDs));
        if (OCASTATUS_OK == status)
        {
            list = GatewayListText(filterIDs);
        }
        return status;
    });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API void getZoneFilters(const char* deviceName, char** val)
{
    EndpointList<Meta::GetZoneFilters>("getZoneFilters", deviceName, val);
}

OCA_CONTROLLER_API void getGroupFilters(const char* deviceName, const char* groupName, char** val)
{
    EndpointList<Meta::GetGroupFilters>("getGroupFilters", deviceName, val, DspText(groupName));
}

OCA_CONTROLLER_API void getDMFilters(const char* deviceName, const char* channelStr, char** val)
{
    EndpointList<Meta::GetDMFilters>("getDMFilters", deviceName, val, DspText(channelStr));
}

OCA_CONTROLLER_API void getCOFilters(const char* deviceName, const char* channelStr, char** val)
{
    EndpointList<Meta::GetCOFilters>("getCOFilters", deviceName, val, DspText(channelStr));
}

OCA_CONTROLLER_API void getGwyZnFilterIdxList(const char* deviceName, int dspEngineNum, char** val)
{
    GatewayList<Meta::GetGwyZnIIRIDList>("getGwyZnFilterIdxList", deviceName, val, OcaInt32(dspEngineNum));
}

OCA_CONTROLLER_API void getGwyGrpFilters(const char* deviceName, int dspEngineNum, const char* groupID, char** val)
{
    GatewayList<Meta::GetGwyGroupFilters>("getGwyGrpFilters", deviceName, val, OcaInt32(dspEngineNum),
                                          DspText(groupID));
}

OCA_CONTROLLER_API void getGwyGrpFilterIdxList(const char* deviceName, int dspEngineNum, char** val)
{
    GatewayList<Meta::GetGwyGrpIIRIDList>("getGwyGrpFilterIdxList", deviceName, val, OcaInt32(dspEngineNum));
}

OCA_CONTROLLER_API void getGwyDmFilterIdxList(const char* deviceName, int dspEngineNum, char** val)
{
    GatewayList<Meta::GetGwyDmIIRIDList>("getGwyDmFilterIdxList", deviceName, val, OcaInt32(dspEngineNum));
}

} // extern "C"

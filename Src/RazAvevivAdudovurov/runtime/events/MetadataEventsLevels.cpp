// Level, zone-identity and group-assignment changes from the devices'
// metadata agents.
#include <atomic>
#include <string>

#include "korvell/KorvellMetadataLevels.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/events/MetadataEventFrame.h"

namespace MetadataEvents
{
namespace
{
// How a level list names its level; the value and the originator are
// always its last two items.
enum class LevelKey
{
    // Endpoint level: two items for the input (channel 0), three with the
    // output channel first.
    EndpointChannel,
    // A zone or group: three items, the name first; the channel is fixed.
    Named,
    // A gateway DSP engine: three items, the engine number first.
    Engine
};

// One rule per kind of level list: key picks which leading items name the level, level is passed
// unchanged to the host as the callback's third argument, and namedChannel is the channel reported
// for Named lists.
struct LevelRule
{
    LevelKey key;
    OcaInt32 level;
    OcaInt32 namedChannel; // for Named: 0 on endpoints, -1 on gateways
};

// Endpoint delays are stored in seconds; the host reads milliseconds.
OcaFloat32 ReadMilliseconds(const std::string& item)
{
    // Only the endpoint, zone and group delay handlers pass this reader; gateway delay handlers
    // pass ReadReal, so only endpoint-side delays are converted.
    return UNIT_MILLISECONDS.ToHost(ReadReal(item));
}

// The lambda reads items[size-2] and back(), so it relies on at least two items; fewest is handed
// to DeliverList as the lower item count, with 3 as the upper.
template <class Callback, class Value>
void DeliverLevel(const OcaBlob& context, const StringList& values, const std::atomic<Callback>& slot,
                  EventSource source, const LevelRule& rule, Value (*read)(const std::string&))
{
    // Endpoint lists may omit the channel, so two items are enough; Named and Engine lists always
    // need their leading name or engine number, so three.
    const std::size_t fewest((LevelKey::EndpointChannel == rule.key) ? 2 : 3);
    DeliverList(context, values, slot, source, fewest, 3, [&](Callback callback, const char* name, const Items& items) {
        // The input channel is the default for a two-item endpoint list; id stays empty for every
        // key but Named, so the host gets an empty string there.
        OcaInt32 channel(METADATA_CHANNEL_INPUT);
        std::string id;
        switch (rule.key)
        {
        case LevelKey::EndpointChannel:
            // Example: items {"2", "-6.5", "ctl"} give channel 2, value -6.5 and originator "ctl";
            // items {"-6.5", "ctl"} give METADATA_CHANNEL_INPUT with the same value and
            // originator.
            channel = (3 == items.size()) ? ReadInteger(items[0]) : METADATA_CHANNEL_INPUT;
            break;
        case LevelKey::Named:
            // Named lists carry no channel, so the rule supplies it: 0 on endpoints, -1 on
            // gateways.
            channel = rule.namedChannel;
            id = items[0];
            break;
        case LevelKey::Engine:
            channel = ReadInteger(items[0]);
            break;
        }
        // Whatever the key, the value is the second-to-last item and the originator the last; read
        // converts the value per handler, and both string pointers are valid only for the duration
        // of the call.
        callback(name, channel, rule.level, id.c_str(), read(items[items.size() - 2]), items.back().c_str());
    });
}

// namedChannel matters only for Named rules, so the endpoint-channel and engine rules carry an
// unused 0.
const LevelRule EP_LEVEL{LevelKey::EndpointChannel, METADATA_EP, 0};
const LevelRule EP_ZONE{LevelKey::Named, METADATA_ZONE, 0};
const LevelRule EP_GROUP{LevelKey::Named, METADATA_GROUP, 0};
const LevelRule GWY_ZONE{LevelKey::Named, METADATA_ZONE, -1};
const LevelRule GWY_GROUP{LevelKey::Named, METADATA_GROUP, -1};
const LevelRule GWY_ENGINE{LevelKey::Engine, METADATA_GWY, 0};

// Endpoint gain and delay use ASSIGNED, so a registered but unassigned device is dropped; every
// mute and every gateway handler uses ANY.
const EventSource ASSIGNED(EventSource::AssignedEndpoint);
const EventSource ANY(EventSource::AnyDevice);

// Group assignments name no device: the three items go to the host as
// they are, with 1 for assigned or 2 for unassigned.
void DeliverGroupChange(const StringList& values, int change)
{
    // Any other count is dropped without logging; no context is read and no device resolved, so
    // delivery does not depend on any session being registered.
    if (3 != values.GetCount())
    {
        return;
    }
    // The slot is loaded once, so the null check and the call use the same pointer even if the
    // slot is changed meanwhile.
    const OcaZoneGroupCB callback(znGrpChangedPtr.load());
    if (nullptr != callback)
    {
        callback(change, values.GetItem(0).GetString().c_str(), values.GetItem(1).GetString().c_str(),
                 values.GetItem(2).GetString().c_str());
    }
}

constexpr int GROUP_ASSIGNED_CHANGE = 1;
constexpr int GROUP_UNASSIGNED_CHANGE = 2;
} // namespace

// Each handler only binds a callback slot, a source, a rule and a reader; a new level kind needs a
// rule above and a handler here.
void OnEpGainSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gainCBptr, ASSIGNED, EP_LEVEL, &ReadReal);
}

void OnZnGainSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gainCBptr, ASSIGNED, EP_ZONE, &ReadReal);
}

void OnGrpGainSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gainCBptr, ASSIGNED, EP_GROUP, &ReadReal);
}

void OnEpDlySet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, dlyCBptr, ASSIGNED, EP_LEVEL, &ReadMilliseconds);
}

void OnZnDlySet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, dlyCBptr, ASSIGNED, EP_ZONE, &ReadMilliseconds);
}

void OnGrpDlySet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, dlyCBptr, ASSIGNED, EP_GROUP, &ReadMilliseconds);
}

void OnEpMuteSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, muteCBptr, ANY, EP_LEVEL, &ReadInteger);
}

void OnZnMuteSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, muteCBptr, ANY, EP_ZONE, &ReadInteger);
}

void OnGrpMuteSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, muteCBptr, ANY, EP_GROUP, &ReadInteger);
}

void OnGwyZnGainSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gwyGainCBptr, ANY, GWY_ZONE, &ReadReal);
}

void OnGwyGrpGainSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gwyGainCBptr, ANY, GWY_GROUP, &ReadReal);
}

void OnGwyDmGainSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gwyGainCBptr, ANY, GWY_ENGINE, &ReadReal);
}

// Gateway delays reach the host in the unit they are stored in.
void OnGwyZnDlySet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gwyDlyCBptr, ANY, GWY_ZONE, &ReadReal);
}

void OnGwyGrpDlySet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gwyDlyCBptr, ANY, GWY_GROUP, &ReadReal);
}

void OnGwyDmDlySet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gwyDlyCBptr, ANY, GWY_ENGINE, &ReadReal);
}

void OnGwyZnMuteSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gwyMuteCBptr, ANY, GWY_ZONE, &ReadInteger);
}

void OnGwyGrpMuteSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gwyMuteCBptr, ANY, GWY_GROUP, &ReadInteger);
}

void OnGwyDspMuteSet(const OcaBlob& context, const StringList& values)
{
    DeliverLevel(context, values, gwyMuteCBptr, ANY, GWY_ENGINE, &ReadInteger);
}

void OnZoneIdSet(const OcaBlob& context, const StringList& values)
{
    // Exactly two items, passed to the host as text in the order received, after the device name.
    DeliverList(context, values, zoneIDsetPtr, ASSIGNED, 2, 2,
                [](OcaZoneIDsetCB callback, const char* name, const Items& items) {
                    callback(name, items[0].c_str(), items[1].c_str());
                });
}

void OnGwyZoneIdSet(const OcaBlob& context, const StringList& values)
{
    // Gateway form: exactly three items, the first read as an integer and the other two passed as
    // text.
    DeliverList(context, values, gwyZoneIdSetptr, ANY, 3, 3,
                [](OcaGwyZoneIDsetCB callback, const char* name, const Items& items) {
                    callback(name, ReadInteger(items[0]), items[1].c_str(), items[2].c_str());
                });
}

// Endpoint and gateway assignment handlers are identical: all four go to the same zone-group slot
// and differ only in the change code.
void OnGroupAssigned(const StringList& values)
{
    DeliverGroupChange(values, GROUP_ASSIGNED_CHANGE);
}

void OnGroupUnAssigned(const StringList& values)
{
    DeliverGroupChange(values, GROUP_UNASSIGNED_CHANGE);
}

void OnGwyGroupAssigned(const StringList& values)
{
    DeliverGroupChange(values, GROUP_ASSIGNED_CHANGE);
}

void OnGwyGroupUnAssigned(const StringList& values)
{
    DeliverGroupChange(values, GROUP_UNASSIGNED_CHANGE);
}
} // namespace MetadataEvents

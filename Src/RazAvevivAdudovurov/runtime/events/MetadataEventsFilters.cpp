// Filter records, filter deletions and the active filter index from the
// devices' metadata agents.
#include <atomic>
#include <string>
#include <tuple>

#include "korvell/KorvellDSPFilter.h"
#include "RazAvevivAdudovurov/dsp/DspFilterTypes.h"
#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/events/MetadataEventFrame.h"

namespace MetadataEvents
{
namespace
{
const EventSource ASSIGNED(EventSource::AssignedEndpoint);
const EventSource ANY(EventSource::AnyDevice);

// What every filter callback is built from: copies of the originator and
// the record that live until the callback returns, and their texts.
struct FilterArguments
{
    FilterArguments(const char* deviceName, const OcaString& originator, const KorvellDSPFilter& filter)
        : name(deviceName),
          src(originator.GetString()),
          record(filter),
          type(getStrFilterType(filter.filterType).GetString())
    {
    }

    const char* FilterID() const { return record.filterID.GetString().c_str(); }
    const char* BFilterID() const { return record.b_filterID.GetString().c_str(); }
    const char* ZoneID() const { return record.zoneID.GetString().c_str(); }
    const char* GroupID() const { return record.groupID.GetString().c_str(); }
    const char* Type() const { return type.c_str(); }
    const char* Src() const { return src.c_str(); }

    const char* name;
    const std::string src;
    const KorvellDSPFilter record;
    const std::string type;
};

// A filter map of exactly one entry, its key the originating controller.
template <class Callback, class Call>
void DeliverFilter(const OcaBlob& context, const FilterMap& filters, const std::atomic<Callback>& slot,
                   EventSource source, Call call)
{
    if (1 != filters.GetCount())
    {
        return;
    }
    const Delivery<Callback> delivery(Resolve(context, slot, source));
    if (!delivery.Ready())
    {
        return;
    }
    const FilterMap::Iterator entry(filters.Begin());
    const FilterArguments arguments(delivery.name.c_str(), entry.GetKey(), entry.GetValue());
    call(delivery.callback, arguments);
}

// The zone and group forms of a filter differ only in their callback and
// which of the two IDs they name.
typedef const char* (FilterArguments::*LevelID)() const;

void DeliverLevelIIR(const OcaBlob& context, const FilterMap& filters, const std::atomic<OcaZoneIirCB>& slot,
                     LevelID level)
{
    DeliverFilter(context, filters, slot, ASSIGNED, [level](OcaZoneIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), (a.*level)(), a.record.freq, a.record.gain, a.record.q,
                 a.record.byPass, a.Src());
    });
}

void DeliverLevelFIR(const OcaBlob& context, const FilterMap& filters, const std::atomic<OcaZoneFirCB>& slot,
                     LevelID level)
{
    DeliverFilter(context, filters, slot, ASSIGNED, [level](OcaZoneFirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), (a.*level)(), a.record.freq, a.record.gain,
                 a.record.q1, a.record.q2, a.record.w1, a.record.w2, a.record.byPass, a.Src());
    });
}

void DeliverGwyLevelIIR(const OcaBlob& context, const FilterMap& filters, const std::atomic<OcaGwyZoneIirCB>& slot,
                        LevelID level)
{
    DeliverFilter(context, filters, slot, ANY, [level](OcaGwyZoneIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), (a.*level)(), a.record.freq, a.record.gain, a.record.q,
                 a.record.byPass, a.record.channel, a.Src(), a.record.msgID);
    });
}

// The arguments of the filter callbacks, by kind of filter.
auto EqIirArguments(const FilterArguments& a)
{
    return std::make_tuple(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.gain, a.record.q,
                           a.record.byPass, a.record.channel, a.Src());
}

auto EqFirArguments(const FilterArguments& a)
{
    return std::make_tuple(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.gain, a.record.q1,
                           a.record.q2, a.record.w1, a.record.w2, a.record.byPass, a.record.channel, a.Src());
}

auto CrossoverIirArguments(const FilterArguments& a)
{
    return std::make_tuple(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.byPass,
                           a.record.channel, a.Src());
}

auto CrossoverFirArguments(const FilterArguments& a)
{
    return std::make_tuple(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.gain,
                           a.record.firDelay, a.record.byPass, a.record.channel, a.Src());
}

// Filters whose callbacks take the arguments of their kind as they are; a
// gateway's callback takes what its endpoint twin takes, then the message
// number.
template <class Callback, class Arguments>
void DeliverEndpointRecord(const OcaBlob& context, const FilterMap& filters, const std::atomic<Callback>& slot,
                           Arguments arguments)
{
    DeliverFilter(context, filters, slot, ASSIGNED, [arguments](Callback callback, const FilterArguments& a) {
        std::apply(callback, arguments(a));
    });
}

template <class Callback, class Arguments>
void DeliverGatewayRecord(const OcaBlob& context, const FilterMap& filters, const std::atomic<Callback>& slot,
                          Arguments arguments)
{
    DeliverFilter(context, filters, slot, ANY, [arguments](Callback callback, const FilterArguments& a) {
        std::apply(callback, std::tuple_cat(arguments(a), std::make_tuple(a.record.msgID)));
    });
}

// The display name of a filter-type code item; empty outside the table.
std::string TypeText(const std::string& item)
{
    return getStrFilterType(ReadInteger(item)).GetString();
}

// A zone or group filter deleted: b_filterID, zone or group, code, originator.
template <class Callback>
void DeliverNamedDeletion(const OcaBlob& context, const StringList& values, const std::atomic<Callback>& slot)
{
    DeliverList(context, values, slot, ASSIGNED, 4, 4, [](Callback callback, const char* name, const Items& items) {
        const std::string type(TypeText(items[2]));
        callback(name, items[0].c_str(), items[1].c_str(), type.c_str(), items[3].c_str());
    });
}

// A gateway zone or group filter deleted: b_filterID, zone or group, code,
// engine, originator, message number.
void DeliverGwyNamedDeletion(const OcaBlob& context, const StringList& values,
                             const std::atomic<OcaGwyZoneIirDeleteCB>& slot)
{
    DeliverList(context, values, slot, ANY, 6, 6,
                [](OcaGwyZoneIirDeleteCB callback, const char* name, const Items& items) {
                    const std::string type(TypeText(items[2]));
                    callback(name, items[0].c_str(), items[1].c_str(), type.c_str(), ReadInteger(items[3]),
                             items[4].c_str(), ReadInteger(items[5]));
                });
}

// A gateway engine or crossover filter deleted: b_filterID, code, engine,
// originator, message number.
void DeliverGwyEngineDeletion(const OcaBlob& context, const StringList& values,
                              const std::atomic<OcaGwyIirDeleteCB>& slot)
{
    DeliverList(context, values, slot, ANY, 5, 5,
                [](OcaGwyIirDeleteCB callback, const char* name, const Items& items) {
                    const std::string type(TypeText(items[1]));
                    callback(name, items[0].c_str(), type.c_str(), ReadInteger(items[2]), items[3].c_str(),
                             ReadInteger(items[4]));
                });
}
} // namespace

// Filter records: each names its delivery, its callback and what the
// delivery needs beside them (the ID a zone or group form passes on, or the
// arguments of the filter's kind).
#define FILTER_RECORDS(X)                                                                                           \
    X(OnZoneIIR, DeliverLevelIIR, zoneIirCBptr, &FilterArguments::ZoneID)                                           \
    X(OnGroupIIR, DeliverLevelIIR, groupIirCBptr, &FilterArguments::GroupID)                                        \
    X(OnZoneFIR, DeliverLevelFIR, zoneFirCBptr, &FilterArguments::ZoneID)                                           \
    X(OnGroupFIR, DeliverLevelFIR, groupFirCBptr, &FilterArguments::GroupID)                                        \
    X(OnGwyZoneIIR, DeliverGwyLevelIIR, gwyZoneIirCBptr, &FilterArguments::ZoneID)                                  \
    X(OnGwyGroupIIR, DeliverGwyLevelIIR, gwyGroupIirCBptr, &FilterArguments::GroupID)                               \
    X(OnEPIIR, DeliverEndpointRecord, epIirCBptr, EqIirArguments)                                                   \
    X(OnEPFIR, DeliverEndpointRecord, epFirCBptr, EqFirArguments)                                                   \
    X(OnCOIIR, DeliverEndpointRecord, coIirCBptr, CrossoverIirArguments)                                            \
    X(OnCOFIR, DeliverEndpointRecord, coFirCBptr, CrossoverFirArguments)                                            \
    X(OnGwyDMIIR, DeliverGatewayRecord, gwyDMIirCBptr, EqIirArguments)                                              \
    X(OnGwyCOIIR, DeliverGatewayRecord, gwyCOIirCBptr, CrossoverIirArguments)

#define FILTER_RECORD(event, deliver, slot, what)                                                                   \
    void event(const OcaBlob& context, const FilterMap& filters)                                                    \
    {                                                                                                               \
        deliver(context, filters, slot, what);                                                                      \
    }
FILTER_RECORDS(FILTER_RECORD)
#undef FILTER_RECORD

// Filter deletions: each names its delivery and its callback. The endpoint
// filter's channel goes on as the text it arrived as.
#define FILTER_DELETIONS(X)                                                                                         \
    X(OnZoneFilterDeleted, DeliverNamedDeletion, znFilterRemovedPtr)                                                \
    X(OnGroupFilterDeleted, DeliverNamedDeletion, grpFilterRemovedPtr)                                              \
    X(OnEpFilterDeleted, DeliverNamedDeletion, epFilterRemovedPtr)                                                  \
    X(OnGwyZoneIIRDeleted, DeliverGwyNamedDeletion, gwyZoneIirDeleteCBptr)                                          \
    X(OnGwyGroupIIRDeleted, DeliverGwyNamedDeletion, gwyGroupIirDeleteCBptr)                                        \
    X(OnGwyDmIIRDeleted, DeliverGwyEngineDeletion, gwyDmIirDeleteCBptr)                                             \
    X(OnGwyCODeleted, DeliverGwyEngineDeletion, gwyCoDeleteCBptr)

#define FILTER_DELETION(event, deliver, slot)                                                                       \
    void event(const OcaBlob& context, const StringList& values) { deliver(context, values, slot); }
FILTER_DELETIONS(FILTER_DELETION)
#undef FILTER_DELETION

void OnActiveFilterIdxSet(const OcaBlob& context, const StringList& values)
{
    DeliverList(context, values, znActFilterIdxPtr, ASSIGNED, 2, 2,
                [](OcaActiveFilterIdxCB callback, const char* name, const Items& items) {
                    callback(name, ReadInteger(items[0]), items[1].c_str());
                });
}
} // namespace MetadataEvents

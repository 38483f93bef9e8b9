// Filter records, filter deletions and the active filter index from the
// devices' metadata agents.
#include <atomic>
#include <string>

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

void OnZoneIIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, zoneIirCBptr, ASSIGNED, [](OcaZoneIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.ZoneID(), a.record.freq, a.record.gain, a.record.q,
                 a.record.byPass, a.Src());
    });
}

void OnGroupIIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, groupIirCBptr, ASSIGNED, [](OcaZoneIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.GroupID(), a.record.freq, a.record.gain,
                 a.record.q, a.record.byPass, a.Src());
    });
}

void OnZoneFIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, zoneFirCBptr, ASSIGNED, [](OcaZoneFirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.ZoneID(), a.record.freq, a.record.gain,
                 a.record.q1, a.record.q2, a.record.w1, a.record.w2, a.record.byPass, a.Src());
    });
}

void OnGroupFIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, groupFirCBptr, ASSIGNED, [](OcaZoneFirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.GroupID(), a.record.freq, a.record.gain,
                 a.record.q1, a.record.q2, a.record.w1, a.record.w2, a.record.byPass, a.Src());
    });
}

void OnEPIIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, epIirCBptr, ASSIGNED, [](OcaEpIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.gain, a.record.q,
                 a.record.byPass, a.record.channel, a.Src());
    });
}

void OnEPFIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, epFirCBptr, ASSIGNED, [](OcaEpFirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.gain, a.record.q1,
                 a.record.q2, a.record.w1, a.record.w2, a.record.byPass, a.record.channel, a.Src());
    });
}

void OnCOIIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, coIirCBptr, ASSIGNED, [](OcaCoIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.byPass, a.record.channel,
                 a.Src());
    });
}

void OnCOFIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, coFirCBptr, ASSIGNED, [](OcaCoFirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.gain, a.record.firDelay,
                 a.record.byPass, a.record.channel, a.Src());
    });
}

void OnGwyZoneIIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, gwyZoneIirCBptr, ANY, [](OcaGwyZoneIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.ZoneID(), a.record.freq, a.record.gain, a.record.q,
                 a.record.byPass, a.record.channel, a.Src(), a.record.msgID);
    });
}

void OnGwyGroupIIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, gwyGroupIirCBptr, ANY, [](OcaGwyZoneIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.GroupID(), a.record.freq, a.record.gain,
                 a.record.q, a.record.byPass, a.record.channel, a.Src(), a.record.msgID);
    });
}

void OnGwyDMIIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, gwyDMIirCBptr, ANY, [](OcaGwyDmIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.gain, a.record.q,
                 a.record.byPass, a.record.channel, a.Src(), a.record.msgID);
    });
}

void OnGwyCOIIR(const OcaBlob& context, const FilterMap& filters)
{
    DeliverFilter(context, filters, gwyCOIirCBptr, ANY, [](OcaGwyCoIirCB callback, const FilterArguments& a) {
        callback(a.name, a.FilterID(), a.BFilterID(), a.Type(), a.record.freq, a.record.byPass, a.record.channel,
                 a.Src(), a.record.msgID);
    });
}

void OnZoneFilterDeleted(const OcaBlob& context, const StringList& values)
{
    DeliverNamedDeletion(context, values, znFilterRemovedPtr);
}

void OnGroupFilterDeleted(const OcaBlob& context, const StringList& values)
{
    DeliverNamedDeletion(context, values, grpFilterRemovedPtr);
}

// The channel goes on as the text it arrived as.
void OnEpFilterDeleted(const OcaBlob& context, const StringList& values)
{
    DeliverNamedDeletion(context, values, epFilterRemovedPtr);
}

void OnGwyZoneIIRDeleted(const OcaBlob& context, const StringList& values)
{
    DeliverGwyNamedDeletion(context, values, gwyZoneIirDeleteCBptr);
}

void OnGwyGroupIIRDeleted(const OcaBlob& context, const StringList& values)
{
    DeliverGwyNamedDeletion(context, values, gwyGroupIirDeleteCBptr);
}

void OnGwyDmIIRDeleted(const OcaBlob& context, const StringList& values)
{
    DeliverGwyEngineDeletion(context, values, gwyDmIirDeleteCBptr);
}

void OnGwyCODeleted(const OcaBlob& context, const StringList& values)
{
    DeliverGwyEngineDeletion(context, values, gwyCoDeleteCBptr);
}

void OnActiveFilterIdxSet(const OcaBlob& context, const StringList& values)
{
    DeliverList(context, values, znActFilterIdxPtr, ASSIGNED, 2, 2,
                [](OcaActiveFilterIdxCB callback, const char* name, const Items& items) {
                    callback(name, ReadInteger(items[0]), items[1].c_str());
                });
}
} // namespace MetadataEvents

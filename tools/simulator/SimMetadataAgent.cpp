#include "simulator/SimMetadataAgent.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"

namespace
{
typedef KorvellMetadataProxy P;
typedef KorvellMetadataProxy::StringList StringList;
typedef KorvellMetadataProxy::FloatList FloatList;
typedef KorvellMetadataProxy::IntList IntList;
typedef KorvellMetadataProxy::BoolList BoolList;
typedef KorvellMetadataProxy::FilterMap FilterMap;
typedef KorvellMetadata EP;
typedef KorvellGwyMetadata GW;

// ---- The operation a row answers: its index and its types, as declared.

template <class Operation>
struct SimOperation;

template <class DefiningClass, OcaUint16 methodIndex, class... In, class... Out>
struct SimOperation<OcaProxyMethod<DefiningClass, methodIndex, OcaProxyInputs<In...>, OcaProxyResults<Out...>>>
{
    static constexpr OcaUint16 INDEX = methodIndex;
    typedef std::tuple<In...> Inputs;
    typedef std::tuple<Out...> Results;
};

template <class Method, KorvellFilterNotice notice>
struct SimOperation<KorvellFilterGetter<Method, notice>> : SimOperation<Method>
{
};

template <class DefiningClass, OcaUint16 methodIndex, class Result>
struct SimOperation<OcaProxyOptionalResultGetter<DefiningClass, methodIndex, Result>>
    : SimOperation<typename OcaProxyOptionalResultGetter<DefiningClass, methodIndex, Result>::Method>
{
};

// ---- Values to and from bytes, with the stack's own codec.

template <class Tuple, std::size_t... Index>
SimBytes EncodeTuple(const Tuple& tuple, std::index_sequence<Index...>)
{
    const Ocp1Writer writer;
    OcaUint32 size(0);
    ((size += GetSizeValue(std::get<Index>(tuple), writer)), ...);
    SimBytes bytes(size);
    OcaUint8* cursor(bytes.data());
    (MarshalValue(std::get<Index>(tuple), &cursor, writer), ...);
    static_cast<void>(cursor);
    return bytes;
}

template <class... Types>
SimBytes Encode(const std::tuple<Types...>& tuple)
{
    return EncodeTuple(tuple, std::index_sequence_for<Types...>());
}

// True when the bytes hold exactly the tuple's values, nothing left over.
template <class Tuple, std::size_t... Index>
bool DecodeTuple(const SimBytes& bytes, Tuple& tuple, std::index_sequence<Index...>)
{
    const Ocp1Reader reader;
    const OcaUint8* cursor(bytes.data());
    OcaUint32 left(static_cast<OcaUint32>(bytes.size()));
    bool good(true);
    ((good = good && UnmarshalValue(std::get<Index>(tuple), left, &cursor, reader)), ...);
    static_cast<void>(cursor);
    static_cast<void>(reader);
    return good && (0 == left);
}

template <class... Types>
bool Decode(OcaUint8 count, const SimBytes& bytes, std::tuple<Types...>& tuple)
{
    return (sizeof...(Types) == count) && DecodeTuple(bytes, tuple, std::index_sequence_for<Types...>());
}

// The elements First..Last-1 of a tuple, as a tuple.
template <std::size_t First, class Tuple, std::size_t... Index>
auto Slice(const Tuple& tuple, std::index_sequence<Index...>)
{
    return std::make_tuple(std::get<First + Index>(tuple)...);
}

template <std::size_t First, std::size_t Last, class Tuple>
auto Slice(const Tuple& tuple)
{
    return Slice<First>(tuple, std::make_index_sequence<Last - First>());
}

// ---- Items of a notification list: texts as they are, integers "%d",
// floats "%.9g", booleans "1" or "0" (the host reads a mute as a number).

std::string Item(const OcaString& text)
{
    return text.GetString();
}

std::string Item(OcaInt32 value)
{
    return std::to_string(value);
}

std::string Item(OcaFloat32 value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

std::string Item(bool value)
{
    return value ? "1" : "0";
}

template <class Other>
std::string Item(const Other&)
{
    return std::string();
}

template <class Tuple, std::size_t... Index>
StringList Items(const Tuple& tuple, std::index_sequence<Index...>)
{
    StringList list;
    (list.Add(OcaString(Item(std::get<Index>(tuple)))), ...);
    return list;
}

template <class... Types>
StringList Items(const std::tuple<Types...>& tuple)
{
    return Items(tuple, std::index_sequence_for<Types...>());
}
} // namespace

// ---- What the agent keeps.

struct SimMetadataAgent::Store
{
    // A filter and the kind of create that made it ("IIR" or "FIR").
    struct Filter
    {
        KorvellDSPFilter record;
        bool fir = false;
    };
    // A filter's key: its filter ID (or crossover side) and its channel or
    // engine (0 where the store has none).
    typedef std::pair<std::string, OcaInt32> FilterKey;

    // Filters in order of creation; a create of a kept key replaces in place.
    class Filters
    {
    public:
        void Put(const FilterKey& key, const Filter& filter)
        {
            for (auto& entry : m_entries)
            {
                if (entry.first == key)
                {
                    entry.second = filter;
                    return;
                }
            }
            m_entries.emplace_back(key, filter);
        }

        const Filter* Find(const FilterKey& key) const
        {
            for (const auto& entry : m_entries)
            {
                if (entry.first == key)
                {
                    return &entry.second;
                }
            }
            return nullptr;
        }

        bool Take(const FilterKey& key, Filter& taken)
        {
            for (auto it(m_entries.begin()); m_entries.end() != it; ++it)
            {
                if (it->first == key)
                {
                    taken = it->second;
                    m_entries.erase(it);
                    return true;
                }
            }
            return false;
        }

        std::vector<Filter> Select(const std::function<bool(const KorvellDSPFilter&)>& selects) const
        {
            std::vector<Filter> chosen;
            for (const auto& entry : m_entries)
            {
                if (selects(entry.second.record))
                {
                    chosen.push_back(entry.second);
                }
            }
            return chosen;
        }

        void Erase(const std::function<bool(const KorvellDSPFilter&)>& selects)
        {
            m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                           [&](const std::pair<FilterKey, Filter>& entry) {
                                               return selects(entry.second.record);
                                           }),
                            m_entries.end());
        }

    private:
        std::vector<std::pair<FilterKey, Filter>> m_entries;
    };

    // Single and keyed values: (slot, encoded key) to the encoded values.
    // The slot is the index of the getter that answers them (the setter's
    // own index where no getter reads them).
    std::map<std::pair<OcaUint16, SimBytes>, SimBytes> values;
    // The box indexes written since the last clear, per first box setter.
    std::map<OcaUint16, std::set<OcaInt32>> boxes;
    // Endpoint groups in order of first addition; gateway groups per zone.
    std::vector<OcaString> groups;
    std::map<OcaString, std::vector<OcaString>> zoneGroups;
    std::map<OcaInt32, KorvellPdsPatch> pdsPatches;
    Filters zone;
    Filters group;
    Filters dm;
    Filters crossover;
    std::string macAddress;
};

namespace
{
typedef SimMetadataAgent::Store Store;

// One call as a row sees it.
struct Call
{
    Store& store;
    SimAgentAnswer& answer;

    template <class... Types>
    void Notify(OcaUint16 index, const std::tuple<Types...>& items)
    {
        answer.events.emplace_back(index, Encode(std::make_tuple(Items(items))));
    }

    void NotifyFilter(OcaUint16 index, const OcaString& originator, const KorvellDSPFilter& record)
    {
        FilterMap map;
        map.Add(OcaMapItem<OcaString, KorvellDSPFilter>(originator, record));
        answer.events.emplace_back(index, Encode(std::make_tuple(map)));
    }

    template <class Value>
    Value Kept(OcaUint16 slot, const Value& fallback = Value()) const
    {
        auto it(store.values.find(std::make_pair(slot, SimBytes())));
        std::tuple<Value> value{fallback};
        if ((store.values.end() != it) && !Decode(1, it->second, value))
        {
            value = std::make_tuple(fallback);
        }
        return std::get<0>(value);
    }
};

struct Row
{
    OcaUint16 index;
    std::function<void(Call&, OcaUint8, const SimBytes&)> run;
};

// A row: the operation's index, its inputs decoded (6 when they do not
// decode exactly), the handler (call, inputs, results) -> status, and the
// results encoded when the status is 0.
template <class Operation, class Handler>
Row Raw(const Operation&, Handler handler)
{
    typedef SimOperation<Operation> S;
    return Row{S::INDEX, [handler](Call& call, OcaUint8 count, const SimBytes& parameters) {
                   typename S::Inputs inputs{};
                   if (!Decode(count, parameters, inputs))
                   {
                       call.answer.status = OCASTATUS_PARAMETER_ERROR;
                       return;
                   }
                   typename S::Results results{};
                   call.answer.status = handler(call, inputs, results);
                   if (OCASTATUS_OK == call.answer.status)
                   {
                       call.answer.resultCount = static_cast<OcaUint8>(std::tuple_size<typename S::Results>::value);
                       call.answer.results = Encode(results);
                   }
                   else
                   {
                       call.answer.events.clear();
                       call.answer.liveWrites.clear();
                   }
               }};
}

// A row whose handler takes (call, inputs..., results&...) -> status, the
// shape of the proxy operation itself.
template <class Operation, class Handler>
Row On(const Operation& operation, Handler handler)
{
    return Raw(operation, [handler](Call& call, auto& inputs, auto& results) {
        return std::apply(
            [&](auto&... in) {
                return std::apply([&](auto&... out) { return handler(call, in..., out...); }, results);
            },
            inputs);
    });
}

// A method that keeps nothing and answers 0.
template <class Operation>
Row Nothing(const Operation& operation)
{
    return Raw(operation, [](Call&, auto&, auto&) { return OCASTATUS_OK; });
}

// A setter whose first keyCount inputs are the key. Quiet (notify 0): the
// other inputs are kept. Notifying: the last input is the originator, the
// ones between are kept, and every input goes into the notification's items.
// The values are kept under the slot of their getter.
template <std::size_t keyCount, bool box = false, class Operation>
Row Keep(const Operation& operation, OcaUint16 slot, OcaUint16 notify = 0, OcaUint16 boxFamily = 0)
{
    return Raw(operation, [slot, notify, boxFamily](Call& call, auto& inputs, auto&) {
        constexpr std::size_t size(std::tuple_size<std::decay_t<decltype(inputs)>>::value);
        const auto key(Slice<0, keyCount>(inputs));
        if (0 != notify)
        {
            call.store.values[std::make_pair(slot, Encode(key))] = Encode(Slice<keyCount, size - 1>(inputs));
            call.Notify(notify, inputs);
        }
        else
        {
            call.store.values[std::make_pair(slot, Encode(key))] = Encode(Slice<keyCount, size>(inputs));
        }
        if constexpr (box)
        {
            call.store.boxes[boxFamily].insert(std::get<0>(inputs));
        }
        else
        {
            static_cast<void>(boxFamily);
        }
        return OCASTATUS_OK;
    });
}

// The getter of Keep: its inputs are the key; it answers the kept values, or
// the defaults before anything was kept.
template <class Operation>
Row Answer(const Operation& operation,
           const typename SimOperation<Operation>::Results& defaults = typename SimOperation<Operation>::Results())
{
    constexpr OcaUint16 slot(SimOperation<Operation>::INDEX);
    return Raw(operation, [slot, defaults](Call& call, auto& inputs, auto& results) {
        auto it(call.store.values.find(std::make_pair(slot, Encode(inputs))));
        if ((call.store.values.end() == it) ||
            !Decode(static_cast<OcaUint8>(std::tuple_size<std::decay_t<decltype(results)>>::value), it->second,
                    results))
        {
            results = defaults;
        }
        return OCASTATUS_OK;
    });
}

template <class Operation>
constexpr OcaUint16 IndexOf(const Operation&)
{
    return SimOperation<Operation>::INDEX;
}

// ---- Filters.

// "Input" is channel 0, "Output<n>" channel n; any other text selects none.
bool ChannelOfText(const OcaString& text, OcaInt32& channel)
{
    const std::string& value(text.GetString());
    if ("Input" == value)
    {
        channel = 0;
        return true;
    }
    const std::string prefix("Output");
    if ((value.size() <= prefix.size()) || (0 != value.compare(0, prefix.size(), prefix)))
    {
        return false;
    }
    const std::string digits(value.substr(prefix.size()));
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0') && (c <= '9'); }) ||
        (digits.size() > 9))
    {
        return false;
    }
    channel = static_cast<OcaInt32>(std::stol(digits));
    return true;
}

template <class List>
typename List::TVector::value_type At(const List& list, OcaUint16 position)
{
    return (position < list.GetCount()) ? list.GetItem(position) : typename List::TVector::value_type();
}

void SetTexts(KorvellDSPFilter& record, const StringList& texts)
{
    record.filterID = At(texts, 0);
    record.b_filterID = At(texts, 1);
    record.zoneID = At(texts, 2);
    record.groupID = At(texts, 3);
}

KorvellDSPFilter IirRecord(OcaFloat32 freq, OcaFloat32 gain, OcaFloat32 q, const StringList& texts,
                           const IntList& ints)
{
    KorvellDSPFilter record;
    record.freq = freq;
    record.gain = gain;
    record.q = q;
    SetTexts(record, texts);
    record.byPass = At(ints, 1);
    record.channel = At(ints, 2);
    record.filterType = At(ints, 3);
    return record;
}

KorvellDSPFilter FirRecord(OcaFloat32 freq, OcaFloat32 gain, const FloatList& params, const StringList& texts,
                           const IntList& ints)
{
    KorvellDSPFilter record;
    record.freq = freq;
    record.gain = gain;
    record.q1 = At(params, 0);
    record.q2 = At(params, 1);
    record.w1 = At(params, 2);
    record.w2 = At(params, 3);
    record.firDelay = At(params, 4);
    SetTexts(record, texts);
    record.byPass = At(ints, 0);
    record.channel = At(ints, 1);
    record.filterType = At(ints, 2);
    return record;
}

enum class Texts
{
    ZONE,
    GROUP,
    DM
};

StringList TextsOf(const KorvellDSPFilter& record, Texts texts)
{
    StringList list;
    switch (texts)
    {
    case Texts::ZONE:
        list.Add(record.zoneID);
        list.Add(record.b_filterID);
        break;
    case Texts::GROUP:
        list.Add(record.b_filterID);
        list.Add(record.groupID);
        break;
    case Texts::DM:
        list.Add(record.b_filterID);
        break;
    }
    return list;
}

IntList IntsOf(const KorvellDSPFilter& record)
{
    IntList list;
    list.Add(record.byPass);
    list.Add(record.channel);
    list.Add(record.filterType);
    return list;
}

FloatList FirParamsOf(const KorvellDSPFilter& record, bool withDelay)
{
    FloatList list;
    for (OcaFloat32 value : {record.q1, record.q2, record.w1, record.w2})
    {
        list.Add(value);
    }
    if (withDelay)
    {
        list.Add(record.firDelay);
    }
    return list;
}

typedef Store::Filters Store::*FilterStore;

// Creates from lists: (freq, gain, q or FIR parameters, texts, integers).
template <class Operation>
Row CreateIir(const Operation& operation, FilterStore filters, bool keyedByChannel, OcaUint16 notify)
{
    return On(operation, [=](Call& call, OcaFloat32 freq, OcaFloat32 gain, OcaFloat32 q, const StringList& texts,
                             const IntList& ints) {
        const KorvellDSPFilter record(IirRecord(freq, gain, q, texts, ints));
        (call.store.*filters)
            .Put(Store::FilterKey(record.filterID.GetString(), keyedByChannel ? record.channel : 0),
                 Store::Filter{record, false});
        call.NotifyFilter(notify, At(texts, 4), record);
        return OCASTATUS_OK;
    });
}

template <class Operation>
Row CreateFir(const Operation& operation, FilterStore filters, bool keyedByChannel, OcaUint16 notify,
              OcaUint16 originatorPosition = 4)
{
    return On(operation, [=](Call& call, OcaFloat32 freq, OcaFloat32 gain, const FloatList& params,
                             const StringList& texts, const IntList& ints) {
        KorvellDSPFilter record(FirRecord(freq, gain, params, texts, ints));
        if (4 == originatorPosition)
        {
            record.firDelay = 0.0F;
        }
        (call.store.*filters)
            .Put(Store::FilterKey(record.filterID.GetString(), keyedByChannel ? record.channel : 0),
                 Store::Filter{record, true});
        call.NotifyFilter(notify, At(texts, originatorPosition), record);
        return OCASTATUS_OK;
    });
}

// The key a filter getter's inputs name: (filter ID) or (filter ID, channel).
template <class Inputs>
Store::FilterKey FilterKeyOf(const Inputs& inputs)
{
    if constexpr (2 == std::tuple_size<Inputs>::value)
    {
        return Store::FilterKey(std::get<0>(inputs).GetString(), std::get<1>(inputs));
    }
    else
    {
        return Store::FilterKey(std::get<0>(inputs).GetString(), 0);
    }
}

// Getters of the list shapes: by filter ID, and by filter ID and channel.
template <class Operation>
Row GetIir(const Operation& operation, FilterStore filters, Texts texts)
{
    return Raw(operation, [=](Call& call, auto& inputs, auto& results) {
        const Store::Filter* filter((call.store.*filters).Find(FilterKeyOf(inputs)));
        if (nullptr == filter)
        {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        const KorvellDSPFilter& r(filter->record);
        results = std::make_tuple(r.freq, r.gain, r.q, TextsOf(r, texts), IntsOf(r));
        return OCASTATUS_OK;
    });
}

template <class Operation>
Row GetFir(const Operation& operation, FilterStore filters, Texts texts)
{
    return Raw(operation, [=](Call& call, auto& inputs, auto& results) {
        const Store::Filter* filter((call.store.*filters).Find(FilterKeyOf(inputs)));
        if (nullptr == filter)
        {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        const KorvellDSPFilter& r(filter->record);
        results = std::make_tuple(r.freq, r.gain, FirParamsOf(r, false), TextsOf(r, texts), IntsOf(r));
        return OCASTATUS_OK;
    });
}

// A getter of a kept record by (filter ID, channel or engine) in either order.
template <class Operation>
Row GetRecord(const Operation& operation, FilterStore filters)
{
    return On(operation, [=](Call& call, const auto& first, const auto& second, KorvellDSPFilter& record) {
        Store::FilterKey key;
        if constexpr (std::is_same<std::decay_t<decltype(first)>, OcaString>::value)
        {
            key = Store::FilterKey(first.GetString(), second);
        }
        else
        {
            key = Store::FilterKey(second.GetString(), first);
        }
        const Store::Filter* filter((call.store.*filters).Find(key));
        if (nullptr == filter)
        {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        record = filter->record;
        return OCASTATUS_OK;
    });
}

// Two equal-length lists: filter IDs and kinds.
void ListFilters(const std::vector<Store::Filter>& filters, StringList& ids, StringList& kinds)
{
    for (const Store::Filter& filter : filters)
    {
        ids.Add(filter.record.filterID);
        kinds.Add(OcaString(filter.fir ? "FIR" : "IIR"));
    }
}

StringList IdsOf(const std::vector<Store::Filter>& filters)
{
    StringList ids;
    for (const Store::Filter& filter : filters)
    {
        ids.Add(filter.record.filterID);
    }
    return ids;
}

// The gateway crossover side: "LP" exactly is the low-pass side.
std::string Side(const OcaString& coType)
{
    return ("LP" == coType.GetString()) ? "LP" : "HP";
}

// ---- Array records: the field accessors of one record (the line array's
// or the point source's twin, 83 indexes on), all of one shape.

template <class SetStr, class SetFlt, class SetPoint, class SetBool, class SetInt, class SetAxis, class SetLoc,
          class GetStr, class GetFlt, class GetPoint, class GetBool, class GetInt, class GetAxis, class GetLoc>
void AddFieldRows(std::vector<Row>& rows, const SetStr& setStr, const SetFlt& setFlt, const SetPoint& setPoint,
                  const SetBool& setBool, const SetInt& setInt, const SetAxis& setAxis, const SetLoc& setLoc,
                  const GetStr& getStr, const GetFlt& getFlt, const GetPoint& getPoint, const GetBool& getBool,
                  const GetInt& getInt, const GetAxis& getAxis, const GetLoc& getLoc)
{
    StringList twoTexts;
    BoolList twoFlags;
    FloatList threeZeros;
    FloatList sixZeros;
    for (int i(0); i < 6; ++i)
    {
        if (i < 2)
        {
            twoTexts.Add(OcaString());
            twoFlags.Add(false);
        }
        if (i < 3)
        {
            threeZeros.Add(0.0F);
        }
        sixZeros.Add(0.0F);
    }
    rows.insert(rows.end(),
                {Keep<1>(setStr, IndexOf(getStr)), Keep<1>(setFlt, IndexOf(getFlt)),
                 Keep<1>(setPoint, IndexOf(getPoint)), Keep<1>(setBool, IndexOf(getBool)),
                 Keep<1>(setInt, IndexOf(getInt)), Keep<0>(setAxis, IndexOf(getAxis)),
                 Keep<0>(setLoc, IndexOf(getLoc)), Answer(getStr), Answer(getFlt), Answer(getPoint), Answer(getBool),
                 Answer(getInt), Answer(getAxis, std::make_tuple(twoTexts, twoFlags, threeZeros)),
                 Answer(getLoc, std::make_tuple(sixZeros))});
}

template <class SetStr, class SetFlt, class SetPoint, class SetBool, class SetInt, class SetAngle, class GetStr,
          class GetFlt, class GetPoint, class GetBool, class GetInt, class GetAngle, class Clear, class Count>
void AddBoxRows(std::vector<Row>& rows, const SetStr& setStr, const SetFlt& setFlt, const SetPoint& setPoint,
                const SetBool& setBool, const SetInt& setInt, const SetAngle& setAngle, const GetStr& getStr,
                const GetFlt& getFlt, const GetPoint& getPoint, const GetBool& getBool, const GetInt& getInt,
                const GetAngle& getAngle, const Clear& clear, const Count& count)
{
    const OcaUint16 family(IndexOf(setStr));
    const std::vector<OcaUint16> slots{IndexOf(getStr),  IndexOf(getFlt), IndexOf(getPoint),
                                       IndexOf(getBool), IndexOf(getInt), IndexOf(getAngle)};
    rows.insert(rows.end(),
                {Keep<2, true>(setStr, slots[0], 0, family), Keep<2, true>(setFlt, slots[1], 0, family),
                 Keep<2, true>(setPoint, slots[2], 0, family), Keep<2, true>(setBool, slots[3], 0, family),
                 Keep<2, true>(setInt, slots[4], 0, family), Keep<1, true>(setAngle, slots[5], 0, family), Answer(getStr),
                 Answer(getFlt), Answer(getPoint), Answer(getBool), Answer(getInt), Answer(getAngle),
                 On(clear,
                    [family, slots](Call& call) {
                        call.store.boxes.erase(family);
                        for (auto it(call.store.values.begin()); call.store.values.end() != it;)
                        {
                            const bool box(slots.end() != std::find(slots.begin(), slots.end(), it->first.first));
                            it = box ? call.store.values.erase(it) : std::next(it);
                        }
                        return OCASTATUS_OK;
                    }),
                 On(count, [family](Call& call, OcaInt32& boxes) {
                     auto it(call.store.boxes.find(family));
                     boxes = (call.store.boxes.end() == it) ? 0 : static_cast<OcaInt32>(it->second.size());
                     return OCASTATUS_OK;
                 })});
}

// ---- The endpoint agent (also the PDS's).

std::vector<Row> EndpointRows()
{
    std::vector<Row> rows{
        // Identity and groups.
        Keep<0>(P::SetZoneID, EP::GET_ZONE_ID, EP::ZONE_ID_SET), Answer(P::GetZoneID),
        On(P::AddGroup,
           [](Call& call, const OcaString& group, const OcaString& originator) {
               auto& groups(call.store.groups);
               if (groups.end() == std::find(groups.begin(), groups.end(), group))
               {
                   groups.push_back(group);
               }
               call.Notify(EP::GROUP_ASSIGNED,
                           std::make_tuple(call.Kept<OcaString>(EP::GET_ZONE_ID), group, originator));
               return OCASTATUS_OK;
           }),
        On(P::RemoveGroup,
           [](Call& call, const OcaString& group, const OcaString& originator) {
               auto& groups(call.store.groups);
               groups.erase(std::remove(groups.begin(), groups.end(), group), groups.end());
               call.Notify(EP::GROUP_UNASSIGNED,
                           std::make_tuple(call.Kept<OcaString>(EP::GET_ZONE_ID), group, originator));
               return OCASTATUS_OK;
           }),
        On(P::GetGroupList,
           [](Call& call, StringList& list) {
               for (const OcaString& group : call.store.groups)
               {
                   list.Add(group);
               }
               return OCASTATUS_OK;
           }),
        Keep<0>(P::SetPrevZoneID, EP::GET_PREV_ZONE_ID), Answer(P::GetPrevZoneID),
        Keep<0>(P::SetNextZoneID, EP::GET_NEXT_ZONE_ID), Answer(P::GetNextZoneID),
        Keep<0>(P::SetZoneActiveFilterIdx, EP::GET_ZONE_ACTIVE_FILTER_IDX, EP::ACTIVE_FILTER_IDX_SET),
        Answer(P::GetZoneActiveFilterIdx),
        // Levels: the input's one value each, zones and groups by ID, output
        // channels by channel (read by no getter, as the input mute).
        Keep<0>(P::SetInputDMGain, EP::GET_INPUT_DM_GAIN, EP::EP_GAIN_SET), Answer(P::GetInputDMGain),
        Keep<0>(P::SetInputDMDelayTime, EP::GET_INPUT_DM_DLY, EP::EP_DLY_SET), Answer(P::GetInputDMDelayTime),
        Keep<1>(P::SetZoneGain, EP::GET_ZONE_GAIN, EP::ZN_GAIN_SET), Answer(P::GetZoneGain),
        Keep<1>(P::SetGroupGain, EP::GET_GROUP_GAIN, EP::GRP_GAIN_SET), Answer(P::GetGroupGain),
        Keep<1>(P::SetZoneDelay, EP::GET_ZONE_DELAY, EP::ZN_DLY_SET), Answer(P::GetZoneDelay),
        Keep<1>(P::SetGroupDelay, EP::GET_GROUP_DELAY, EP::GRP_DLY_SET), Answer(P::GetGroupDelay),
        Keep<1>(P::SetZoneMuted, EP::GET_ZONE_MUTED, EP::ZN_MUTE_SET), Answer(P::GetZoneMuted),
        Keep<1>(P::SetGroupMuted, EP::GET_GROUP_MUTED, EP::GRP_MUTE_SET), Answer(P::GetGroupMuted),
        Keep<0>(P::SetInputDmMuted, EP::SET_INPUT_DM_MUTE, EP::EP_MUTE_SET),
        Keep<1>(P::SetOutputDmMuted, EP::SET_OUTPUT_DM_MUTE, EP::EP_MUTE_SET),
        Keep<1>(P::SetOutputDMGain, EP::SET_OUTPUT_DM_GAIN, EP::EP_GAIN_SET),
        Keep<1>(P::SetOutputDMDelayTime, EP::SET_OUTPUT_DM_DLY, EP::EP_DLY_SET),
        // Filters.
        CreateIir(P::CreateZoneIIR, &Store::zone, false, EP::ZONE_IIR),
        CreateIir(P::CreateGroupIIR, &Store::group, false, EP::GROUP_IIR),
        CreateIir(P::CreateEPIIR, &Store::dm, true, EP::EP_IIR),
        CreateFir(P::CreateZoneFIR, &Store::zone, false, EP::ZONE_FIR),
        CreateFir(P::CreateGroupFIR, &Store::group, false, EP::GROUP_FIR),
        CreateFir(P::CreateEPFIR, &Store::dm, true, EP::EP_FIR),
        CreateFir(P::CreateCOFIR, &Store::crossover, true, EP::CO_FIR, 5),
        On(P::CreateCOIIR,
           [](Call& call, const KorvellDSPFilter& record, const OcaString&, const OcaString& originator) {
               call.store.crossover.Put(Store::FilterKey(record.filterID.GetString(), record.channel),
                                        Store::Filter{record, false});
               call.NotifyFilter(EP::CO_IIR, originator, record);
               return OCASTATUS_OK;
           }),
        GetIir(P::GetZoneIIR, &Store::zone, Texts::ZONE), GetIir(P::GetGroupIIR, &Store::group, Texts::GROUP),
        GetIir(P::GetEPIIR, &Store::dm, Texts::DM), GetFir(P::GetZoneFIR, &Store::zone, Texts::ZONE),
        GetFir(P::GetGroupFIR, &Store::group, Texts::GROUP), GetFir(P::GetEPFIR, &Store::dm, Texts::DM),
        On(P::GetCOFIR,
           [](Call& call, const OcaString& id, OcaInt32 channel, OcaFloat32& freq, OcaFloat32& gain,
              FloatList& params, StringList& texts, IntList& ints) {
               const Store::Filter* filter(call.store.crossover.Find(Store::FilterKey(id.GetString(), channel)));
               if (nullptr == filter)
               {
                   return OCASTATUS_PARAMETER_OUT_OF_RANGE;
               }
               const KorvellDSPFilter& r(filter->record);
               freq = r.freq;
               gain = r.gain;
               params = FirParamsOf(r, true);
               texts = TextsOf(r, Texts::DM);
               ints = IntsOf(r);
               return OCASTATUS_OK;
           }),
        GetRecord(P::GetCoIirObj, &Store::crossover), GetRecord(P::GetEPIIRObj, &Store::dm),
        On(P::DeleteZoneFilter,
           [](Call& call, const OcaString& id, const OcaString& zone, const OcaString& originator) {
               Store::Filter taken;
               if (!call.store.zone.Take(Store::FilterKey(id.GetString(), 0), taken))
               {
                   return OCASTATUS_PARAMETER_OUT_OF_RANGE;
               }
               call.Notify(EP::ZONE_FILTER_DELETED,
                           std::make_tuple(taken.record.b_filterID, zone, taken.record.filterType, originator));
               return OCASTATUS_OK;
           }),
        On(P::DeleteGroupFilter,
           [](Call& call, const OcaString& id, const OcaString& group, const OcaString& originator) {
               Store::Filter taken;
               if (!call.store.group.Take(Store::FilterKey(id.GetString(), 0), taken))
               {
                   return OCASTATUS_PARAMETER_OUT_OF_RANGE;
               }
               call.Notify(EP::GROUP_FILTER_DELETED,
                           std::make_tuple(taken.record.b_filterID, group, taken.record.filterType, originator));
               return OCASTATUS_OK;
           }),
        On(P::DeleteEPFilter,
           [](Call& call, const OcaString& id, OcaInt32 channel, const OcaString& originator) {
               Store::Filter taken;
               if (!call.store.dm.Take(Store::FilterKey(id.GetString(), channel), taken))
               {
                   return OCASTATUS_PARAMETER_OUT_OF_RANGE;
               }
               call.Notify(EP::EP_FILTER_DELETED,
                           std::make_tuple(taken.record.b_filterID, channel, taken.record.filterType, originator));
               return OCASTATUS_OK;
           }),
        On(P::ClearZoneFilters,
           [](Call& call) {
               call.store.zone.Erase([](const KorvellDSPFilter&) { return true; });
               return OCASTATUS_OK;
           }),
        On(P::ClearGroupFilters,
           [](Call& call, const OcaString& group) {
               call.store.group.Erase([&](const KorvellDSPFilter& r) { return r.groupID == group; });
               return OCASTATUS_OK;
           }),
        On(P::ClearDMFilters,
           [](Call& call, const OcaString& channelText) {
               OcaInt32 channel(0);
               if (ChannelOfText(channelText, channel))
               {
                   call.store.dm.Erase([&](const KorvellDSPFilter& r) { return r.channel == channel; });
               }
               return OCASTATUS_OK;
           }),
        On(P::ClearCOFilters,
           [](Call& call) {
               call.store.crossover.Erase([](const KorvellDSPFilter&) { return true; });
               return OCASTATUS_OK;
           }),
        On(P::GetZoneFilters,
           [](Call& call, StringList& ids, StringList& kinds) {
               ListFilters(call.store.zone.Select([](const KorvellDSPFilter&) { return true; }), ids, kinds);
               return OCASTATUS_OK;
           }),
        On(P::GetGroupFilters,
           [](Call& call, const OcaString& group, StringList& ids, StringList& kinds) {
               ListFilters(call.store.group.Select([&](const KorvellDSPFilter& r) { return r.groupID == group; }),
                           ids, kinds);
               return OCASTATUS_OK;
           }),
        On(P::GetDMFilters,
           [](Call& call, const OcaString& channelText, StringList& ids, StringList& kinds) {
               OcaInt32 channel(0);
               if (ChannelOfText(channelText, channel))
               {
                   ListFilters(call.store.dm.Select([&](const KorvellDSPFilter& r) { return r.channel == channel; }),
                               ids, kinds);
               }
               return OCASTATUS_OK;
           }),
        On(P::GetCOFilters,
           [](Call& call, const OcaString& channelText, StringList& ids, StringList& kinds) {
               OcaInt32 channel(0);
               if (ChannelOfText(channelText, channel))
               {
                   ListFilters(
                       call.store.crossover.Select([&](const KorvellDSPFilter& r) { return r.channel == channel; }),
                       ids, kinds);
               }
               return OCASTATUS_OK;
           }),
        // Single values, whole records, markers.
        Keep<0>(P::SetPresetVersion, EP::GET_PRESET_VERSION), Answer(P::GetPresetVersion),
        Keep<0>(P::SetBoxIdx, EP::GET_BOX_IDX), Answer(P::GetBoxIdx), Keep<0>(P::SetYArray, EP::GET_YARRAY),
        Answer(P::GetYArray), Keep<0>(P::SetSub, EP::GET_SUB), Answer(P::GetSub), Keep<0>(P::SetPoint, EP::GET_POINT),
        Answer(P::GetPoint), Keep<1>(P::SetPointBoxStrData, EP::SET_POINT_BOX_STR_DATA), Answer(P::GetCabinetType),
        Nothing(P::FlashLED), Nothing(P::BeginDataExport), Nothing(P::EndDataExport), Nothing(P::BeginDataImport),
        Nothing(P::EndDataImport),
        // The PDS patch, per channel.
        On(P::SetPdsPatch,
           [](Call& call, const KorvellPdsPatch& patch) {
               call.store.pdsPatches[patch.channelID] = patch;
               return OCASTATUS_OK;
           }),
        On(P::GetPdsPatch,
           [](Call& call, OcaInt32 channel, KorvellPdsPatch& patch) {
               auto it(call.store.pdsPatches.find(channel));
               if (call.store.pdsPatches.end() != it)
               {
                   patch = it->second;
               }
               else
               {
                   patch = KorvellPdsPatch();
                   patch.channelID = channel;
               }
               return OCASTATUS_OK;
           }),
        On(P::RemovePdsPatch, [](Call& call, OcaInt32 channel) {
            call.store.pdsPatches.erase(channel);
            return OCASTATUS_OK;
        })};
    AddFieldRows(rows, P::SetYArrayStrData, P::SetYArrayFltData, P::SetYArrayPointData, P::SetYArrayBoolData,
                 P::SetYArrayIntData, P::SetYArrayRefAxisData, P::SetYArrayRefLocData, P::GetYArrayStrData,
                 P::GetYArrayFltData, P::GetYArrayPointData, P::GetYArrayBoolData, P::GetYArrayIntData,
                 P::GetYArrayRefAxisData, P::GetYArrayRefLocData);
    AddFieldRows(rows, P::SetSubStrData, P::SetSubFltData, P::SetSubPointData, P::SetSubBoolData, P::SetSubIntData,
                 P::SetSubRefAxisData, P::SetSubRefLocData, P::GetSubStrData, P::GetSubFltData, P::GetSubPointData,
                 P::GetSubBoolData, P::GetSubIntData, P::GetSubRefAxisData, P::GetSubRefLocData);
    AddBoxRows(rows, P::SetYArrayBoxStrData, P::SetYArrayBoxFltData, P::SetYArrayBoxPointData,
               P::SetYArrayBoxBoolData, P::SetYArrayBoxIntData, P::SetYArrayBoxAngleData, P::GetYArrayBoxStrData,
               P::GetYArrayBoxFltData, P::GetYArrayBoxPointData, P::GetYArrayBoxBoolData, P::GetYArrayBoxIntData,
               P::GetYArrayBoxAngleData, P::ClearYArrayBoxes, P::GetYArrayNumBoxes);
    AddBoxRows(rows, P::SetSubBoxStrData, P::SetSubBoxFltData, P::SetSubBoxPointData, P::SetSubBoxBoolData,
               P::SetSubBoxIntData, P::SetSubBoxAngleData, P::GetSubBoxStrData, P::GetSubBoxFltData,
               P::GetSubBoxPointData, P::GetSubBoxBoolData, P::GetSubBoxIntData, P::GetSubBoxAngleData,
               P::ClearSubBoxes, P::GetSubNumBoxes);
    return rows;
}

// ---- The gateway agent.

// Deletes by (engine, filter ID) that announce [b_filterID, (zone or group
// ID,) filterType, engine, originator, msgID].
template <class Operation>
Row DeleteGwy(const Operation& operation, FilterStore filters, OcaUint16 notify, const OcaString KorvellDSPFilter::*id)
{
    return On(operation, [=](Call& call, OcaInt32 engine, const OcaString& key, const OcaString& originator) {
        Store::Filter taken;
        const std::string filterKey((&Store::crossover == filters) ? Side(key) : key.GetString());
        if (!(call.store.*filters).Take(Store::FilterKey(filterKey, engine), taken))
        {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        const KorvellDSPFilter& r(taken.record);
        if (nullptr != id)
        {
            call.Notify(notify,
                        std::make_tuple(r.b_filterID, r.*id, r.filterType, engine, originator, r.msgID));
        }
        else
        {
            call.Notify(notify, std::make_tuple(r.b_filterID, r.filterType, engine, originator, r.msgID));
        }
        return OCASTATUS_OK;
    });
}

template <class Operation>
Row CreateGwy(const Operation& operation, FilterStore filters, OcaUint16 notify)
{
    return On(operation, [=](Call& call, const KorvellDSPFilter& record, const OcaString& originator) {
        (call.store.*filters).Put(Store::FilterKey(record.filterID.GetString(), record.channel),
                                  Store::Filter{record, false});
        call.NotifyFilter(notify, originator, record);
        return OCASTATUS_OK;
    });
}

template <class Operation>
Row ListGwy(const Operation& operation, FilterStore filters)
{
    return On(operation, [=](Call& call, OcaInt32 engine, StringList& ids) {
        ids = IdsOf((call.store.*filters).Select([&](const KorvellDSPFilter& r) { return r.channel == engine; }));
        return OCASTATUS_OK;
    });
}

// The live strip EQ a zone filter of the server create sets.
void SetStripEq(Call& call, const KorvellDSPFilter& record, OcaInt32 engine, OcaInt32 filterID)
{
    const OcaONo eq(0x18000000u | ((static_cast<OcaUint32>(engine) & 0xFFu) << 16) | 0x0400u |
                    (static_cast<OcaUint32>(filterID) & 0xFFu));
    OcaUint8 shape(6);
    switch (record.filterType)
    {
    case 2:
        shape = 7;
        break;
    case 3:
        shape = 3;
        break;
    case 4:
        shape = 2;
        break;
    default:
        break;
    }
    auto& writes(call.answer.liveWrites);
    writes.emplace_back(std::make_tuple(eq, OcaUint16(4), OcaUint16(1)), Encode(std::make_tuple(record.freq)));
    writes.emplace_back(std::make_tuple(eq, OcaUint16(4), OcaUint16(2)), Encode(std::make_tuple(shape)));
    writes.emplace_back(std::make_tuple(eq, OcaUint16(4), OcaUint16(3)), Encode(std::make_tuple(record.q)));
    writes.emplace_back(std::make_tuple(eq, OcaUint16(4), OcaUint16(4)),
                        Encode(std::make_tuple((0 != record.byPass) ? 0.0F : record.gain)));
}

// Groups per zone: one list each, in order of first addition.
void Relate(Call& call, const OcaString& zone, const OcaString& group, bool add)
{
    auto& groups(call.store.zoneGroups[zone]);
    const auto it(std::find(groups.begin(), groups.end(), group));
    if (add && (groups.end() == it))
    {
        groups.push_back(group);
    }
    if (!add && (groups.end() != it))
    {
        groups.erase(it);
    }
}

std::vector<Row> GatewayRows()
{
    return {
        Keep<1>(P::SetGwyZoneID, GW::GET_ZONE_ID, GW::ZONE_ID_SET), Answer(P::GetGwyZoneID),
        On(P::RemoveGwyZone,
           [](Call& call, const OcaString& zone) {
               call.store.zoneGroups.erase(zone);
               return OCASTATUS_OK;
           }),
        On(P::DeleteGwyGroup,
           [](Call& call, const OcaString& group) {
               for (auto& zone : call.store.zoneGroups)
               {
                   zone.second.erase(std::remove(zone.second.begin(), zone.second.end(), group), zone.second.end());
               }
               return OCASTATUS_OK;
           }),
        On(P::RelateGwyGroup,
           [](Call& call, const OcaString& zone, const OcaString& group, const OcaString& originator) {
               Relate(call, zone, group, true);
               call.Notify(GW::GROUP_ASSIGNED, std::make_tuple(zone, group, originator));
               return OCASTATUS_OK;
           }),
        On(P::UnRelateGwyGroup,
           [](Call& call, const OcaString& zone, const OcaString& group, const OcaString& originator) {
               Relate(call, zone, group, false);
               call.Notify(GW::GROUP_UNASSIGNED, std::make_tuple(zone, group, originator));
               return OCASTATUS_OK;
           }),
        On(P::ClearGwyZoneGroupData,
           [](Call& call) {
               call.store.zoneGroups.clear();
               return OCASTATUS_OK;
           }),
        On(P::GetGwyGroupList,
           [](Call& call, const OcaString& zone, StringList& list) {
               auto it(call.store.zoneGroups.find(zone));
               if (call.store.zoneGroups.end() != it)
               {
                   for (const OcaString& group : it->second)
                   {
                       list.Add(group);
                   }
               }
               return OCASTATUS_OK;
           }),
        On(P::GetGwyMacAddress,
           [](Call& call, const OcaString&, OcaString& address) {
               address = OcaString(call.store.macAddress);
               return OCASTATUS_OK;
           }),
        Keep<1>(P::SetGwyDMGain, GW::GET_DM_GAIN, GW::GWY_DM_GAIN), Answer(P::GetGwyDMGain),
        Keep<1>(P::SetGwyDMDelay, GW::GET_DM_DLY, GW::GWY_DM_DLY), Answer(P::GetGwyDMDelay),
        Keep<1>(P::SetGwyZoneGain, GW::GET_ZONE_GAIN, GW::GWY_ZN_GAIN), Answer(P::GetGwyZoneGain),
        Keep<1>(P::SetGwyGroupGain, GW::GET_GROUP_GAIN, GW::GWY_GRP_GAIN), Answer(P::GetGwyGroupGain),
        Keep<1>(P::SetGwyZoneDelay, GW::GET_ZONE_DELAY, GW::GWY_ZN_DLY), Answer(P::GetGwyZoneDelay),
        Keep<1>(P::SetGwyGroupDelay, GW::GET_GROUP_DELAY, GW::GWY_GRP_DLY), Answer(P::GetGwyGroupDelay),
        Keep<1>(P::SetGwyZoneMuted, GW::GET_ZONE_MUTED, GW::GWY_ZN_MUTE), Answer(P::GetGwyZoneMuted),
        Keep<1>(P::SetGwyGroupMuted, GW::GET_GROUP_MUTED, GW::GWY_GRP_MUTE), Answer(P::GetGwyGroupMuted),
        Keep<1>(P::SetGwyDspMuted, GW::SET_DSP_MUTE, GW::GWY_DSP_MUTE),
        // Filters.
        CreateGwy(P::CreateGwyZoneIIR, &Store::zone, GW::GWY_ZONE_IIR),
        CreateGwy(P::CreateGwyGroupIIR, &Store::group, GW::GWY_GROUP_IIR),
        CreateGwy(P::CreateGwyDMIIR, &Store::dm, GW::GWY_DM_IIR),
        On(P::CreateGwyCOIIR,
           [](Call& call, const KorvellDSPFilter& record, const OcaString& coType, const OcaString& originator) {
               call.store.crossover.Put(Store::FilterKey(Side(coType), record.channel), Store::Filter{record, false});
               call.NotifyFilter(GW::GWY_CO_IIR, originator, record);
               return OCASTATUS_OK;
           }),
        On(P::CreateGwyZoneIIRSvr,
           [](Call& call, const KorvellDSPFilter& record, const IntList& filterIDs, const IntList& engines,
              const OcaString& originator) {
               const OcaUint16 count(std::min(filterIDs.GetCount(), engines.GetCount()));
               for (OcaUint16 k(0); k < count; ++k)
               {
                   KorvellDSPFilter copy(record);
                   copy.filterID = OcaString(std::to_string(filterIDs.GetItem(k)));
                   copy.channel = engines.GetItem(k);
                   call.store.zone.Put(Store::FilterKey(copy.filterID.GetString(), copy.channel),
                                       Store::Filter{copy, false});
                   SetStripEq(call, copy, copy.channel, filterIDs.GetItem(k));
                   call.NotifyFilter(GW::GWY_ZONE_IIR, originator, copy);
               }
               return OCASTATUS_OK;
           }),
        GetRecord(P::GetGwyZoneIIR, &Store::zone), GetRecord(P::GetGwyGroupIIR, &Store::group),
        GetRecord(P::GetGwyDMIIR, &Store::dm),
        On(P::GetGwyCOIIR,
           [](Call& call, OcaInt32 engine, const OcaString& coType, KorvellDSPFilter& record) {
               const Store::Filter* filter(call.store.crossover.Find(Store::FilterKey(Side(coType), engine)));
               if (nullptr == filter)
               {
                   return OCASTATUS_PARAMETER_OUT_OF_RANGE;
               }
               record = filter->record;
               return OCASTATUS_OK;
           }),
        DeleteGwy(P::DeleteGwyZoneFilter, &Store::zone, GW::GWY_ZONE_IIR_DELETED, &KorvellDSPFilter::zoneID),
        DeleteGwy(P::DeleteGwyGroupFilter, &Store::group, GW::GWY_GROUP_IIR_DELETED, &KorvellDSPFilter::groupID),
        DeleteGwy(P::DeleteGwyDMFilter, &Store::dm, GW::GWY_DM_IIR_DELETED, nullptr),
        DeleteGwy(P::DeleteGwyCOIIR, &Store::crossover, GW::GWY_CO_DELETED, nullptr),
        ListGwy(P::GetGwyZnIIRIDList, &Store::zone), ListGwy(P::GetGwyGrpIIRIDList, &Store::group),
        ListGwy(P::GetGwyDmIIRIDList, &Store::dm),
        On(P::GetGwyGroupFilters,
           [](Call& call, OcaInt32 engine, const OcaString& group, StringList& ids) {
               ids = IdsOf(call.store.group.Select(
                   [&](const KorvellDSPFilter& r) { return (r.channel == engine) && (r.groupID == group); }));
               return OCASTATUS_OK;
           }),
        On(P::ClearAllGwyFilters,
           [](Call& call) {
               for (FilterStore filters : {&Store::zone, &Store::group, &Store::dm, &Store::crossover})
               {
                   (call.store.*filters).Erase([](const KorvellDSPFilter&) { return true; });
               }
               return OCASTATUS_OK;
           }),
        On(P::ClearGwyZoneFilters,
           [](Call& call, const OcaString& zone) {
               call.store.zone.Erase([&](const KorvellDSPFilter& r) { return r.zoneID == zone; });
               return OCASTATUS_OK;
           }),
        On(P::ClearGwyGroupFilters,
           [](Call& call, const OcaString& group) {
               call.store.group.Erase([&](const KorvellDSPFilter& r) { return r.groupID == group; });
               return OCASTATUS_OK;
           }),
        Nothing(P::BeginGwyDataExport), Nothing(P::EndGwyDataExport), Nothing(P::BeginGwyDataImport),
        Nothing(P::EndGwyDataImport)};
}

// The rows of a kind, by method index (built once).
const std::map<OcaUint16, Row>& Rows(SimMetadataAgent::Kind kind)
{
    static const auto index([](std::vector<Row> rows) {
        std::map<OcaUint16, Row> byIndex;
        for (Row& row : rows)
        {
            byIndex.emplace(row.index, std::move(row));
        }
        return byIndex;
    });
    static const std::map<OcaUint16, Row> endpoint(index(EndpointRows()));
    static const std::map<OcaUint16, Row> gateway(index(GatewayRows()));
    return (SimMetadataAgent::Kind::GATEWAY == kind) ? gateway : endpoint;
}
} // namespace

SimMetadataAgent::SimMetadataAgent(Kind kind, const std::string& macAddress)
    : m_kind(kind)
    , m_store(new Store())
{
    m_store->macAddress = macAddress;
}

SimMetadataAgent::~SimMetadataAgent() = default;

bool SimMetadataAgent::Execute(OcaUint16 methodLevel, OcaUint16 methodIndex, OcaUint8 parameterCount,
                               const SimBytes& parameters, SimAgentAnswer& answer)
{
    if (3 != methodLevel)
    {
        return false;
    }
    const std::map<OcaUint16, Row>& rows(Rows(m_kind));
    auto it(rows.find(methodIndex));
    if (rows.end() == it)
    {
        return false;
    }
    answer = SimAgentAnswer();
    Call call{*m_store, answer};
    it->second.run(call, parameterCount, parameters);
    return true;
}

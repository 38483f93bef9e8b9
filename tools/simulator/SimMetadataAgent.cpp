/*
 * Answers level-3 method calls of a simulated metadata agent from an in-memory store, using one of
 * two row tables chosen by the agent's kind. Each table maps a method index to a Row. The Row's
 * run function decodes the parameters against the method's declared input tuple, calls a handler
 * with a Call that binds the store and the answer, and encodes the declared results. Handlers keep
 * encoded values in a map, or filter records in four ordered Filters lists, and queue announcement
 * events or live property writes in the answer; a failed status drops them. Execute resets the
 * answer, finds the row by index and runs it. The tables are built once and shared by every
 * instance, while each instance has its own store.
 */
#include "simulator/SimMetadataAgent.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "korvell/ZavEduziveAgents/KorvellGwyMetadataDeclaration.h"
#include "korvell/ZavEduziveAgents/KorvellMetadataDeclaration.h"

namespace
{
typedef KorvellMetadataDeclaration D;
typedef KorvellGwyMetadataDeclaration G;
typedef D::StringList StringList;
typedef D::FloatList FloatList;
typedef D::IntList IntList;
typedef D::BoolList BoolList;
typedef D::FilterMap FilterMap;

// ---- The method a row answers: its index, its types and what it
// announces, as its class declares them.

template <class Declaration>
struct SimOperation
{
    static constexpr OcaUint16 INDEX = Declaration::INDEX;
    // Raw decodes the parameters into Inputs and encodes the results from Results, so their tuple
    // sizes are the parameter count and result count the row checks and reports.
    typedef typename Declaration::Parameters::Tuple Inputs;
    typedef typename Declaration::Results::Tuple Results;
    // The announcement a successful call raises; 0: none.
    static constexpr OcaUint16 ANNOUNCES = Declaration::ROW.notifies ? Declaration::ROW.property : 0;
    // The method whose kept value a getter answers; 0: none.
    static constexpr OcaUint16 KEPT_BY = Declaration::ROW.keptBy;
};

// The elements First..Last-1 of a tuple, as a tuple.
template <std::size_t First, class Tuple, std::size_t... Index>
auto Slice(const Tuple& tuple, std::index_sequence<Index...>)
{
    // Values are copied into a new tuple; for First 1 over (a, b, c, d) with indexes 0 and 1 this
    // yields (b, c).
    return std::make_tuple(std::get<First + Index>(tuple)...);
}

template <std::size_t First, std::size_t Last, class Tuple>
auto Slice(const Tuple& tuple)
{
    // Last must not be below First. Announcing setters in Keep slice up to the input count less
    // one, so such a setter needs at least keyCount + 1 inputs to compile.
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
    // Plain decimal without padding, so -12 becomes "-12".
    return std::to_string(value);
}

std::string Item(OcaFloat32 value)
{
    char text[32];
    // %.9g gives enough significant digits to tell any two floats apart, so 0.1F prints as
    // 0.100000001 rather than 0.1; 32 characters holds the longest such text.
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

std::string Item(bool value)
{
    // Booleans become "1" or "0" rather than words, matching how the host reads a mute.
    return value ? "1" : "0";
}

template <class Other>
std::string Item(const Other&)
{
    // Any other element type, such as a whole record, becomes an empty text, so the list still has
    // one entry per tuple element.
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
        // Set only by the create row: true for FIR creates, false for IIR and every record create.
        // ListFilters reports it as the kind text.
        bool fir = false;
    };
    // A filter's key: its filter ID (or crossover side) and its channel or
    // engine (0 where the store has none).
    typedef std::pair<std::string, OcaInt32> FilterKey;

    // Filters in order of creation; a create of a kept key replaces in place.
    class Filters
    {
    public:
        // Linear scan. A replaced entry keeps its position, so the list stays in order of first
        // creation even when a key is created again.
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

        // The pointer points into the vector and stays valid only until the next Put, Take or
        // Erase on this list.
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

        // Copies the entry out before erasing it, because erasing ends the entry; at most one
        // entry is removed, since Put never keeps two equal keys.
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

        // Returns copies in stored order, so later changes to the store do not affect a list
        // already chosen.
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
            // The remove-erase idiom keeps the order of the entries that remain.
            m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                           [&](const std::pair<FilterKey, Filter>& entry) {
                                               return selects(entry.second.record);
                                           }),
                            m_entries.end());
        }

    private:
        // A vector rather than a map, so getters that list filters answer in creation order.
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
    // Each zone's group list has no duplicates and keeps the order of first relation; see Relate.
    std::map<OcaString, std::vector<OcaString>> zoneGroups;
    // Keyed by the patch's own channelID, so setting a patch for a kept channel replaces it.
    std::map<OcaInt32, KorvellPdsPatch> pdsPatches;
    // Each Filters list has the same shape; rows pick one by member pointer (FilterStore) so one
    // row template serves every list.
    Filters zone;
    Filters group;
    Filters dm;
    Filters crossover;
    // Set once by the constructor and only read back by the gateway's MAC address getter.
    std::string macAddress;
};

namespace
{
typedef SimMetadataAgent::Store Store;

// One call as a row sees it.
struct Call
{
    // Both references live only for one Execute call; rows must not store the Call.
    Store& store;
    SimAgentAnswer& answer;

    template <class... Types>
    void Notify(OcaUint16 index, const std::tuple<Types...>& items)
    {
        // Each item becomes one text, and the event carries that one list. For example, items
        // ("Z1", 3, true) give the list ["Z1", "3", "1"].
        answer.events.emplace_back(index, SimCodec::EncodeValues(std::make_tuple(Items(items))));
    }

    template <class Declaration, class... Types>
    void Announce(const std::tuple<Types...>& items)
    {
        // The event index comes from the declaration's ANNOUNCES, so a row built for one
        // declaration cannot announce under another's index.
        Notify(SimOperation<Declaration>::ANNOUNCES, items);
    }

    void NotifyFilter(OcaUint16 index, const OcaString& originator, const KorvellDSPFilter& record)
    {
        FilterMap map;
        // The announcement is a one-item map from the originator text to the whole record.
        map.Add(OcaMapItem<OcaString, KorvellDSPFilter>(originator, record));
        answer.events.emplace_back(index, SimCodec::EncodeValues(std::make_tuple(map)));
    }

    template <class Value>
    Value Kept(OcaUint16 slot, const Value& fallback = Value()) const
    {
        // Looks the slot up under an empty key, which is where a setter with no key inputs
        // (AddKept<0>) keeps its value.
        auto it(store.values.find(std::make_pair(slot, SimBytes())));
        std::tuple<Value> value{fallback};
        // A missing value, or one that does not decode exactly as Value, both give the fallback;
        // for example, Kept<OcaString> before any zone ID is set gives an empty text.
        if ((store.values.end() != it) && !SimCodec::DecodeValues(it->second, value))
        {
            value = std::make_tuple(fallback);
        }
        return std::get<0>(value);
    }
};

struct Row
{
    OcaUint16 index;
    // Receives the call, the parameter count from the command and the raw parameter bytes; it
    // reports by filling call.answer.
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
                   // The count must match the declared input count and the bytes must decode with
                   // nothing left. A three-input method sent with count 2, or with one trailing
                   // byte, gets a parameter error and its handler never runs.
                   if ((std::tuple_size<typename S::Inputs>::value != count) ||
                       !SimCodec::DecodeValues(parameters, inputs))
                   {
                       call.answer.status = OCASTATUS_PARAMETER_ERROR;
                       return;
                   }
                   // Value-initialised so any result a handler leaves unset encodes as its default
                   // rather than as indeterminate data.
                   typename S::Results results{};
                   call.answer.status = handler(call, inputs, results);
                   if (OCASTATUS_OK == call.answer.status)
                   {
                       // Set only on success. On failure the result count and results stay at the
                       // empty values Execute reset them to.
                       call.answer.resultCount = static_cast<OcaUint8>(std::tuple_size<typename S::Results>::value);
                       call.answer.results = SimCodec::EncodeValues(results);
                   }
                   else
                   {
                       // A failed call must announce nothing and write nothing, so events and live
                       // writes queued before the failing check are dropped.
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
        // The outer apply spreads the inputs and the inner apply spreads the results, so the
        // handler's result parameters are references into the tuple Raw encodes.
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
    // Inputs are still checked by Raw, so a wrong count or bad bytes still give a parameter error.
    return Raw(operation, [](Call&, auto&, auto&) { return OCASTATUS_OK; });
}

// A setter whose first keyCount inputs are the key, kept under its own
// index. One that announces nothing keeps its other inputs; one that
// announces takes the originator last, keeps the inputs between, and puts
// every input into the announcement's items. A box setter (box) also counts
// its box index (its first input) for its record.
template <std::size_t keyCount, bool box = false, class Operation>
Row Keep(const Operation& operation, OcaUint16 boxFamily = 0)
{
    return Raw(operation, [boxFamily](Call& call, auto& inputs, auto&) {
        constexpr std::size_t size(std::tuple_size<std::decay_t<decltype(inputs)>>::value);
        constexpr OcaUint16 announces(SimOperation<Operation>::ANNOUNCES);
        // The key is the setter's own index plus its first keyCount inputs, encoded. For example,
        // a one-key gain setter called with ("Z1", -3.0) keeps under (its index, encoded "Z1").
        const auto key(
            std::make_pair(SimOperation<Operation>::INDEX, SimCodec::EncodeValues(Slice<0, keyCount>(inputs))));
        if constexpr (0 != announces)
        {
            // The last input is the originator and is not kept. Inputs ("Z1", -3.0, "host") with
            // keyCount 1 keep the encoded (-3.0) alone.
            call.store.values[key] = SimCodec::EncodeValues(Slice<keyCount, size - 1>(inputs));
            // The announcement lists every input, key and originator included, as texts.
            call.Notify(announces, inputs);
        }
        else
        {
            // A silent setter keeps every non-key input; with keyCount 0 the single value is
            // overwritten by each call.
            call.store.values[key] = SimCodec::EncodeValues(Slice<keyCount, size>(inputs));
        }
        if constexpr (box)
        {
            // A set, so writing box 4 twice counts once for the family's count getter.
            call.store.boxes[boxFamily].insert(std::get<0>(inputs));
        }
        else
        {
            // Keeps boxFamily used in the non-box instantiation.
            static_cast<void>(boxFamily);
        }
        return OCASTATUS_OK;
    });
}

// The getter of Keep: its inputs are the key; it answers what the method it
// names as its keeper kept, or the defaults before anything was kept.
template <class Operation>
Row Answer(const Operation& operation,
           const typename SimOperation<Operation>::Results& defaults = typename SimOperation<Operation>::Results())
{
    return Raw(operation, [defaults](Call& call, auto& inputs, auto& results) {
        // The getter's full inputs are encoded as the key, so they must encode byte for byte like
        // the setter's key slice, under the slot the getter names as its keeper.
        const auto it(
            call.store.values.find(std::make_pair(SimOperation<Operation>::KEPT_BY, SimCodec::EncodeValues(inputs))));
        // The whole results tuple falls back to the defaults when the kept bytes do not decode
        // exactly as the getter's results.
        if ((call.store.values.end() == it) || !SimCodec::DecodeValues(it->second, results))
        {
            results = defaults;
        }
        return OCASTATUS_OK;
    });
}

// Setters that keep (under their first keyCount inputs) and the getters that
// answer what they kept, each as its declaration changes or reads.
template <std::size_t keyCount, class... Operations>
void AddKept(std::vector<Row>& rows, const Operations&... operations)
{
    const auto row([](const auto& operation) {
        // The declaration's access decides the row: a changing method keeps, every other method
        // answers.
        if constexpr (OcaMethodAccess::CHANGES == std::decay_t<decltype(operation)>::ROW.access)
        {
            return Keep<keyCount>(operation);
        }
        else
        {
            return Answer(operation);
        }
    });
    (rows.push_back(row(operations)), ...);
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
    // Only the exact texts "Input" and "Output" followed by digits name a channel; the caller's
    // channel is left unchanged on failure.
    const std::string& value(text.GetString());
    if ("Input" == value)
    {
        channel = 0;
        return true;
    }
    const std::string prefix("Output");
    // "Output" with nothing after it, or any text not starting with "Output", names no channel.
    if ((value.size() <= prefix.size()) || (0 != value.compare(0, prefix.size(), prefix)))
    {
        return false;
    }
    const std::string digits(value.substr(prefix.size()));
    // Only ASCII digits, and at most nine, so the largest accepted value, 999999999, fits an
    // OcaInt32.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0') && (c <= '9'); }) ||
        (digits.size() > 9))
    {
        return false;
    }
    // "Output12" gives 12, "Output007" gives 7, and "Output0" gives 0, the same channel as
    // "Input".
    channel = static_cast<OcaInt32>(std::stol(digits));
    return true;
}

template <class List>
typename List::TVector::value_type At(const List& list, OcaUint16 position)
{
    // A position past the end gives the element type's default, so short lists from a peer leave
    // the later record fields at zero or empty.
    return (position < list.GetCount()) ? list.GetItem(position) : typename List::TVector::value_type();
}

void SetTexts(KorvellDSPFilter& record, const StringList& texts)
{
    // The text list holds filter ID, b_filterID, zone ID and group ID at positions 0 to 3; the
    // create rows read the originator further on.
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
    // The IIR create takes bypass, channel and type from integer positions 1, 2 and 3; position 0
    // is not read here.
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
    // FIR parameters are q1, q2, w1, w2 and the delay at positions 0 to 4.
    record.q1 = At(params, 0);
    record.q2 = At(params, 1);
    record.w1 = At(params, 2);
    record.w2 = At(params, 3);
    record.firDelay = At(params, 4);
    SetTexts(record, texts);
    // The FIR create takes bypass, channel and type from integer positions 0, 1 and 2.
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

// Each store's getters return the texts in their own order: zone answers (zone ID, b_filterID),
// group (b_filterID, group ID), DM (b_filterID) alone.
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
    // Always three integers, in the order bypass, channel, type.
    list.Add(record.byPass);
    list.Add(record.channel);
    list.Add(record.filterType);
    return list;
}

FloatList FirParamsOf(const KorvellDSPFilter& record, bool withDelay)
{
    FloatList list;
    // Four values, plus the delay as a fifth when withDelay is set; only the crossover FIR getter
    // asks for it.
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

// A pointer to one of the Store's four Filters members, applied as (store.*filters).
typedef Store::Filters Store::*FilterStore;

// Creates from lists: (freq, gain, q or FIR parameters, texts, integers).
template <class Operation>
Row CreateIir(const Operation& operation, FilterStore filters, bool keyedByChannel)
{
    return On(operation, [=](Call& call, OcaFloat32 freq, OcaFloat32 gain, OcaFloat32 q, const StringList& texts,
                             const IntList& ints) {
        // Not keyed by channel, the channel part of the key is 0, so zone and group filters with
        // one filter ID replace each other whatever channel they name.
        const KorvellDSPFilter record(IirRecord(freq, gain, q, texts, ints));
        (call.store.*filters)
            .Put(Store::FilterKey(record.filterID.GetString(), keyedByChannel ? record.channel : 0),
                 Store::Filter{record, false});
        // The originator is text 4; a missing text 4 announces under an empty originator.
        call.NotifyFilter(SimOperation<Operation>::ANNOUNCES, At(texts, 4), record);
        return OCASTATUS_OK;
    });
}

template <class Operation>
Row CreateFir(const Operation& operation, FilterStore filters, bool keyedByChannel, OcaUint16 originatorPosition = 4)
{
    return On(operation, [=](Call& call, OcaFloat32 freq, OcaFloat32 gain, const FloatList& params,
                             const StringList& texts, const IntList& ints) {
        KorvellDSPFilter record(FirRecord(freq, gain, params, texts, ints));
        // Creates that keep the originator at text 4 keep no delay. The crossover create passes 5
        // and keeps the fifth FIR parameter as the delay.
        if (4 == originatorPosition)
        {
            record.firDelay = 0.0F;
        }
        (call.store.*filters)
            .Put(Store::FilterKey(record.filterID.GetString(), keyedByChannel ? record.channel : 0),
                 Store::Filter{record, true});
        call.NotifyFilter(SimOperation<Operation>::ANNOUNCES, At(texts, originatorPosition), record);
        return OCASTATUS_OK;
    });
}

// The gateway crossover side: "LP" exactly is the low-pass side.
std::string Side(const OcaString& coType)
{
    // Only the exact text "LP" is the low-pass side; "lp" or any other text is kept and looked up
    // as "HP".
    return ("LP" == coType.GetString()) ? "LP" : "HP";
}

// The key a filter getter's inputs name: (filter ID), (filter ID, channel)
// or (engine, filter ID); a crossover side (gateway) names its side.
template <class Inputs>
Store::FilterKey FilterKeyOf(const Inputs& inputs, bool side = false)
{
    // One input is a filter ID alone; the key's channel part is 0, as the unkeyed creates store
    // it.
    if constexpr (1 == std::tuple_size<Inputs>::value)
    {
        return Store::FilterKey(std::get<0>(inputs).GetString(), 0);
    }
    else if constexpr (std::is_same<std::decay_t<std::tuple_element_t<0, Inputs>>, OcaString>::value)
    {
        // A text first is (filter ID, channel).
        return Store::FilterKey(std::get<0>(inputs).GetString(), std::get<1>(inputs));
    }
    else
    {
        // Otherwise the inputs are (engine, text). The crossover getter passes side so the text is
        // mapped like the crossover create maps it.
        const OcaString& id(std::get<1>(inputs));
        return Store::FilterKey(side ? Side(id) : id.GetString(), std::get<0>(inputs));
    }
}

// A filter getter: the filter its inputs name, 7 when none is kept, answered
// in the shape the answer function gives.
template <class Operation, class Shape>
Row GetFilter(const Operation& operation, FilterStore filters, Shape answer, bool side = false)
{
    return Raw(operation, [=](Call& call, auto& inputs, auto& results) {
        // A key that is not kept answers out of range, and no results are sent.
        const Store::Filter* filter((call.store.*filters).Find(FilterKeyOf(inputs, side)));
        if (nullptr == filter)
        {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        results = answer(filter->record);
        return OCASTATUS_OK;
    });
}

// The getters' shapes: the list forms of IIR, FIR and crossover FIR filters
// (with the texts of their store), and the whole record.
std::function<std::tuple<OcaFloat32, OcaFloat32, OcaFloat32, StringList, IntList>(const KorvellDSPFilter&)>
IirShape(Texts texts)
{
    return [texts](const KorvellDSPFilter& r) {
        // Always answers the texts and integers in the store's getter order, whatever order the
        // create received them in.
        return std::make_tuple(r.freq, r.gain, r.q, TextsOf(r, texts), IntsOf(r));
    };
}

std::function<std::tuple<OcaFloat32, OcaFloat32, FloatList, StringList, IntList>(const KorvellDSPFilter&)>
FirShape(Texts texts, bool withDelay = false)
{
    return [texts, withDelay](const KorvellDSPFilter& r) {
        return std::make_tuple(r.freq, r.gain, FirParamsOf(r, withDelay), TextsOf(r, texts), IntsOf(r));
    };
}

std::tuple<KorvellDSPFilter> RecordShape(const KorvellDSPFilter& r)
{
    // The record is answered whole, including fields the list creates do not fill.
    return std::make_tuple(r);
}

// An endpoint delete (filter ID, zone or group ID or channel, originator):
// the zone and group stores take the filter ID alone as key (the ID sent is
// announced, not looked up), the DM store the ID and the channel. Announces
// [b_filterID, what was sent, filterType, originator].
template <class Operation>
Row DeleteFilter(const Operation& operation, FilterStore filters)
{
    return On(operation, [filters](Call& call, const OcaString& id, const auto& where, const OcaString& originator) {
        OcaInt32 channel(0);
        // Zone and group deletes send a text as the second input, so their key's channel stays 0;
        // only the DM delete sends a channel and uses it in the key.
        if constexpr (std::is_same<std::decay_t<decltype(where)>, OcaInt32>::value)
        {
            channel = where;
        }
        Store::Filter taken;
        // Deleting a key that is not kept answers out of range and announces nothing.
        if (!(call.store.*filters).Take(Store::FilterKey(id.GetString(), channel), taken))
        {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        // The second item is what the caller sent, so a zone delete announces the sent zone ID,
        // not the one kept in the record.
        call.Notify(SimOperation<Operation>::ANNOUNCES,
                    std::make_tuple(taken.record.b_filterID, where, taken.record.filterType, originator));
        return OCASTATUS_OK;
    });
}

// Clears: every filter of the stores, or those of a store whose zone or
// group ID is the ID sent. Nothing is announced.
template <class Operation>
Row ClearAll(const Operation& operation, std::initializer_list<FilterStore> stores)
{
    // The member pointers are copied into a vector so the row owns them after the initializer list
    // is gone.
    const std::vector<FilterStore> cleared(stores);
    return On(operation, [cleared](Call& call) {
        for (FilterStore filters : cleared)
        {
            (call.store.*filters).Erase([](const KorvellDSPFilter&) { return true; });
        }
        return OCASTATUS_OK;
    });
}

template <class Operation>
Row ClearWhere(const Operation& operation, FilterStore filters, const OcaString KorvellDSPFilter::*field)
{
    return On(operation, [=](Call& call, const OcaString& id) {
        (call.store.*filters).Erase([&](const KorvellDSPFilter& r) { return r.*field == id; });
        return OCASTATUS_OK;
    });
}

// Two equal-length lists: filter IDs and kinds.
void ListFilters(const std::vector<Store::Filter>& filters, StringList& ids, StringList& kinds)
{
    for (const Store::Filter& filter : filters)
    {
        ids.Add(filter.record.filterID);
        // The two lists are filled together, so item k of kinds names the kind of item k of ids.
        kinds.Add(OcaString(filter.fir ? "FIR" : "IIR"));
    }
}

// The two lists of one channel's filters, by the channel's text.
template <class Operation>
Row ListOfChannel(const Operation& operation, FilterStore filters)
{
    return On(operation, [filters](Call& call, const OcaString& channelText, StringList& ids, StringList& kinds) {
        OcaInt32 channel(0);
        // An unreadable channel text answers two empty lists with success, not an error.
        if (ChannelOfText(channelText, channel))
        {
            ListFilters((call.store.*filters).Select([&](const KorvellDSPFilter& r) { return r.channel == channel; }),
                        ids, kinds);
        }
        return OCASTATUS_OK;
    });
}

// Filter IDs alone, in stored order.
StringList IdsOf(const std::vector<Store::Filter>& filters)
{
    StringList ids;
    for (const Store::Filter& filter : filters)
    {
        ids.Add(filter.record.filterID);
    }
    return ids;
}

// ---- Array records: their reference axes and locations, and their boxes.

// The reference axis and location of a record, kept whole; before anything
// was kept they answer two empty texts, two false flags and three zeros, and
// six zeros.
template <class SetAxis, class SetLoc, class GetAxis, class GetLoc>
void AddReferenceRows(std::vector<Row>& rows, const SetAxis& setAxis, const SetLoc& setLoc, const GetAxis& getAxis,
                      const GetLoc& getLoc)
{
    StringList twoTexts;
    BoolList twoFlags;
    FloatList threeZeros;
    FloatList sixZeros;
    // One loop fills all four default lists: two texts and two flags for i 0 to 1, three zeros for
    // i 0 to 2, and six zeros.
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
    // With no key inputs each record has one axis value and one location value, each replaced by
    // every set.
    AddKept<0>(rows, setAxis, setLoc);
    // Before any set the getters answer (two empty texts, two false flags, three zeros) and (six
    // zeros).
    rows.insert(rows.end(), {Answer(getAxis, std::make_tuple(twoTexts, twoFlags, threeZeros)),
                             Answer(getLoc, std::make_tuple(sixZeros))});
}

template <class SetStr, class SetFlt, class SetPoint, class SetBool, class SetInt, class SetAngle, class GetStr,
          class GetFlt, class GetPoint, class GetBool, class GetInt, class GetAngle, class Clear, class Count>
void AddBoxRows(std::vector<Row>& rows, const SetStr& setStr, const SetFlt& setFlt, const SetPoint& setPoint,
                const SetBool& setBool, const SetInt& setInt, const SetAngle& setAngle, const GetStr& getStr,
                const GetFlt& getFlt, const GetPoint& getPoint, const GetBool& getBool, const GetInt& getInt,
                const GetAngle& getAngle, const Clear& clear, const Count& count)
{
    // All six setters of a record count their boxes under the string setter's index, so one count
    // covers them together.
    const OcaUint16 family(IndexOf(setStr));
    // The setters' own indexes, which are the slots their values are kept under and which clear
    // removes.
    const std::vector<OcaUint16> slots{IndexOf(setStr),  IndexOf(setFlt), IndexOf(setPoint),
                                       IndexOf(setBool), IndexOf(setInt), IndexOf(setAngle)};
    // The five field setters key by their first two inputs, box index first; the angle setter keys
    // by the box index alone.
    rows.insert(rows.end(),
                {Keep<2, true>(setStr, family), Keep<2, true>(setFlt, family), Keep<2, true>(setPoint, family),
                 Keep<2, true>(setBool, family), Keep<2, true>(setInt, family), Keep<1, true>(setAngle, family), Answer(getStr),
                 Answer(getFlt), Answer(getPoint), Answer(getBool), Answer(getInt), Answer(getAngle),
                 On(clear,
                    [family, slots](Call& call) {
                        // The count resets with the clear; values for every box and key of the six
                        // setters are removed, other slots stay.
                        call.store.boxes.erase(family);
                        for (auto it(call.store.values.begin()); call.store.values.end() != it;)
                        {
                            const bool box(slots.end() != std::find(slots.begin(), slots.end(), it->first.first));
                            // map::erase returns the next iterator, so the scan continues without
                            // touching an erased entry.
                            it = box ? call.store.values.erase(it) : std::next(it);
                        }
                        return OCASTATUS_OK;
                    }),
                 On(count, [family](Call& call, OcaInt32& boxes) {
                     auto it(call.store.boxes.find(family));
                     // A family never written, or cleared, counts 0.
                     boxes = (call.store.boxes.end() == it) ? 0 : static_cast<OcaInt32>(it->second.size());
                     return OCASTATUS_OK;
                 })});
}

// ---- The endpoint agent (also the PDS's).

std::vector<Row> EndpointRows()
{
    std::vector<Row> rows{
        // Groups.
        On(D::AddGroup{},
           [](Call& call, const OcaString& group, const OcaString& originator) {
               // A group already listed is not added twice, but the call still succeeds and
               // announces.
               auto& groups(call.store.groups);
               if (groups.end() == std::find(groups.begin(), groups.end(), group))
               {
                   groups.push_back(group);
               }
               // The announcement's first item is the kept zone ID, empty before one is set.
               call.Announce<D::AddGroup>(
                           std::make_tuple(call.Kept<OcaString>(D::SetZoneID::INDEX), group, originator));
               return OCASTATUS_OK;
           }),
        On(D::RemoveGroup{},
           [](Call& call, const OcaString& group, const OcaString& originator) {
               auto& groups(call.store.groups);
               // Removes every equal entry; removing an unlisted group still succeeds and
               // announces.
               groups.erase(std::remove(groups.begin(), groups.end(), group), groups.end());
               call.Announce<D::RemoveGroup>(
                           std::make_tuple(call.Kept<OcaString>(D::SetZoneID::INDEX), group, originator));
               return OCASTATUS_OK;
           }),
        On(D::GetGroupList{},
           [](Call& call, StringList& list) {
               // Answers the groups in order of first addition.
               for (const OcaString& group : call.store.groups)
               {
                   list.Add(group);
               }
               return OCASTATUS_OK;
           }),
        // Filters.
        CreateIir(D::CreateZoneIIR{}, &Store::zone, false),
        CreateIir(D::CreateGroupIIR{}, &Store::group, false),
        CreateIir(D::CreateEPIIR{}, &Store::dm, true),
        CreateFir(D::CreateZoneFIR{}, &Store::zone, false),
        CreateFir(D::CreateGroupFIR{}, &Store::group, false),
        CreateFir(D::CreateEPFIR{}, &Store::dm, true),
        CreateFir(D::CreateCOFIR{}, &Store::crossover, true, 5),
        On(D::CreateCOIIR{},
           [](Call& call, const KorvellDSPFilter& record, const OcaString&, const OcaString& originator) {
               // The crossover IIR create takes a whole record and keys it by its filter ID and
               // channel; the second text input is not used.
               call.store.crossover.Put(Store::FilterKey(record.filterID.GetString(), record.channel),
                                        Store::Filter{record, false});
               call.NotifyFilter(SimOperation<D::CreateCOIIR>::ANNOUNCES, originator, record);
               return OCASTATUS_OK;
           }),
        GetFilter(D::GetZoneIIR{}, &Store::zone, IirShape(Texts::ZONE)),
        GetFilter(D::GetGroupIIR{}, &Store::group, IirShape(Texts::GROUP)),
        GetFilter(D::GetEPIIR{}, &Store::dm, IirShape(Texts::DM)),
        GetFilter(D::GetZoneFIR{}, &Store::zone, FirShape(Texts::ZONE)),
        GetFilter(D::GetGroupFIR{}, &Store::group, FirShape(Texts::GROUP)),
        GetFilter(D::GetEPFIR{}, &Store::dm, FirShape(Texts::DM)),
        GetFilter(D::GetCOFIR{}, &Store::crossover, FirShape(Texts::DM, true)),
        GetFilter(D::GetCoIirObj{}, &Store::crossover, &RecordShape),
        GetFilter(D::GetEPIIRObj{}, &Store::dm, &RecordShape),
        DeleteFilter(D::DeleteZoneFilter{}, &Store::zone), DeleteFilter(D::DeleteGroupFilter{}, &Store::group),
        DeleteFilter(D::DeleteEPFilter{}, &Store::dm),
        ClearAll(D::ClearZoneFilters{}, {&Store::zone}),
        ClearWhere(D::ClearGroupFilters{}, &Store::group, &KorvellDSPFilter::groupID),
        On(D::ClearDMFilters{},
           [](Call& call, const OcaString& channelText) {
               OcaInt32 channel(0);
               // An unreadable channel text clears nothing and still answers success.
               if (ChannelOfText(channelText, channel))
               {
                   call.store.dm.Erase([&](const KorvellDSPFilter& r) { return r.channel == channel; });
               }
               return OCASTATUS_OK;
           }),
        ClearAll(D::ClearCOFilters{}, {&Store::crossover}),
        On(D::GetZoneFilters{},
           [](Call& call, StringList& ids, StringList& kinds) {
               // Every zone filter, since the zone store has one list for all channels.
               ListFilters(call.store.zone.Select([](const KorvellDSPFilter&) { return true; }), ids, kinds);
               return OCASTATUS_OK;
           }),
        On(D::GetGroupFilters{},
           [](Call& call, const OcaString& group, StringList& ids, StringList& kinds) {
               // Only group filters whose kept group ID equals the group sent.
               ListFilters(call.store.group.Select([&](const KorvellDSPFilter& r) { return r.groupID == group; }),
                           ids, kinds);
               return OCASTATUS_OK;
           }),
        ListOfChannel(D::GetDMFilters{}, &Store::dm), ListOfChannel(D::GetCOFilters{}, &Store::crossover),
        // Markers.
        Nothing(D::FlashLED{}), Nothing(D::BeginDataExport{}), Nothing(D::EndDataExport{}), Nothing(D::BeginDataImport{}),
        Nothing(D::EndDataImport{}),
        // The PDS patch, per channel.
        On(D::SetPdsPatch{},
           [](Call& call, const KorvellPdsPatch& patch) {
               // Replaces any patch already kept for the same channel.
               call.store.pdsPatches[patch.channelID] = patch;
               return OCASTATUS_OK;
           }),
        On(D::GetPdsPatch{},
           [](Call& call, OcaInt32 channel, KorvellPdsPatch& patch) {
               // An unkept channel answers a default patch carrying the asked channel, not an
               // error.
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
        On(D::RemovePdsPatch{}, [](Call& call, OcaInt32 channel) {
            // Removing an unkept channel is not an error.
            call.store.pdsPatches.erase(channel);
            return OCASTATUS_OK;
        })};
    // Identity, levels, single values and whole records: the input's one
    // value each, zones and groups by ID, output channels by channel (read by
    // no getter, as the input mute).
    AddKept<0>(rows, D::SetZoneID{}, D::GetZoneID{}, D::SetPrevZoneID{}, D::GetPrevZoneID{}, D::SetNextZoneID{},
               D::GetNextZoneID{}, D::SetZoneActiveFilterIdx{}, D::GetZoneActiveFilterIdx{}, D::SetInputDMGain{},
               D::GetInputDMGain{}, D::SetInputDMDelayTime{}, D::GetInputDMDelayTime{}, D::SetInputDmMuted{},
               D::SetPresetVersion{}, D::GetPresetVersion{}, D::SetBoxIdx{}, D::GetBoxIdx{}, D::SetYArray{},
               D::GetYArray{}, D::SetSub{}, D::GetSub{}, D::SetPoint{}, D::GetPoint{});
    // One key input each: zones and groups by their ID, output channels by their channel.
    AddKept<1>(rows, D::SetZoneGain{}, D::GetZoneGain{}, D::SetGroupGain{}, D::GetGroupGain{}, D::SetZoneDelay{},
               D::GetZoneDelay{}, D::SetGroupDelay{}, D::GetGroupDelay{}, D::SetZoneMuted{}, D::GetZoneMuted{},
               D::SetGroupMuted{}, D::GetGroupMuted{}, D::SetOutputDmMuted{}, D::SetOutputDMGain{},
               D::SetOutputDMDelayTime{}, D::SetPointBoxStrData{}, D::GetCabinetType{});
    // The field accessors of the two array records, all of one shape: each
    // field kept under its first input.
    AddKept<1>(rows, D::SetYArrayStrData{}, D::SetYArrayFltData{}, D::SetYArrayPointData{}, D::SetYArrayBoolData{},
               D::SetYArrayIntData{}, D::GetYArrayStrData{}, D::GetYArrayFltData{}, D::GetYArrayPointData{},
               D::GetYArrayBoolData{}, D::GetYArrayIntData{}, D::SetSubStrData{}, D::SetSubFltData{},
               D::SetSubPointData{}, D::SetSubBoolData{}, D::SetSubIntData{}, D::GetSubStrData{}, D::GetSubFltData{},
               D::GetSubPointData{}, D::GetSubBoolData{}, D::GetSubIntData{});
    // The two array records share one layout of reference rows, each with its own setters and
    // getters.
    AddReferenceRows(rows, D::SetYArrayRefAxisData{}, D::SetYArrayRefLocData{}, D::GetYArrayRefAxisData{},
                     D::GetYArrayRefLocData{});
    AddReferenceRows(rows, D::SetSubRefAxisData{}, D::SetSubRefLocData{}, D::GetSubRefAxisData{},
                     D::GetSubRefLocData{});
    // Each record's boxes form one family, counted and cleared apart from the other's.
    AddBoxRows(rows, D::SetYArrayBoxStrData{}, D::SetYArrayBoxFltData{}, D::SetYArrayBoxPointData{},
               D::SetYArrayBoxBoolData{}, D::SetYArrayBoxIntData{}, D::SetYArrayBoxAngleData{}, D::GetYArrayBoxStrData{},
               D::GetYArrayBoxFltData{}, D::GetYArrayBoxPointData{}, D::GetYArrayBoxBoolData{}, D::GetYArrayBoxIntData{},
               D::GetYArrayBoxAngleData{}, D::ClearYArrayBoxes{}, D::GetYArrayNumBoxes{});
    AddBoxRows(rows, D::SetSubBoxStrData{}, D::SetSubBoxFltData{}, D::SetSubBoxPointData{}, D::SetSubBoxBoolData{},
               D::SetSubBoxIntData{}, D::SetSubBoxAngleData{}, D::GetSubBoxStrData{}, D::GetSubBoxFltData{},
               D::GetSubBoxPointData{}, D::GetSubBoxBoolData{}, D::GetSubBoxIntData{}, D::GetSubBoxAngleData{},
               D::ClearSubBoxes{}, D::GetSubNumBoxes{});
    return rows;
}

// ---- The gateway agent.

// Deletes by (engine, filter ID) that announce [b_filterID, (zone or group
// ID,) filterType, engine, originator, msgID].
template <class Operation>
Row DeleteGwy(const Operation& operation, FilterStore filters, const OcaString KorvellDSPFilter::*id)
{
    return On(operation, [=](Call& call, OcaInt32 engine, const OcaString& key, const OcaString& originator) {
        Store::Filter taken;
        // The crossover store keys by side, so the sent text is mapped like its create; other
        // stores use the filter ID as sent.
        const std::string filterKey((&Store::crossover == filters) ? Side(key) : key.GetString());
        if (!(call.store.*filters).Take(Store::FilterKey(filterKey, engine), taken))
        {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        const KorvellDSPFilter& r(taken.record);
        // A null field pointer announces one item fewer: there is no zone or group ID between the
        // type and the engine.
        if (nullptr != id)
        {
            call.Notify(SimOperation<Operation>::ANNOUNCES,
                        std::make_tuple(r.b_filterID, r.*id, r.filterType, engine, originator, r.msgID));
        }
        else
        {
            call.Notify(SimOperation<Operation>::ANNOUNCES, std::make_tuple(r.b_filterID, r.filterType, engine, originator, r.msgID));
        }
        return OCASTATUS_OK;
    });
}

template <class Operation>
Row CreateGwy(const Operation& operation, FilterStore filters)
{
    // Keyed by filter ID and the record's channel, which the gateway getters and deletes read as
    // the engine.
    return On(operation, [=](Call& call, const KorvellDSPFilter& record, const OcaString& originator) {
        (call.store.*filters).Put(Store::FilterKey(record.filterID.GetString(), record.channel),
                                  Store::Filter{record, false});
        call.NotifyFilter(SimOperation<Operation>::ANNOUNCES, originator, record);
        return OCASTATUS_OK;
    });
}

template <class Operation>
Row ListGwy(const Operation& operation, FilterStore filters)
{
    return On(operation, [=](Call& call, OcaInt32 engine, StringList& ids) {
        // The engine sent is matched against each kept record's channel.
        ids = IdsOf((call.store.*filters).Select([&](const KorvellDSPFilter& r) { return r.channel == engine; }));
        return OCASTATUS_OK;
    });
}

// The live strip EQ a zone filter of the server create sets.
void SetStripEq(Call& call, const KorvellDSPFilter& record, OcaInt32 engine, OcaInt32 filterID)
{
    // The object number ORs a fixed high part, the engine's low 8 bits in bits 16 to 23, a fixed
    // middle part and the filter ID's low 8 bits; engine 3 and filter ID 5 give 0x18030405.
    const OcaONo eq(0x18000000u | ((static_cast<OcaUint32>(engine) & 0xFFu) << 16) | 0x0400u |
                    (static_cast<OcaUint32>(filterID) & 0xFFu));
    // Filter types 2, 3 and 4 map to shapes 7, 3 and 2; any other type gives 6.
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
    const auto write([&](OcaUint16 property, const auto& value) {
        // Each write is keyed by (object, level 4, property) and holds the value encoded alone.
        writes.emplace_back(std::make_tuple(eq, OcaUint16(4), property), SimCodec::EncodeValues(std::tie(value)));
    });
    write(1, record.freq);
    write(2, shape);
    write(3, record.q);
    // A bypassed filter writes gain 0 rather than its kept gain.
    write(4, (0 != record.byPass) ? 0.0F : record.gain);
}

// Groups per zone: one list each, in order of first addition.
void Relate(Call& call, const OcaString& zone, const OcaString& group, bool add)
{
    // operator[] makes an empty list for an unknown zone, so un-relating from one leaves an empty
    // entry.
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
    std::vector<Row> rows{
        On(G::RemoveGwyZone{},
           [](Call& call, const OcaString& zone) {
               // Removing an unknown zone is not an error.
               call.store.zoneGroups.erase(zone);
               return OCASTATUS_OK;
           }),
        On(G::DeleteGwyGroup{},
           [](Call& call, const OcaString& group) {
               for (auto& zone : call.store.zoneGroups)
               {
                   // Removes the group from every zone's list.
                   zone.second.erase(std::remove(zone.second.begin(), zone.second.end(), group), zone.second.end());
               }
               return OCASTATUS_OK;
           }),
        On(G::RelateGwyGroup{},
           [](Call& call, const OcaString& zone, const OcaString& group, const OcaString& originator) {
               // The relation is recorded before the announcement; relating twice still announces
               // twice.
               Relate(call, zone, group, true);
               call.Announce<G::RelateGwyGroup>( std::make_tuple(zone, group, originator));
               return OCASTATUS_OK;
           }),
        On(G::UnRelateGwyGroup{},
           [](Call& call, const OcaString& zone, const OcaString& group, const OcaString& originator) {
               Relate(call, zone, group, false);
               call.Announce<G::UnRelateGwyGroup>( std::make_tuple(zone, group, originator));
               return OCASTATUS_OK;
           }),
        On(G::ClearGwyZoneGroupData{},
           [](Call& call) {
               // Clears relations only; filters and values stay.
               call.store.zoneGroups.clear();
               return OCASTATUS_OK;
           }),
        On(G::GetGwyGroupList{},
           [](Call& call, const OcaString& zone, StringList& list) {
               // An unknown zone answers an empty list.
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
        On(G::GetGwyMacAddress{},
           [](Call& call, const OcaString&, OcaString& address) {
               // The text input is not used; every call answers the address given at construction.
               address = OcaString(call.store.macAddress);
               return OCASTATUS_OK;
           }),
        // Filters.
        CreateGwy(G::CreateGwyZoneIIR{}, &Store::zone),
        CreateGwy(G::CreateGwyGroupIIR{}, &Store::group),
        CreateGwy(G::CreateGwyDMIIR{}, &Store::dm),
        On(G::CreateGwyCOIIR{},
           [](Call& call, const KorvellDSPFilter& record, const OcaString& coType, const OcaString& originator) {
               // Keyed by side and channel, so at most one low-pass and one high-pass filter are
               // kept per channel.
               call.store.crossover.Put(Store::FilterKey(Side(coType), record.channel), Store::Filter{record, false});
               call.NotifyFilter(SimOperation<G::CreateGwyCOIIR>::ANNOUNCES, originator, record);
               return OCASTATUS_OK;
           }),
        On(G::CreateGwyZoneIIRSvr{},
           [](Call& call, const KorvellDSPFilter& record, const IntList& filterIDs, const IntList& engines,
              const OcaString& originator) {
               // Only as many filters as the shorter list has items; IDs [1, 2] with engines [0,
               // 1, 5] make filter "1" on engine 0 and "2" on engine 1.
               const OcaUint16 count(std::min(filterIDs.GetCount(), engines.GetCount()));
               for (OcaUint16 k(0); k < count; ++k)
               {
                   KorvellDSPFilter copy(record);
                   // The copy's filter ID becomes the decimal text of the ID, which is how the
                   // gateway getters and deletes then find it.
                   copy.filterID = OcaString(std::to_string(filterIDs.GetItem(k)));
                   copy.channel = engines.GetItem(k);
                   call.store.zone.Put(Store::FilterKey(copy.filterID.GetString(), copy.channel),
                                       Store::Filter{copy, false});
                   // Each copy queues its four strip EQ writes and one announcement, so a call
                   // with n pairs gives 4n writes and n events.
                   SetStripEq(call, copy, copy.channel, filterIDs.GetItem(k));
                   call.NotifyFilter(SimOperation<G::CreateGwyZoneIIRSvr>::ANNOUNCES, originator, copy);
               }
               return OCASTATUS_OK;
           }),
        GetFilter(G::GetGwyZoneIIR{}, &Store::zone, &RecordShape),
        GetFilter(G::GetGwyGroupIIR{}, &Store::group, &RecordShape), GetFilter(G::GetGwyDMIIR{}, &Store::dm, &RecordShape),
        GetFilter(G::GetGwyCOIIR{}, &Store::crossover, &RecordShape, true),
        DeleteGwy(G::DeleteGwyZoneFilter{}, &Store::zone, &KorvellDSPFilter::zoneID),
        DeleteGwy(G::DeleteGwyGroupFilter{}, &Store::group, &KorvellDSPFilter::groupID),
        DeleteGwy(G::DeleteGwyDMFilter{}, &Store::dm, nullptr),
        DeleteGwy(G::DeleteGwyCOIIR{}, &Store::crossover, nullptr),
        ListGwy(G::GetGwyZnIIRIDList{}, &Store::zone), ListGwy(G::GetGwyGrpIIRIDList{}, &Store::group),
        ListGwy(G::GetGwyDmIIRIDList{}, &Store::dm),
        On(G::GetGwyGroupFilters{},
           [](Call& call, OcaInt32 engine, const OcaString& group, StringList& ids) {
               // Both the engine and the group ID must match.
               ids = IdsOf(call.store.group.Select(
                   [&](const KorvellDSPFilter& r) { return (r.channel == engine) && (r.groupID == group); }));
               return OCASTATUS_OK;
           }),
        ClearAll(G::ClearAllGwyFilters{}, {&Store::zone, &Store::group, &Store::dm, &Store::crossover}),
        ClearWhere(G::ClearGwyZoneFilters{}, &Store::zone, &KorvellDSPFilter::zoneID),
        ClearWhere(G::ClearGwyGroupFilters{}, &Store::group, &KorvellDSPFilter::groupID),
        Nothing(G::BeginGwyDataExport{}), Nothing(G::EndGwyDataExport{}), Nothing(G::BeginGwyDataImport{}),
        Nothing(G::EndGwyDataImport{})};
    // The zone ID and the levels, each kept under its first input.
    AddKept<1>(rows, G::SetGwyZoneID{}, G::GetGwyZoneID{}, G::SetGwyDMGain{}, G::GetGwyDMGain{}, G::SetGwyDMDelay{},
               G::GetGwyDMDelay{}, G::SetGwyZoneGain{}, G::GetGwyZoneGain{}, G::SetGwyGroupGain{},
               G::GetGwyGroupGain{}, G::SetGwyZoneDelay{}, G::GetGwyZoneDelay{}, G::SetGwyGroupDelay{},
               G::GetGwyGroupDelay{}, G::SetGwyZoneMuted{}, G::GetGwyZoneMuted{}, G::SetGwyGroupMuted{},
               G::GetGwyGroupMuted{}, G::SetGwyDspMuted{});
    // The zone ID and levels all key by their first input, as zone or group ID.
    return rows;
}

// The rows of a kind, by method index (built once).
const std::map<OcaUint16, Row>& Rows(SimMetadataAgent::Kind kind)
{
    // Converts a row list to a map by index; emplace keeps the first row when two rows share an
    // index.
    static const auto index([](std::vector<Row> rows) {
        std::map<OcaUint16, Row> byIndex;
        for (Row& row : rows)
        {
            byIndex.emplace(row.index, std::move(row));
        }
        return byIndex;
    });
    // Function-local statics are built on the first call and shared by every agent of the kind.
    static const std::map<OcaUint16, Row> endpoint(index(EndpointRows()));
    static const std::map<OcaUint16, Row> gateway(index(GatewayRows()));
    // Any kind other than gateway gets the endpoint rows.
    return (SimMetadataAgent::Kind::GATEWAY == kind) ? gateway : endpoint;
}
} // namespace

// The store is per instance, so two agents never share kept values or filters.
SimMetadataAgent::SimMetadataAgent(Kind kind, const std::string& macAddress)
    : m_kind(kind)
    , m_store(std::make_unique<Store>())
{
    m_store->macAddress = macAddress;
}

SimMetadataAgent::~SimMetadataAgent() = default;

bool SimMetadataAgent::Execute(OcaUint16 methodLevel, OcaUint16 methodIndex, OcaUint8 parameterCount,
                               const SimBytes& parameters, SimAgentAnswer& answer)
{
    // Only level 3 is handled; other levels return false so the caller can answer them.
    if (3 != methodLevel)
    {
        return false;
    }
    const std::map<OcaUint16, Row>& rows(Rows(m_kind));
    auto it(rows.find(methodIndex));
    // An index with no row returns false, leaving the answer untouched.
    if (rows.end() == it)
    {
        return false;
    }
    // Reset before running so nothing from a previous call reaches this answer.
    answer = SimAgentAnswer();
    Call call{*m_store, answer};
    it->second.run(call, parameterCount, parameters);
    // True means the call was handled, even when the row set an error status.
    return true;
}

/*
 * Sends KorvellMetadataProxy's event handler property-changed notifications built the way a device
 * sends them, and records which callback each one reaches. RecordingHandler overrides every
 * callback to append one text line. Notification writes the context and an
 * OcaPropertyChangedEventData payload into message parameters, Reshaped cuts or pads those bytes,
 * and the fixture's Send passes them to OnPropertyChangedEvent. The tests map each level 3 index
 * to its callback and level 2 to the label and owner callbacks. Unknown indexes and malformed
 * payloads must give OCASTATUS_PARAMETER_ERROR with no callback. The callbacks' vtable order is
 * checked on GCC x86-64, and one notification is followed through OnEvent.
 */
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "korvell/KorvellFilterTypes.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "support/ControlObjectHarness.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

namespace
{
typedef KorvellMetadataProxy::StringList StringList;
typedef KorvellMetadataProxy::FilterMap FilterMap;
typedef KorvellMetadataProxy::EventHandler Handler;

// The emitter ONo of every notification; to_string prints it as 2147483648 in the recorded lines.
const OcaONo gs_metadataONo(0x80000000);

// Renders a list as [a,b], with no space after a comma, the form the expected lines use.
std::string Text(const StringList& list)
{
    std::string text;
    for (OcaUint16 i = 0; i < list.GetCount(); ++i)
    {
        text += (i == 0 ? "" : ",") + list.GetItem(i).GetString();
    }
    return "[" + text + "]";
}

// Renders a filter map as {key=freq} in iteration order, with freq cut to an int; a filter at
// 100.0F prints as 100.
std::string Text(const FilterMap& map)
{
    std::string text;
    for (FilterMap::Iterator it = map.Begin(); it != map.End(); ++it)
    {
        text += (text.empty() ? "" : ",") + it.GetKey().GetString() + "=" +
                std::to_string(static_cast<int>(it.GetValue().freq));
    }
    return "{" + text + "}";
}

// One line per callback: "Name session context-hex emitter value change".
#define RECORD_CALLBACK(Name, Argument)                                                                       \
    void Name(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, Argument value,               \
              OcaPropertyChangeType changeType) override                                                       \
    {                                                                                                          \
        Record(#Name, sessionID, context, emitterONo, Text(value), changeType);                                \
    }

// Records each callback as a line in m_calls instead of acting on it. All the handler's callbacks
// are overridden, so a wrong dispatch shows up as the wrong name.
class RecordingHandler : public Handler
{
public:
    RecordingHandler() : Handler(0x5100, false, OcaString("Metadata handler")) {}

    void OnLabelChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const OcaString& label,
                        OcaPropertyChangeType changeType) override
    {
        Record("OnLabelChanged", sessionID, context, emitterONo, label.GetString(), changeType);
    }
    void OnOwnerChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaONo owner,
                        OcaPropertyChangeType changeType) override
    {
        Record("OnOwnerChanged", sessionID, context, emitterONo, std::to_string(owner), changeType);
    }

    // Each argument type must match the base declaration exactly, by value or by const reference
    // as declared, or override fails to compile.
    RECORD_CALLBACK(OnGwyGrpMuteSet, const StringList&)
    RECORD_CALLBACK(OnGwyZnMuteSet, const StringList&)
    RECORD_CALLBACK(OnGwyGrpDlySet, const StringList&)
    RECORD_CALLBACK(OnGwyZnDlySet, const StringList&)
    RECORD_CALLBACK(OnGwyDmDlySet, const StringList&)
    RECORD_CALLBACK(OnGwyDmGainSet, const StringList&)
    RECORD_CALLBACK(OnGwyDspMuteSet, const StringList&)
    RECORD_CALLBACK(OnGwyZnGainSet, const StringList&)
    RECORD_CALLBACK(OnGrpDlySet, const StringList&)
    RECORD_CALLBACK(OnZnDlySet, const StringList&)
    RECORD_CALLBACK(OnEpDlySet, const StringList&)
    RECORD_CALLBACK(OnGrpGainSet, const StringList&)
    RECORD_CALLBACK(OnZnGainSet, const StringList&)
    RECORD_CALLBACK(OnEpGainSet, const StringList&)
    RECORD_CALLBACK(OnGrpMuteSet, const StringList&)
    RECORD_CALLBACK(OnZnMuteSet, const StringList&)
    RECORD_CALLBACK(OnEpMuteSet, const StringList&)
    RECORD_CALLBACK(OnGwyGrpGainSet, const StringList&)
    RECORD_CALLBACK(OnGwyGroupAssigned, const StringList&)
    RECORD_CALLBACK(OnGwyGroupUnAssigned, const StringList&)
    RECORD_CALLBACK(OnGwyZoneIIR, FilterMap)
    RECORD_CALLBACK(OnGwyGroupIIR, FilterMap)
    RECORD_CALLBACK(OnGwyDMIIR, FilterMap)
    RECORD_CALLBACK(OnGwyCOIIR, FilterMap)
    RECORD_CALLBACK(OnGwyZoneIdSet, const StringList&)
    RECORD_CALLBACK(OnZoneIdSet, StringList)
    RECORD_CALLBACK(OnCOFIR, FilterMap)
    RECORD_CALLBACK(OnCOIIR, FilterMap)
    RECORD_CALLBACK(OnEPFIR, FilterMap)
    RECORD_CALLBACK(OnEPIIR, FilterMap)
    RECORD_CALLBACK(OnZoneFIR, FilterMap)
    RECORD_CALLBACK(OnZoneIIR, FilterMap)
    RECORD_CALLBACK(OnGroupFIR, FilterMap)
    RECORD_CALLBACK(OnGroupIIR, FilterMap)
    RECORD_CALLBACK(OnGwyZoneIIRDeleted, StringList)
    RECORD_CALLBACK(OnGwyGroupIIRDeleted, StringList)
    RECORD_CALLBACK(OnGwyDmIIRDeleted, StringList)
    RECORD_CALLBACK(OnGwyCODeleted, StringList)
    RECORD_CALLBACK(OnZoneFilterDeleted, const StringList&)
    RECORD_CALLBACK(OnGroupFilterDeleted, const StringList&)
    RECORD_CALLBACK(OnEpFilterDeleted, const StringList&)
    RECORD_CALLBACK(OnGroupAssigned, const StringList&)
    RECORD_CALLBACK(OnGroupUnAssigned, const StringList&)
    RECORD_CALLBACK(OnActiveFilterIdxSet, const StringList&)

    std::vector<std::string> m_calls;

private:
    // Joins the name, session, context hex, emitter, value and the change type as an int, with
    // single spaces. An empty context adds nothing, so two spaces appear in a row.
    void Record(const char* name, OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                const std::string& value, OcaPropertyChangeType changeType)
    {
        m_calls.push_back(std::string(name) + " " + std::to_string(sessionID) + " " +
                          ToHex(context.GetData(), context.GetDataSize()) + " " + std::to_string(emitterONo) + " " +
                          value + " " + std::to_string(static_cast<int>(changeType)));
    }
};

// Copies the hex bytes into an OcaBlob, sized by a 16-bit count, to serve as notification context.
OcaBlob ContextBlob(const std::string& hex)
{
    const std::vector<OcaUint8> bytes(HexBytes(hex));
    return OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data());
}

StringList ListOf(std::initializer_list<const char*> items)
{
    StringList list;
    for (const char* item : items)
    {
        list.Add(OcaString(item));
    }
    return list;
}

// Builds IIR_PEQ filters keyed by their own ID, each with the given frequency, byPass 0 and
// channel 1.
FilterMap FiltersOf(std::initializer_list<std::pair<const char*, float>> items)
{
    FilterMap map;
    for (const auto& item : items)
    {
        KorvellDSPFilter filter(OcaString(item.first), IIR_PEQ, item.second, 0, 1);
        map.Add(OcaMapItem<OcaString, KorvellDSPFilter>(OcaString(item.first), filter));
    }
    return map;
}

// The parameters of a property-changed notification as a device sends
// them: the context, then the payload (event, property ID, value, change
// type).
template <typename Value>
std::unique_ptr<OcaMessageParameters> Notification(const OcaBlob& context, OcaUint16 level, OcaUint16 index,
                                                   const Value& value,
                                                   OcaPropertyChangeType changeType = OCAPROPERTYCHANGETYPE_CURRENT_CHANGED)
{
    // Writes two parameters, the context blob and then the payload, whose emitter is always
    // gs_metadataONo. The default change type is recorded as 1.
    const Ocp1Writer writer;
    std::unique_ptr<OcaMessageParameters> parameters(std::make_unique<OcaMessageParameters>(4096));
    const OcaPropertyChangedEventData<Value> payload(gs_metadataONo, OcaPropertyID(level, index), value, changeType);
    EXPECT_TRUE(parameters->WriteParameters(std::tie(context, payload), writer));
    return parameters;
}

// The same notification with its parameter count and bytes replaced.
std::unique_ptr<OcaMessageParameters> Reshaped(const OcaMessageParameters& source, OcaUint8 count,
                                               std::size_t keepBytes, const std::string& appendHex = "")
{
    // Keeps the first keepBytes of the source parameters, appends appendHex and sets count on its
    // own, so the count and the bytes can disagree. keepBytes must not exceed the source's
    // parameter size.
    std::vector<OcaUint8> bytes(source.GetParameters(), source.GetParameters() + keepBytes);
    const std::vector<OcaUint8> extra(HexBytes(appendHex));
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    std::unique_ptr<OcaMessageParameters> parameters(std::make_unique<OcaMessageParameters>(4096));
    EXPECT_TRUE(parameters->SetParameters(count, bytes.data(), static_cast<OcaUint32>(bytes.size())));
    return parameters;
}

class KorvellMetadataEventHandlerTest : public ::testing::Test
{
protected:
    // Frees the root block and the device manager after every test, so the next test starts
    // without them.
    void TearDown() override
    {
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    // Defaults to an empty context and session 7, which is why most expected lines start with 7
    // and two spaces.
    OcaStatus Send(OcaUint16 level, OcaUint16 index, const OcaMessageParameters& parameters,
                   const OcaBlob& context = OcaBlob(), OcaSessionID sessionID = 7)
    {
        return m_handler.OnPropertyChangedEvent(sessionID, context, gs_metadataONo, OcaPropertyID(level, index),
                                                m_reader, m_writer, parameters);
    }

    // Declared before m_handler, so the host interface exists while the handler is built and is
    // destroyed after it.
    ScopedHostInterface m_host;
    RecordingHandler m_handler;
    const Ocp1Reader m_reader;
    const Ocp1Writer m_writer;
};
} // namespace

TEST_F(KorvellMetadataEventHandlerTest, EveryPropertyIndexCallsItsOwnCallback)
{
    struct Case
    {
        OcaUint16 index;
        const char* callback;
        bool filters;
    };
    // Level 3 indexes 1 to 24 and 1001 to 1020, 44 in all. filters marks the indexes whose payload
    // is a filter map rather than a string list.
    const Case cases[] = {
        {1, "OnGroupAssigned", false},        {2, "OnGroupUnAssigned", false},
        {3, "OnZoneIIR", true},               {4, "OnZoneFIR", true},
        {5, "OnGroupIIR", true},              {6, "OnGroupFIR", true},
        {7, "OnEPIIR", true},                 {8, "OnEPFIR", true},
        {9, "OnCOIIR", true},                 {10, "OnCOFIR", true},
        {11, "OnZoneFilterDeleted", false},   {12, "OnGroupFilterDeleted", false},
        {13, "OnEpFilterDeleted", false},     {14, "OnZoneIdSet", false},
        {15, "OnGrpGainSet", false},          {16, "OnZnGainSet", false},
        {17, "OnEpGainSet", false},           {18, "OnGrpDlySet", false},
        {19, "OnZnDlySet", false},            {20, "OnEpDlySet", false},
        {21, "OnGrpMuteSet", false},          {22, "OnZnMuteSet", false},
        {23, "OnEpMuteSet", false},           {24, "OnActiveFilterIdxSet", false},
        {1001, "OnGwyZoneIIR", true},         {1002, "OnGwyGroupIIR", true},
        {1003, "OnGwyDMIIR", true},           {1004, "OnGwyCOIIR", true},
        {1005, "OnGwyGroupIIRDeleted", false}, {1006, "OnGwyZoneIIRDeleted", false},
        {1007, "OnGwyDmIIRDeleted", false},   {1008, "OnGwyCODeleted", false},
        {1009, "OnGwyZoneIdSet", false},      {1010, "OnGwyGroupAssigned", false},
        {1011, "OnGwyGroupUnAssigned", false}, {1012, "OnGwyGrpGainSet", false},
        {1013, "OnGwyZnGainSet", false},      {1014, "OnGwyDmGainSet", false},
        {1015, "OnGwyGrpDlySet", false},      {1016, "OnGwyZnDlySet", false},
        {1017, "OnGwyDmDlySet", false},       {1018, "OnGwyGrpMuteSet", false},
        {1019, "OnGwyZnMuteSet", false},      {1020, "OnGwyDspMuteSet", false},
    };
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), 44u);
    const OcaBlob context(ContextBlob("00 09"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.callback);
        // Cleared for each case, so every case must produce exactly one line.
        m_handler.m_calls.clear();
        const std::string index(std::to_string(c.index));
        // The index itself becomes the second filter's frequency or the second list item. A
        // callback fed another case's payload would show a different number.
        const std::unique_ptr<OcaMessageParameters> parameters(
            c.filters ? Notification(context, 3, c.index, FiltersOf({{"1", 100.0F}, {"2", c.index}}),
                                     OCAPROPERTYCHANGETYPE_ITEM_CHANGED)
                      : Notification(context, 3, c.index, ListOf({"Zone A", index.c_str()}),
                                     OCAPROPERTYCHANGETYPE_ITEM_CHANGED));
        EXPECT_EQ(Send(3, c.index, *parameters, context, 12), OCASTATUS_OK);
        const std::string value(c.filters ? "{1=100,2=" + index + "}" : "[Zone A," + index + "]");
        // Session 12 and context 00 09 pass through unchanged, and item-changed is recorded as 5.
        const std::vector<std::string> expected = {std::string(c.callback) + " 12 00 09 2147483648 " + value + " 5"};
        EXPECT_EQ(m_handler.m_calls, expected);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// The callbacks' virtual slots: follow the agent handler's label and owner
// callbacks, one after the other, in declaration order. On this ABI a
// pointer to a virtual member function holds its vtable offset plus one.
template <typename Pointer>
std::ptrdiff_t SlotOf(Pointer pointer)
{
    struct Representation
    {
        std::ptrdiff_t pointerOrOffset;
        std::ptrdiff_t adjustment;
    };
    // Pointers to member functions are two words here: the function pointer or vtable offset, then
    // the this-adjustment.
    static_assert(sizeof(Pointer) == sizeof(Representation), "two-word member pointers");
    Representation representation;
    std::memcpy(&representation, &pointer, sizeof(representation));
    // The value must be one more than a multiple of the pointer size; any other remainder means
    // the member is not a virtual function under this layout.
    EXPECT_EQ(representation.pointerOrOffset % static_cast<std::ptrdiff_t>(sizeof(void*)), 1);
    // For example, with 8-byte pointers a stored value of 17 is vtable offset 16, which is slot 2.
    return (representation.pointerOrOffset - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(KorvellMetadataEventHandlerSlots, CallbacksFollowLabelAndOwnerInDeclarationOrder)
{
    // Listed in Handler's declaration order: the label and owner callbacks first, then the 44
    // metadata callbacks.
    const std::ptrdiff_t slots[] = {
        SlotOf(&Handler::OnLabelChanged),       SlotOf(&Handler::OnOwnerChanged),
        SlotOf(&Handler::OnGwyGrpMuteSet),      SlotOf(&Handler::OnGwyZnMuteSet),
        SlotOf(&Handler::OnGwyGrpDlySet),       SlotOf(&Handler::OnGwyZnDlySet),
        SlotOf(&Handler::OnGwyDmDlySet),        SlotOf(&Handler::OnGwyDmGainSet),
        SlotOf(&Handler::OnGwyDspMuteSet),      SlotOf(&Handler::OnGwyZnGainSet),
        SlotOf(&Handler::OnGrpDlySet),          SlotOf(&Handler::OnZnDlySet),
        SlotOf(&Handler::OnEpDlySet),           SlotOf(&Handler::OnGrpGainSet),
        SlotOf(&Handler::OnZnGainSet),          SlotOf(&Handler::OnEpGainSet),
        SlotOf(&Handler::OnGrpMuteSet),         SlotOf(&Handler::OnZnMuteSet),
        SlotOf(&Handler::OnEpMuteSet),          SlotOf(&Handler::OnGwyGrpGainSet),
        SlotOf(&Handler::OnGwyGroupAssigned),   SlotOf(&Handler::OnGwyGroupUnAssigned),
        SlotOf(&Handler::OnGwyZoneIIR),         SlotOf(&Handler::OnGwyGroupIIR),
        SlotOf(&Handler::OnGwyDMIIR),           SlotOf(&Handler::OnGwyCOIIR),
        SlotOf(&Handler::OnGwyZoneIdSet),       SlotOf(&Handler::OnZoneIdSet),
        SlotOf(&Handler::OnCOFIR),              SlotOf(&Handler::OnCOIIR),
        SlotOf(&Handler::OnEPFIR),              SlotOf(&Handler::OnEPIIR),
        SlotOf(&Handler::OnZoneFIR),            SlotOf(&Handler::OnZoneIIR),
        SlotOf(&Handler::OnGroupFIR),           SlotOf(&Handler::OnGroupIIR),
        SlotOf(&Handler::OnGwyZoneIIRDeleted),  SlotOf(&Handler::OnGwyGroupIIRDeleted),
        SlotOf(&Handler::OnGwyDmIIRDeleted),    SlotOf(&Handler::OnGwyCODeleted),
        SlotOf(&Handler::OnZoneFilterDeleted),  SlotOf(&Handler::OnGroupFilterDeleted),
        SlotOf(&Handler::OnEpFilterDeleted),    SlotOf(&Handler::OnGroupAssigned),
        SlotOf(&Handler::OnGroupUnAssigned),    SlotOf(&Handler::OnActiveFilterIdxSet),
    };
    // 44 metadata callbacks plus the label and owner callbacks.
    ASSERT_EQ(sizeof(slots) / sizeof(slots[0]), 46u);
    // The property-changed decoder sits right before the agent callbacks.
    EXPECT_EQ(SlotOf(&Handler::OnPropertyChangedEvent) + 1, slots[0]);
    // Each entry must sit one slot after the one before it, so inserting, removing or reordering
    // virtual functions among them fails here.
    for (std::size_t i = 1; i < sizeof(slots) / sizeof(slots[0]); ++i)
    {
        EXPECT_EQ(slots[i], slots[0] + static_cast<std::ptrdiff_t>(i)) << "callback " << i;
    }
}
#endif

TEST_F(KorvellMetadataEventHandlerTest, IndexesOutsideTheTablesCallNothing)
{
    const StringList values(ListOf({"Zone A"}));
    // 0, 25, 1000 and 1021 lie just outside the two index ranges; 0xFFFF is the top of the 16-bit
    // range.
    for (OcaUint16 index : {0, 25, 1000, 1021, 0xFFFF})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Send(3, index, *Notification(OcaBlob(), 3, index, values)), OCASTATUS_PARAMETER_ERROR);
    }
    // A level that neither this class nor its bases decode.
    EXPECT_EQ(Send(4, 14, *Notification(OcaBlob(), 4, 14, values)), OCASTATUS_PARAMETER_ERROR);
    EXPECT_TRUE(m_handler.m_calls.empty());
}

TEST_F(KorvellMetadataEventHandlerTest, AgentPropertiesGoToTheAgentHandler)
{
    const OcaBlob context(ContextBlob("01 02"));
    // Level 2 indexes 1 and 2 reach the label and owner callbacks with a text and an ONo; the
    // default change type is recorded as 1.
    EXPECT_EQ(Send(2, 1, *Notification(context, 2, 1, OcaString("Metadata")), context), OCASTATUS_OK);
    EXPECT_EQ(Send(2, 2, *Notification(context, 2, 2, static_cast<OcaONo>(100)), context), OCASTATUS_OK);
    const std::vector<std::string> expected = {"OnLabelChanged 7 01 02 2147483648 Metadata 1",
                                               "OnOwnerChanged 7 01 02 2147483648 100 1"};
    EXPECT_EQ(m_handler.m_calls, expected);
}

TEST_F(KorvellMetadataEventHandlerTest, ZoneIdentityOfEndpointAndGateway)
{
    // The list reaches the callback as sent, whatever its length: two items for the endpoint zone,
    // three for the gateway zone.
    EXPECT_EQ(Send(3, 14, *Notification(OcaBlob(), 3, 14, ListOf({"Zone A", "ctrl"}))), OCASTATUS_OK);
    EXPECT_EQ(Send(3, 1009, *Notification(OcaBlob(), 3, 1009, ListOf({"0", "Zone B", "ctrl"}))), OCASTATUS_OK);
    const std::vector<std::string> expected = {"OnZoneIdSet 7  2147483648 [Zone A,ctrl] 1",
                                               "OnGwyZoneIdSet 7  2147483648 [0,Zone B,ctrl] 1"};
    EXPECT_EQ(m_handler.m_calls, expected);
}

TEST_F(KorvellMetadataEventHandlerTest, AnEmptyFilterMapArrivesWithItsChangeType)
{
    // An empty map still decodes and reaches OnEPIIR, and item-deleted is recorded as 6.
    EXPECT_EQ(Send(3, 7, *Notification(OcaBlob(), 3, 7, FilterMap(), OCAPROPERTYCHANGETYPE_ITEM_DELETED)),
              OCASTATUS_OK);
    const std::vector<std::string> expected = {"OnEPIIR 7  2147483648 {} 6"};
    EXPECT_EQ(m_handler.m_calls, expected);
}

TEST_F(KorvellMetadataEventHandlerTest, PayloadsThatDoNotDecodeExactlyCallNothing)
{
    // A two-filter map at index 7 and a one-item list at index 14 are the bases that the cases
    // below cut or pad.
    const std::unique_ptr<OcaMessageParameters> filters(
        Notification(OcaBlob(), 3, 7, FiltersOf({{"1", 100.0F}, {"2", 200.0F}})));
    const std::unique_ptr<OcaMessageParameters> list(Notification(OcaBlob(), 3, 14, ListOf({"Zone A"})));
    const std::size_t filterBytes(filters->GetParameterSize());
    const std::size_t listBytes(list->GetParameterSize());
    // The first filter ends at: context (2), event (8), property ID (4), map
    // count (2), key (3), then the 56-byte filter with a 1-byte filter ID.
    const std::size_t firstFilterEnd(2 + 8 + 4 + 2 + 3 + 56 + 1);
    struct Case
    {
        const char* what;
        OcaUint16 index;
        std::unique_ptr<OcaMessageParameters> parameters;
    };
    // Each case breaks one rule. The parameter count must be 2, the change type must be the last
    // byte and in range, the value type must suit the index, and every count must be met.
    Case cases[] = {
        {"one parameter", 14, Reshaped(*list, 1, 2)},
        {"three parameters", 14, Reshaped(*list, 3, listBytes, "00 00")},
        {"a byte after the change type", 14, Reshaped(*list, 2, listBytes, "00")},
        {"no change type", 14, Reshaped(*list, 2, listBytes - 1)},
        {"change type out of range", 14, Reshaped(*list, 2, listBytes - 1, "07")},
        {"a list where a filter map belongs", 7, Notification(OcaBlob(), 3, 7, ListOf({"1"}))},
        {"a filter map where a list belongs", 14, Notification(OcaBlob(), 3, 14, FiltersOf({{"1", 1.0F}}))},
        {"a filter map that ends inside its second filter", 7, Reshaped(*filters, 2, firstFilterEnd + 10)},
        {"a filter map that promises more filters than follow", 7, Reshaped(*filters, 2, firstFilterEnd, "01")},
        {"an empty parameter block", 7, Reshaped(*filters, 0, 0)},
    };
    // 137 is 76, plus the second key (3), the second filter (57) and the one-byte change type. The
    // reshaped cases rely on this layout.
    ASSERT_EQ(filterBytes, firstFilterEnd + 3 + 56 + 1 + 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case checks only the status; the empty call log after the loop shows that none
        // reached a callback.
        EXPECT_EQ(Send(3, c.index, *c.parameters), OCASTATUS_PARAMETER_ERROR);
    }
    EXPECT_TRUE(m_handler.m_calls.empty());
}

TEST_F(KorvellMetadataEventHandlerTest, NotificationsArriveThroughOnEvent)
{
    // Per the test's name, CommandRunner delivers the encoded notification through the handler's
    // OnEvent; session 5 reaches the callback.
    CommandRunner runner;
    const OcaBlob context(ContextBlob("00 03"));
    EXPECT_EQ(runner.RunEncoded(m_handler, 5, 3, 1, *Notification(context, 3, 1012, ListOf({"G", "-3", "ctrl"}))),
              OCASTATUS_OK);
    const std::vector<std::string> expected = {"OnGwyGrpGainSet 5 00 03 2147483648 [G,-3,ctrl] 1"};
    EXPECT_EQ(m_handler.m_calls, expected);

    // A failure is reported by the base's one warning line.
    m_host.Sink().Clear();
    // Index 1021 fails to decode, yet RunEncoded still returns OCASTATUS_OK. The failure shows
    // only as a log line.
    EXPECT_EQ(runner.RunEncoded(m_handler, 5, 3, 1, *Notification(context, 3, 1021, ListOf({"G"}))), OCASTATUS_OK);
    std::vector<std::string> warnings;
    // Keeps only lines whose level is at or below OCA_LOG_LVL_WARNING, reduced to their message
    // text.
    for (const RecordingLogSink::Line& line : m_host.Sink().Lines())
    {
        if (line.level <= OCA_LOG_LVL_WARNING)
        {
            warnings.push_back(RecordingLogSink::MessageOf(line.text));
        }
    }
    const std::vector<std::string> expectedWarnings = {
        "Invalid event data (status = 6, remote ONo = 2147483648, session = 5)"};
    EXPECT_EQ(warnings, expectedWarnings);
    // The earlier line is still the only one, so the failing notification called nothing.
    EXPECT_EQ(m_handler.m_calls.size(), 1u);
}

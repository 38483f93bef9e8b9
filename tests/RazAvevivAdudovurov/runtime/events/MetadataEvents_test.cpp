/*
 * Drives the metadata event handlers directly, without simulated devices. Each handler receives a
 * context blob and a string list or filter map, resolves the device from the session in the
 * context, and makes at most one host callback, which CallbackRecorder records. SetUp takes the
 * application mutex, registers three device sessions, assigns only EP1 and registers the recorder.
 * TearDown unregisters the recorder, clears the registry and releases the mutex. Delivered turns
 * the recorded calls into texts and clears the record, so each check sees only the calls since the
 * previous one. Separate tests pin down lenient item parsing and filter-type display names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "ControllerTestSupport.h"
#include "dsp/FilterTypeTable.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/events/MetadataEvents.h"
#include "SimulatedDeviceBench.h"
#include "support/ScopedHostInterface.h"

using namespace MetadataEvents;

namespace
{
// The registry the handlers see: an assigned endpoint, an endpoint that is
// not assigned (on a session whose high byte is set) and a gateway.
const OcaSessionID EP1_SESSION = 2;
// 0x0180 is 1*256 + 128 = 384. Its set high byte shows that the session is read without sign.
const OcaSessionID EP2_SESSION = 0x0180;
const OcaSessionID GW1_SESSION = 3;

// The byte count is cast to OcaUint16 to form the blob's length.
OcaBlob Context(std::vector<OcaUint8> bytes)
{
    return OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data());
}

// These contexts resolve to session 2 (EP1), session 384 (EP2) and session 3 (GW1). UNKNOWN is
// 0x00 0x63, session 99, which has no registered device.
const OcaBlob EP1(Context({0x00, 0x02}));
const OcaBlob EP2(Context({0x01, 0x80}));
const OcaBlob GW1(Context({0x00, 0x03}));
const OcaBlob UNKNOWN(Context({0x00, 0x63}));

// Items keep their order, which the handlers rely on because they read by position.
StringList List(const std::vector<std::string>& items)
{
    StringList list;
    for (const std::string& item : items)
    {
        list.Add(OcaString(item));
    }
    return list;
}

// Every callback made since the last call, one "setter(arg, arg, ...)" per
// call; the record is cleared.
std::vector<std::string> Delivered()
{
    std::vector<std::string> texts;
    for (const CallbackRecorder::Call& call : CallbackRecorder::Calls())
    {
        // Arguments are joined with ", ". An empty argument leaves nothing between two separators,
        // as in "setGainCB(EP1, 0, 3, , -3.5, CtrlA)".
        std::string text(call.name + "(");
        for (std::size_t i(0); i < call.arguments.size(); ++i)
        {
            text += ((0 == i) ? "" : ", ") + call.arguments[i];
        }
        texts.push_back(text + ")");
    }
    // Clearing the record means the next call returns only newer callbacks.
    CallbackRecorder::Clear();
    return texts;
}

class MetadataEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bpt_cmd_mutex = OcfHostInterface::GetInstance().RetrieveMutex();
        ASSERT_NE(nullptr, bpt_cmd_mutex);
        RegisterDeviceSession("EP1", EP1_SESSION, "127.0.0.1");
        RegisterDeviceSession("EP2", EP2_SESSION, "127.0.0.1");
        RegisterDeviceSession("GW1", GW1_SESSION, "127.0.0.1");
        // Only EP1 is assigned. EP2 is registered but not assigned, so it is used to test the
        // assignment rule.
        static_cast<void>(assignedDevices.Add("EP1"));
        CallbackRecorder::Register();
        // Clearing after registering ensures each test starts with an empty record.
        CallbackRecorder::Clear();
    }

    void TearDown() override
    {
        CallbackRecorder::Unregister();
        CallbackRecorder::Clear();
        ClearSessionRegistry();
        OcfHostInterface::GetInstance().ReleaseMutex(bpt_cmd_mutex);
        bpt_cmd_mutex = nullptr;
    }

    ScopedHostInterface m_host;

    // A notification and the callbacks it must give (none when empty).
    struct ListCase
    {
        const char* what;
        std::function<void(const OcaBlob&, const StringList&)> handler;
        // This is a reference, so every case points at a namespace-scope blob or at a local that
        // outlives ExpectDeliveries.
        const OcaBlob& context;
        std::vector<std::string> items;
        std::vector<std::string> expected;
    };

    void ExpectDeliveries(const std::vector<ListCase>& cases)
    {
        for (const ListCase& c : cases)
        {
            // Each case runs the handler once and compares every callback it produced, and c.what
            // labels the failure.
            c.handler(c.context, List(c.items));
            EXPECT_EQ(c.expected, Delivered()) << c.what;
        }
    }
};

typedef std::vector<std::string> Calls;
// An empty expectation, meaning the notification must produce no callback.
const Calls NONE;

// The group-assignment handlers take no context.
template <void (*Handler)(const StringList&)>
void WithoutContext(const OcaBlob&, const StringList& values)
{
    // The context is dropped so that group-assignment handlers fit ListCase. The UNKNOWN context
    // given to them therefore has no effect.
    Handler(values);
}
} // namespace

// Leading whitespace and a sign are accepted, and digits are read up to the first non-digit, so
// "2.9" gives 2 and "  -7x" gives -7. No digits, as in "- 5" or "", gives 0, and "0x10" stops
// after its "0". Values past the OcaInt32 range saturate at its maximum or minimum.
TEST(MetadataEventItems, IntegersAreReadLeniently)
{
    const struct
    {
        const char* item;
        OcaInt32 value;
    } cases[] = {
        {"42", 42},
        {"  -7x", -7},
        {"+3", 3},
        {"\t\n5", 5},
        {"2.9", 2},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"2147483647", 2147483647},
        {"99999999999999999999", std::numeric_limits<OcaInt32>::max()},
        {"-2147483648", std::numeric_limits<OcaInt32>::min()},
        {"-99999999999999999999", std::numeric_limits<OcaInt32>::min()},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.value, ReadInteger(c.item)) << '"' << c.item << '"';
    }
}

// A decimal mantissa with an optional fraction and exponent is read. An exponent without digits is
// ignored, so "1e" and "1e+" give 1. A comma ends the number, so "1,5" gives 1. nan, inf and
// hexadecimal floats give 0. Overflow gives signed infinity, underflow gives 0, and a sixty-digit
// integer overflows the float range.
TEST(MetadataEventItems, RealsAreReadLenientlyAsDecimalTextWithoutLocale)
{
    const float infinity(std::numeric_limits<float>::infinity());
    const struct
    {
        const char* item;
        float value;
    } cases[] = {
        {"-3.5", -3.5F},
        {"0.0025", 0.0025F},
        {"2.5e3", 2500.0F},
        {"+1E-2", 0.01F},
        {" \t-1.25abc", -1.25F},
        {".5", 0.5F},
        {"5.", 5.0F},
        {"1e", 1.0F},
        {"1e+", 1.0F},
        {"1,5", 1.0F},
        {"abc", 0.0F},
        {"", 0.0F},
        {".", 0.0F},
        {"-", 0.0F},
        {"nan", 0.0F},
        {"inf", 0.0F},
        {"0x1p3", 0.0F},
        {"1e39", infinity},
        {"-1e39", -infinity},
        {"1e99999999999", infinity},
        {"1e-50", 0.0F},
        {"0.0000000000000000000000000000000000000000000000001", 0.0F},
        {"123456789012345678901234567890123456789012345678901234567890", infinity},
    };
    for (const auto& c : cases)
    {
        // Values are compared exactly, so each parse must round to the same float as its literal.
        EXPECT_EQ(c.value, ReadReal(c.item)) << '"' << c.item << '"';
    }
}

// Endpoint lists take an optional channel, then the value, then the originator; two items mean
// channel 0. Zone, group and engine lists need exactly three items. The level code is 3 for an
// endpoint, 1 for a zone, 2 for a group and 4 for an engine, and gateway zones and groups report
// channel -1. Endpoint delays are multiplied by 1000, so 0.0025 becomes 2.5, while gateway delays
// pass through as sent. A non-numeric value reads as 0.
TEST_F(MetadataEventsTest, LevelListsGiveOneLevelCallbackWithChannelLevelAndName)
{
    const std::vector<ListCase> cases = {
        {"endpoint input gain", &OnEpGainSet, EP1, {"-3.5", "CtrlA"}, {"setGainCB(EP1, 0, 3, , -3.5, CtrlA)"}},
        {"endpoint output gain", &OnEpGainSet, EP1, {"2", "-3.5", "CtrlA"}, {"setGainCB(EP1, 2, 3, , -3.5, CtrlA)"}},
        {"one item", &OnEpGainSet, EP1, {"-3.5"}, NONE},
        {"four items", &OnEpGainSet, EP1, {"1", "2", "-3.5", "CtrlA"}, NONE},
        {"no list", &OnEpGainSet, EP1, {}, NONE},
        {"not a number", &OnEpGainSet, EP1, {"abc", "CtrlA"}, {"setGainCB(EP1, 0, 3, , 0, CtrlA)"}},
        {"zone gain", &OnZnGainSet, EP1, {"Z1", "1.5", "X"}, {"setGainCB(EP1, 0, 1, Z1, 1.5, X)"}},
        {"group gain", &OnGrpGainSet, EP1, {"G1", "-1", "X"}, {"setGainCB(EP1, 0, 2, G1, -1, X)"}},
        {"zone gain of two items", &OnZnGainSet, EP1, {"1.5", "X"}, NONE},
        {"endpoint delay in ms", &OnEpDlySet, EP1, {"0.0025", "X"}, {"setDelayCB(EP1, 0, 3, , 2.5, X)"}},
        {"output delay", &OnEpDlySet, EP1, {"3", "0.001", "X"}, {"setDelayCB(EP1, 3, 3, , 1, X)"}},
        {"zone delay", &OnZnDlySet, EP1, {"Z1", "0.02", "X"}, {"setDelayCB(EP1, 0, 1, Z1, 20, X)"}},
        {"group delay", &OnGrpDlySet, EP1, {"G1", "0.01", "X"}, {"setDelayCB(EP1, 0, 2, G1, 10, X)"}},
        {"endpoint mute", &OnEpMuteSet, EP1, {"1", "X"}, {"setMuteCB(EP1, 0, 3, , 1, X)"}},
        {"output mute", &OnEpMuteSet, EP1, {"2", "2", "X"}, {"setMuteCB(EP1, 2, 3, , 2, X)"}},
        {"zone mute", &OnZnMuteSet, EP1, {"Z1", "1", "X"}, {"setMuteCB(EP1, 0, 1, Z1, 1, X)"}},
        {"group mute", &OnGrpMuteSet, EP1, {"G1", "2", "X"}, {"setMuteCB(EP1, 0, 2, G1, 2, X)"}},
        {"gateway zone gain", &OnGwyZnGainSet, GW1, {"Z1", "-6", "X"}, {"setGwyGainCB(GW1, -1, 1, Z1, -6, X)"}},
        {"gateway group gain", &OnGwyGrpGainSet, GW1, {"G1", "3", "X"}, {"setGwyGainCB(GW1, -1, 2, G1, 3, X)"}},
        {"engine gain", &OnGwyDmGainSet, GW1, {"5", "2", "X"}, {"setGwyGainCB(GW1, 5, 4, , 2, X)"}},
        {"engine gain of two items", &OnGwyDmGainSet, GW1, {"2", "X"}, NONE},
        {"gateway zone delay as sent", &OnGwyZnDlySet, GW1, {"Z1", "2.5", "X"},
         {"setGwyDlyCB(GW1, -1, 1, Z1, 2.5, X)"}},
        {"gateway group delay", &OnGwyGrpDlySet, GW1, {"G1", "4", "X"}, {"setGwyDlyCB(GW1, -1, 2, G1, 4, X)"}},
        {"engine delay", &OnGwyDmDlySet, GW1, {"5", "2.5", "X"}, {"setGwyDlyCB(GW1, 5, 4, , 2.5, X)"}},
        {"gateway zone mute", &OnGwyZnMuteSet, GW1, {"Z1", "1", "X"}, {"setGwyMuteCB(GW1, -1, 1, Z1, 1, X)"}},
        {"gateway group mute", &OnGwyGrpMuteSet, GW1, {"G1", "2", "X"}, {"setGwyMuteCB(GW1, -1, 2, G1, 2, X)"}},
        {"engine mute", &OnGwyDspMuteSet, GW1, {"15", "1", "X"}, {"setGwyMuteCB(GW1, 15, 4, , 1, X)"}},
    };
    ExpectDeliveries(cases);
}

// EP2 is registered but not assigned. Its gain, delay, zone ID, filter-deletion and active-index
// notifications give nothing, while its mutes are reported. The gateway is reported although it is
// not in the assigned list.
TEST_F(MetadataEventsTest, OnlyAssignedEndpointsHearOfGainDelayZoneAndFilterButAllOfMutes)
{
    const std::vector<ListCase> cases = {
        {"gain", &OnEpGainSet, EP2, {"-3.5", "X"}, NONE},
        {"zone gain", &OnZnGainSet, EP2, {"Z1", "-3.5", "X"}, NONE},
        {"group gain", &OnGrpGainSet, EP2, {"G1", "-3.5", "X"}, NONE},
        {"delay", &OnEpDlySet, EP2, {"0.1", "X"}, NONE},
        {"zone delay", &OnZnDlySet, EP2, {"Z1", "0.1", "X"}, NONE},
        {"group delay", &OnGrpDlySet, EP2, {"G1", "0.1", "X"}, NONE},
        {"zone ID", &OnZoneIdSet, EP2, {"Z1", "X"}, NONE},
        {"zone filter deleted", &OnZoneFilterDeleted, EP2, {"b1", "Z1", "1", "X"}, NONE},
        {"group filter deleted", &OnGroupFilterDeleted, EP2, {"b1", "G1", "1", "X"}, NONE},
        {"endpoint filter deleted", &OnEpFilterDeleted, EP2, {"b1", "1", "1", "X"}, NONE},
        {"active filter index", &OnActiveFilterIdxSet, EP2, {"3", "X"}, NONE},
        // Context 01 80 is session 384, whose mutes are reported.
        {"mute", &OnEpMuteSet, EP2, {"1", "X"}, {"setMuteCB(EP2, 0, 3, , 1, X)"}},
        {"zone mute", &OnZnMuteSet, EP2, {"Z1", "1", "X"}, {"setMuteCB(EP2, 0, 1, Z1, 1, X)"}},
        {"group mute", &OnGrpMuteSet, EP2, {"G1", "2", "X"}, {"setMuteCB(EP2, 0, 2, G1, 2, X)"}},
        // The gateway is not assigned; its notifications are reported.
        {"gateway zone ID", &OnGwyZoneIdSet, GW1, {"7", "Z1", "X"}, {"setGwyZoneIDsetCB(GW1, 7, Z1, X)"}},
    };
    ExpectDeliveries(cases);

    // Assigning the endpoint makes the next notification deliver.
    static_cast<void>(assignedDevices.Add("EP2"));
    OnEpGainSet(EP2, List({"-3.5", "X"}));
    EXPECT_EQ(Calls{"setGainCB(EP2, 0, 3, , -3.5, X)"}, Delivered());
}

// A context with one byte, with no bytes, or naming unregistered session 99 gives nothing. A
// three-byte context is read from its first two bytes only, 0x00 0x03, which is GW1.
TEST_F(MetadataEventsTest, TheDeviceIsTheSessionInTheContextAndMustBeRegistered)
{
    const OcaBlob oneByte(Context({0x00}));
    const OcaBlob longer(Context({0x00, 0x03, 0x7F}));
    const OcaBlob empty;
    const std::vector<ListCase> cases = {
        {"unknown session", &OnEpMuteSet, UNKNOWN, {"1", "X"}, NONE},
        {"unknown session, gateway", &OnGwyDspMuteSet, UNKNOWN, {"1", "1", "X"}, NONE},
        {"a context of one byte", &OnEpMuteSet, oneByte, {"1", "X"}, NONE},
        {"no context", &OnGwyDspMuteSet, empty, {"1", "1", "X"}, NONE},
        {"the first two bytes count", &OnGwyDspMuteSet, longer, {"1", "1", "X"},
         {"setGwyMuteCB(GW1, 1, 4, , 1, X)"}},
    };
    ExpectDeliveries(cases);

    // A device that has gone is no longer reported.
    UnregisterDeviceSession("GW1");
    OnGwyDspMuteSet(GW1, List({"1", "1", "X"}));
    EXPECT_EQ(NONE, Delivered());

    // Without the application mutex (the controller is not running) nothing
    // is looked up.
    IOcfMutex* const mutex(bpt_cmd_mutex);
    // Handlers look nothing up while the global mutex pointer is null. The real mutex is put back
    // before checking, so TearDown releases it.
    bpt_cmd_mutex = nullptr;
    OnEpMuteSet(EP1, List({"1", "X"}));
    bpt_cmd_mutex = mutex;
    EXPECT_EQ(NONE, Delivered());

    // An empty slot delivers nothing; the others are unaffected.
    setMuteCB(nullptr);
    OnEpMuteSet(EP1, List({"1", "X"}));
    OnEpGainSet(EP1, List({"1", "X"}));
    EXPECT_EQ(Calls{"setGainCB(EP1, 0, 3, , 1, X)"}, Delivered());
}

// A zone ID needs exactly two items and an engine zone ID needs three. Group assignments need
// exactly three items and report 1 for assigned and 2 for unassigned.
TEST_F(MetadataEventsTest, ZoneIdentityAndGroupAssignment)
{
    const std::vector<ListCase> cases = {
        {"zone ID", &OnZoneIdSet, EP1, {"Z1", "CtrlA"}, {"setZoneIDsetCB(EP1, Z1, CtrlA)"}},
        {"zone ID of three items", &OnZoneIdSet, EP1, {"Z1", "CtrlA", "more"}, NONE},
        {"engine zone ID", &OnGwyZoneIdSet, GW1, {"7", "Z1", "X"}, {"setGwyZoneIDsetCB(GW1, 7, Z1, X)"}},
        {"engine zone ID of two items", &OnGwyZoneIdSet, GW1, {"Z1", "X"}, NONE},
        // Group assignments name no device and need none registered.
        {"group assigned", &WithoutContext<&OnGroupAssigned>, UNKNOWN, {"Z1", "G1", "X"},
         {"setZoneGroupCB(1, Z1, G1, X)"}},
        {"group unassigned", &WithoutContext<&OnGroupUnAssigned>, UNKNOWN, {"Z1", "G1", "X"},
         {"setZoneGroupCB(2, Z1, G1, X)"}},
        {"gateway group assigned", &WithoutContext<&OnGwyGroupAssigned>, UNKNOWN, {"Z1", "G1", "X"},
         {"setZoneGroupCB(1, Z1, G1, X)"}},
        {"gateway group unassigned", &WithoutContext<&OnGwyGroupUnAssigned>, UNKNOWN, {"Z1", "G1", "X"},
         {"setZoneGroupCB(2, Z1, G1, X)"}},
        {"group assigned, two items", &WithoutContext<&OnGroupAssigned>, UNKNOWN, {"Z1", "G1"}, NONE},
        {"group assigned, four items", &WithoutContext<&OnGwyGroupUnAssigned>, UNKNOWN, {"Z1", "G1", "X", "Y"},
         NONE},
    };
    ExpectDeliveries(cases);

    // This controller's own change comes back like any other.
    OnGroupAssigned(List({"Z1", "G1", SimulatedDeviceBench::CONTROLLER_NAME}));
    EXPECT_EQ(Calls{"setZoneGroupCB(1, Z1, G1, Ctl)"}, Delivered());
}

// Filter-type codes become display names: 1 is IIR PEQ, 5 is FIR PEQ and 8 is Butterworth 2nd
// Order, while an unknown code such as 99 gives an empty name. The endpoint channel text passes
// through as sent, including its leading space. Gateway zone and group deletions need six items
// and gateway engine deletions need five, with the numbers passed as integers. The active index
// needs two items.
TEST_F(MetadataEventsTest, DeletionsAndTheActiveIndexPassTypeNamesAndNumbers)
{
    const std::vector<ListCase> cases = {
        {"zone filter", &OnZoneFilterDeleted, EP1, {"b3", "Z1", "1", "X"},
         {"setZoneFilterRemovedCB(EP1, b3, Z1, IIR PEQ, X)"}},
        {"group filter", &OnGroupFilterDeleted, EP1, {"b3", "G1", "5", "X"},
         {"setGroupFilterRemovedCB(EP1, b3, G1, FIR PEQ, X)"}},
        {"endpoint filter: the channel as sent", &OnEpFilterDeleted, EP1, {"b3", " 02", "8", "X"},
         {"setEpFilterRemovedCB(EP1, b3,  02, Butterworth 2nd Order, X)"}},
        {"endpoint filter, three items", &OnEpFilterDeleted, EP1, {"b3", "2", "8"}, NONE},
        {"gateway zone filter", &OnGwyZoneIIRDeleted, GW1, {"b1", "Z1", "3", "4", "X", "17"},
         {"setGwyZoneIirDeleteCB(GW1, b1, Z1, IIR High Shelf, 4, X, 17)"}},
        {"gateway zone filter, five items", &OnGwyZoneIIRDeleted, GW1, {"b1", "Z1", "3", "4", "X"}, NONE},
        {"gateway group filter", &OnGwyGroupIIRDeleted, GW1, {"b1", "G1", "4", "0", "X", "-1"},
         {"setGwyGroupIirDeleteCB(GW1, b1, G1, IIR Low Shelf, 0, X, -1)"}},
        {"gateway engine filter", &OnGwyDmIIRDeleted, GW1, {"b1", "2", "15", "X", "9"},
         {"setGwyDmIirDeleteCB(GW1, b1, IIR All Pass, 15, X, 9)"}},
        {"gateway engine filter, six items", &OnGwyDmIIRDeleted, GW1, {"b1", "2", "15", "X", "9", "0"}, NONE},
        {"gateway crossover, unknown code", &OnGwyCODeleted, GW1, {"b1", "99", "0", "X", "9"},
         {"setGwyCoDeleteCB(GW1, b1, , 0, X, 9)"}},
        {"active filter index", &OnActiveFilterIdxSet, EP1, {"3", "X"}, {"setZnActFilterIdxCB(EP1, 3, X)"}},
        {"active filter index, one item", &OnActiveFilterIdxSet, EP1, {"3"}, NONE},
    };
    ExpectDeliveries(cases);
}

namespace
{
// A record whose fields all differ, so that each argument shows where it
// came from.
KorvellDSPFilter Record(OcaInt32 filterType)
{
    // Every field holds a different value, so each callback argument can be traced back to its
    // source field.
    KorvellDSPFilter record;
    record.freq = 1000.0F;
    record.gain = -2.0F;
    record.q = 1.4F;
    record.q1 = 0.1F;
    record.q2 = 0.2F;
    record.w1 = 0.3F;
    record.w2 = 0.4F;
    record.firDelay = 0.5F;
    record.filterID = OcaString("3");
    record.b_filterID = OcaString("b3");
    record.zoneID = OcaString("Z1");
    record.groupID = OcaString("G1");
    record.filterType = filterType;
    record.byPass = 0;
    record.channel = 2;
    record.msgID = 42;
    return record;
}

// Builds one entry per originator, all holding the same record of the given type.
FilterMap Filters(const std::vector<std::string>& originators, OcaInt32 filterType = 1)
{
    FilterMap filters;
    for (const std::string& originator : originators)
    {
        filters.Add(OcaMapItem<OcaString, KorvellDSPFilter>(OcaString(originator), Record(filterType)));
    }
    return filters;
}
} // namespace

// A single entry gives one callback with that record's fields in callback order. The crossover IIR
// drops gain and q, the FIR handlers pass q1, q2, w1 and w2 instead of q, the endpoint and
// crossover handlers add channel 2, and the gateway handlers add msgID 42.
TEST_F(MetadataEventsTest, FilterRecordsGiveTheirFieldsInTheOrderOfEachCallback)
{
    const struct
    {
        const char* what;
        void (*handler)(const OcaBlob&, const FilterMap&);
        const OcaBlob& context;
        std::string expected;
    } cases[] = {
        {"zone IIR", &OnZoneIIR, EP1, "setZoneIirCB(EP1, 3, b3, IIR PEQ, Z1, 1000, -2, 1.4, 0, CtrlA)"},
        {"group IIR", &OnGroupIIR, EP1, "setGroupIirCB(EP1, 3, b3, IIR PEQ, G1, 1000, -2, 1.4, 0, CtrlA)"},
        {"zone FIR", &OnZoneFIR, EP1, "setZoneFirCB(EP1, 3, b3, IIR PEQ, Z1, 1000, -2, 0.1, 0.2, 0.3, 0.4, 0, CtrlA)"},
        {"group FIR", &OnGroupFIR, EP1,
         "setGroupFirCB(EP1, 3, b3, IIR PEQ, G1, 1000, -2, 0.1, 0.2, 0.3, 0.4, 0, CtrlA)"},
        {"endpoint IIR", &OnEPIIR, EP1, "setEpIirCB(EP1, 3, b3, IIR PEQ, 1000, -2, 1.4, 0, 2, CtrlA)"},
        {"endpoint FIR", &OnEPFIR, EP1, "setEpFirCB(EP1, 3, b3, IIR PEQ, 1000, -2, 0.1, 0.2, 0.3, 0.4, 0, 2, CtrlA)"},
        {"crossover IIR", &OnCOIIR, EP1, "setCoIirCB(EP1, 3, b3, IIR PEQ, 1000, 0, 2, CtrlA)"},
        {"crossover FIR", &OnCOFIR, EP1, "setCoFirCB(EP1, 3, b3, IIR PEQ, 1000, -2, 0.5, 0, 2, CtrlA)"},
        {"gateway zone IIR", &OnGwyZoneIIR, GW1,
         "setGwyZoneIirCB(GW1, 3, b3, IIR PEQ, Z1, 1000, -2, 1.4, 0, 2, CtrlA, 42)"},
        {"gateway group IIR", &OnGwyGroupIIR, GW1,
         "setGwyGroupIirCB(GW1, 3, b3, IIR PEQ, G1, 1000, -2, 1.4, 0, 2, CtrlA, 42)"},
        {"gateway engine IIR", &OnGwyDMIIR, GW1, "setGwyDMIirCB(GW1, 3, b3, IIR PEQ, 1000, -2, 1.4, 0, 2, CtrlA, 42)"},
        {"gateway crossover IIR", &OnGwyCOIIR, GW1, "setGwyCOIirCB(GW1, 3, b3, IIR PEQ, 1000, 0, 2, CtrlA, 42)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.handler(c.context, Filters({"CtrlA"}));
        EXPECT_EQ(Calls{c.expected}, Delivered());
        // Exactly one entry, or nothing at all.
        c.handler(c.context, Filters({"CtrlA", "CtrlB"}));
        c.handler(c.context, Filters({}));
        EXPECT_EQ(NONE, Delivered());
    }

    // Endpoint records need an assigned endpoint; gateway records do not.
    for (const auto& c : cases)
    {
        // With the unassigned EP2, only the four gateway handlers deliver, and they name EP2
        // because the lookup goes by session alone.
        c.handler(EP2, Filters({"CtrlA"}));
    }
    EXPECT_EQ((Calls{"setGwyZoneIirCB(EP2, 3, b3, IIR PEQ, Z1, 1000, -2, 1.4, 0, 2, CtrlA, 42)",
                     "setGwyGroupIirCB(EP2, 3, b3, IIR PEQ, G1, 1000, -2, 1.4, 0, 2, CtrlA, 42)",
                     "setGwyDMIirCB(EP2, 3, b3, IIR PEQ, 1000, -2, 1.4, 0, 2, CtrlA, 42)",
                     "setGwyCOIirCB(EP2, 3, b3, IIR PEQ, 1000, 0, 2, CtrlA, 42)"}),
              Delivered());
}

// Each code in FILTER_TYPES must appear as its name both in an IIR record and in a crossover
// deletion. The codes 0, 38, 99 and -1 each give an empty type name.
TEST_F(MetadataEventsTest, EveryFilterTypeCodeReachesTheHostAsItsDisplayName)
{
    for (const FilterTypeCase& c : FILTER_TYPES)
    {
        OnZoneIIR(EP1, Filters({"X"}, c.code));
        OnGwyCODeleted(GW1, List({"b", std::to_string(c.code), "0", "X", "0"}));
        const std::string type(c.name);
        EXPECT_EQ((Calls{"setZoneIirCB(EP1, 3, b3, " + type + ", Z1, 1000, -2, 1.4, 0, X)",
                         "setGwyCoDeleteCB(GW1, b, " + type + ", 0, X, 0)"}),
                  Delivered());
    }
    for (OcaInt32 code : {0, 38, 99, -1})
    {
        OnZoneIIR(EP1, Filters({"X"}, code));
        EXPECT_EQ(Calls{"setZoneIirCB(EP1, 3, b3, , Z1, 1000, -2, 1.4, 0, X)"}, Delivered()) << code;
    }
}

/*
 * Checks the exported filter-list getters against a simulated endpoint and a simulated gateway.
 * Each call must send one request built from its arguments, decode the scripted answer, and hand
 * back a text buffer of TEXT_SIZE_LIST bytes through its char** argument. Endpoint getters get an
 * answer with a list of filter IDs and a list of kinds, and yield "ID:kind," for each pair.
 * Gateway getters get one list and yield "ID,". Failed requests, unknown or null device names, and
 * oversized entries and lists are also checked: the buffer must stay terminated and zero-padded,
 * and the text must be cut to fit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "SimulatedDeviceBench.h"

namespace
{
// Each test uses the bench's m_endpoint and m_gateway devices, which the getters address by the
// names those devices report.
typedef SimulatedDeviceBench DspFilterListsTest;
typedef SimCodec C;

// Every request line in these tests starts with this object number and a space, then "3.<method>",
// then the argument bytes in hex.
const std::string META("0x80000000 ");

// The two lists of an endpoint answer.
SimBytes EndpointAnswer(const std::vector<std::string>& filterIDs, const std::vector<std::string>& kinds)
{
    return C::Concat({C::TextList(filterIDs), C::TextList(kinds)});
}

// One row of the table test: the getter call, the device it must reach, the method and result
// count to script there, the answer bytes, the request line expected and the text expected back.
struct ListCase
{
    std::string what;
    // Wraps an exported getter so that each row can pass the address of its own out pointer.
    std::function<void(char**)> call;
    SimulatedDevice* device;
    OcaUint16 method;
    // Passed to ScriptAnswer with the answer: endpoint rows use 2 for their two lists, gateway
    // rows use 1.
    OcaUint8 resultCount;
    SimBytes answer;
    std::string sent;
    std::string text;
};
} // namespace

TEST_F(DspFilterListsTest, ListsAreOneEntryPerFilterEachFollowedByAComma)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // Endpoint entries pair IDs and kinds by position and stop at the shorter list. Three IDs with
    // two kinds give "3:IIR,12:IIR,", and one ID with two kinds gives "3:IIR,". Gateway rows send
    // the engine number as four bytes after the method.
    const std::vector<ListCase> cases = {
        {"zone filters", [&](char** val) { getZoneFilters(ep, val); }, m_endpoint, 76, 2,
         EndpointAnswer({"3", "12"}, {"IIR", "IIR"}), META + "3.76", "3:IIR,12:IIR,"},
        {"a group's filters, the kind as stored", [&](char** val) { getGroupFilters(ep, "G1", val); }, m_endpoint,
         77, 2, EndpointAnswer({"4", "x7"}, {"IIR", "MRT"}), META + "3.77 00 02 47 31", "4:IIR,x7:MRT,"},
        {"a channel's filters", [&](char** val) { getDMFilters(ep, "Output2", val); }, m_endpoint, 78, 2,
         EndpointAnswer({"1"}, {"FIR"}), META + "3.78 00 07 4F 75 74 70 75 74 32", "1:FIR,"},
        {"crossovers", [&](char** val) { getCOFilters(ep, "Output1", val); }, m_endpoint, 79, 2,
         EndpointAnswer({"0", "1"}, {"IIR", "FIR"}), META + "3.79 00 07 4F 75 74 70 75 74 31", "0:IIR,1:FIR,"},
        {"more IDs than kinds: only the pairs", [&](char** val) { getZoneFilters(ep, val); }, m_endpoint, 76, 2,
         EndpointAnswer({"3", "12", "14"}, {"IIR", "IIR"}), META + "3.76", "3:IIR,12:IIR,"},
        {"more kinds than IDs", [&](char** val) { getZoneFilters(ep, val); }, m_endpoint, 76, 2,
         EndpointAnswer({"3"}, {"IIR", "IIR"}), META + "3.76", "3:IIR,"},
        {"an empty list is an empty text", [&](char** val) { getZoneFilters(ep, val); }, m_endpoint, 76, 2,
         EndpointAnswer({}, {}), META + "3.76", ""},
        {"gateway zone filters of engine 5", [&](char** val) { getGwyZnFilterIdxList(gw, 5, val); }, m_gateway, 41,
         1, C::TextList({"0", "4", "9"}), META + "3.41 00 00 00 05", "0,4,9,"},
        {"one group's filters on engine 2", [&](char** val) { getGwyGrpFilters(gw, 2, "G1", val); }, m_gateway, 50,
         1, C::TextList({"3"}), META + "3.50 00 00 00 02 00 02 47 31", "3,"},
        {"the engine's group filters", [&](char** val) { getGwyGrpFilterIdxList(gw, 15, val); }, m_gateway, 42, 1,
         C::TextList({"1", "2"}), META + "3.42 00 00 00 0F", "1,2,"},
        {"the engine's own filters", [&](char** val) { getGwyDmFilterIdxList(gw, 0, val); }, m_gateway, 26, 1,
         C::TextList({"7"}), META + "3.26 00 00 00 00", "7,"},
        {"an engine without filters", [&](char** val) { getGwyGrpFilterIdxList(gw, 3, val); }, m_gateway, 42, 1,
         C::TextList({}), META + "3.42 00 00 00 03", ""},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.device->ScriptAnswer(0x80000000, 3, c.method, c.resultCount, c.answer);
        TextResult val;
        c.call(&val.p);
        EXPECT_EQ(c.text, val.Value());
        // Checks that every byte from the end of the expected text up to TEXT_SIZE_LIST is zero,
        // so the text is terminated and nothing is left behind it.
        EXPECT_TRUE(val.ZeroFrom(c.text.size(), TEXT_SIZE_LIST));
        // Each call must produce exactly one request, carrying its arguments encoded after the
        // method number.
        EXPECT_EQ(std::vector<std::string>{c.sent}, Received(*c.device));
        EXPECT_EQ(0u, m_endpoint->CommandCount() + m_gateway->CommandCount());
        // Removes the row's script so it cannot answer a later row or test that uses the same
        // method.
        c.device->ClearScript(0x80000000, 3, c.method);
    }
}

TEST_F(DspFilterListsTest, AFailedRequestOrAnUnknownDeviceStillHandsOutAnEmptyBuffer)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // Only the group getter's method 77 fails on the endpoint, and only method 26 fails on the
    // gateway; the other two calls name no known device.
    m_endpoint->ScriptStatus(0x80000000, 3, 77, OCASTATUS_PARAMETER_OUT_OF_RANGE);
    m_gateway->ScriptStatus(0x80000000, 3, 26, OCASTATUS_DEVICE_ERROR);
    const std::vector<std::function<void(char**)>> calls = {
        [&](char** val) { getGroupFilters(ep, "G9", val); },
        [&](char** val) { getGwyDmFilterIdxList(gw, 1, val); },
        [&](char** val) { getZoneFilters("NoSuchDevice", val); },
        [&](char** val) { getGwyZnFilterIdxList(nullptr, 1, val); },
    };
    for (std::size_t n(0); n < calls.size(); ++n)
    {
        SCOPED_TRACE(n);
        TextResult val;
        calls[n](&val.p);
        // Whatever went wrong, the getter still hands out a whole buffer that is zero from its
        // first byte.
        EXPECT_TRUE(val.ZeroFrom(0, TEXT_SIZE_LIST));
    }
    // The unknown and the null device name reach neither device, so each device logs only its one
    // failing request.
    EXPECT_EQ(std::vector<std::string>{META + "3.77 00 02 47 39"}, Received(*m_endpoint));
    EXPECT_EQ(std::vector<std::string>{META + "3.26 00 00 00 01"}, Received(*m_gateway));
}

TEST_F(DspFilterListsTest, LongEntriesAndLongListsAreCutAtTheirBuffers)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());

    // An entry holds 99 bytes: a 150-byte ID loses the rest of its entry.
    const std::string longID(150, 'a');
    m_endpoint->ScriptAnswer(0x80000000, 3, 76, 2, EndpointAnswer({longID, "2"}, {"IIR", "IIR"}));
    TextResult zone;
    getZoneFilters(ep, &zone.p);
    // The 99 bytes of the long ID fill its entry, so its ":IIR," is lost and the next entry starts
    // right after the a's.
    EXPECT_EQ(std::string(99, 'a') + "2:IIR,", zone.Value());

    // 300 entries of 10 bytes: the text stops at 1999 bytes, terminated.
    std::vector<std::string> many;
    std::string whole;
    for (int n(0); n < 300; ++n)
    {
        many.push_back("filter" + std::to_string(1000 + n));
        // Each entry is ten characters plus its comma, 11 bytes, so the 300 entries make 3300
        // bytes.
        whole += many.back() + ",";
    }
    m_gateway->ScriptAnswer(0x80000000, 3, 41, 1, C::TextList(many));
    TextResult gateway;
    getGwyZnFilterIdxList(gw, 0, &gateway.p);
    // The first 1999 bytes hold 181 whole entries (1991 bytes) and 8 bytes of the next one, so the
    // cut falls inside an entry.
    EXPECT_EQ(whole.substr(0, TEXT_SIZE_LIST - 1), gateway.Value());
}

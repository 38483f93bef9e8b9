/*
 * Tests drive LinuxOcp1Service against a FakeDnsServiceApi, which records each library call and
 * lets a test answer a registration, fail its processing or withhold its socket. Fixture tests
 * register through RegisterWith and then check three things: what the fake received, what the
 * service's getters report, and what it logs to stdout. TearDown disposes the service and expects
 * the fake to hold no live references, so each fixture test must leave no registration running.
 * Registration answers arrive on the service's reply thread, so RegisterReplyRecorder collects
 * them under a mutex and the test waits on its condition variable. The static helpers for error
 * conversion, error text and case-insensitive search are tested without the fixture.
 */
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Service.h"
#include "support/FakeClockSource.h"
#include "support/FakeDnsServiceApi.h"
#include "support/HexBytes.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// Records the daemon's answer to a registration; waits are bounded.
class RegisterReplyRecorder : public IOcp1Service::IOcp1ServiceRegisterReply
{
public:
    // Runs on the reply thread. Both vectors are appended under one lock, so a waiting test never
    // sees a status without its name. The name is read from the service at reply time, after the
    // service has taken the daemon's answer.
    void OnServiceRegisterReply(ZeroConfStatusCode statusCode, IOcp1Service* service) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.push_back(statusCode);
        m_names.push_back(service->GetName());
        m_changed.notify_all();
    }

    // The predicate also counts replies that arrived before the wait began. It returns false if
    // fewer than count replies came within five seconds, so a missing answer fails the test
    // instead of hanging it.
    bool WaitForReplies(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5),
                                  [&]() { return m_statuses.size() >= count; });
    }

    // Returns a copy taken under the lock, so the test can inspect it while the reply thread may
    // still append.
    std::vector<ZeroConfStatusCode> Statuses()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_statuses;
    }

    std::vector<std::string> Names()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<ZeroConfStatusCode> m_statuses;
    std::vector<std::string> m_names;
};

// Members are constructed in declaration order and destroyed in reverse, so m_api exists before
// m_service and outlives it.
class LinuxOcp1ServiceTest : public ::testing::Test
{
protected:
    // Dispose runs before the reference check, so a registration left running shows up as a live
    // reference here.
    void TearDown() override
    {
        m_service.Dispose();
        EXPECT_EQ(0u, m_api.LiveReferences());
    }

    // Name, type, port 0x1234 (4660 decimal), domain and interface index 0 are fixed; only the TXT
    // entries and the optional reply listener vary.
    ZeroConfStatusCode RegisterWith(const std::vector<std::string>& txt,
                                    IOcp1Service::IOcp1ServiceRegisterReply* reply = nullptr)
    {
        return m_service.Register(0, "Controller", "_oca._tcp", 0x1234, txt, "local", reply);
    }

    FakeDnsServiceApi m_api;
    LinuxOcp1Service m_service;
};

// One TXT input, paired with the hex text that the library's Register call must receive as record
// data.
struct TxtCase
{
    std::vector<std::string> entries;
    std::string expected;
};

std::string Repeat(char c, std::size_t count)
{
    return std::string(count, c);
}

// Turns raw text into the same hex form ToHex gives for call data, so it can be spliced into an
// expected byte dump.
std::string HexOf(const std::string& text)
{
    return ToHex(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
}

TEST_F(LinuxOcp1ServiceTest, TxtRecordReachesTheDaemonAsLengthPrefixedEntries)
{
    // "txtvers=1" takes 10 bytes, the long entry 244: 254 in all, the most a record may hold.
    const std::string longEntry = "k=" + Repeat('v', 241);
    // Each entry goes out as one length byte followed by its bytes. No entries give an empty
    // record, one empty entry gives a single zero byte, and empty entries among others keep their
    // zero length. The long entry has 2 + 241 = 243 bytes, which is F3 as its prefix.
    const TxtCase cases[] = {
        {{}, ""},
        {{""}, "00"},
        {{"a=1", "", "bc"}, "03 61 3D 31 00 02 62 63"},
        {{"txtvers=1", longEntry}, "09 74 78 74 76 65 72 73 3D 31 F3 " + HexOf(longEntry)},
    };
    for (const TxtCase& txtCase : cases)
    {
        // A fresh fake and service for each case. The case reads its one Register call from this
        // fake, and Dispose at the end of the loop body withdraws the registration.
        FakeDnsServiceApi api;
        LinuxOcp1Service service;
        EXPECT_EQ(ZC_SC_NO_ERROR,
                  service.Register(0, "Controller", "_oca._tcp", 0x1234, txtCase.entries, "local", nullptr));
        const std::vector<FakeDnsServiceApi::Call> calls = api.Calls("Register");
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(txtCase.expected, ToHex(calls[0].data));
        // The service keeps the entries as given, not the encoded bytes.
        EXPECT_EQ(txtCase.entries, service.GetTxtRecord());
        service.Dispose();
    }
}

TEST_F(LinuxOcp1ServiceTest, RegisterPassesNamesFlagsAndThePortInNetworkOrder)
{
    EXPECT_EQ(ZC_SC_NO_ERROR, RegisterWith({"txtvers=1"}));
    const std::vector<FakeDnsServiceApi::Call> calls = m_api.Calls("Register");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(0u, calls[0].flags);
    EXPECT_EQ(0u, calls[0].interfaceIndex);
    EXPECT_EQ("Controller", calls[0].name);
    EXPECT_EQ("_oca._tcp", calls[0].regtype);
    EXPECT_EQ("local", calls[0].domain);
    EXPECT_FALSE(calls[0].hostGiven);
    // The library receives the port in network byte order, while GetPort still reports it in host
    // order. The service object itself is the callback context.
    EXPECT_EQ(htons(0x1234), calls[0].port);
    EXPECT_EQ(&m_service, calls[0].context);
    EXPECT_EQ(0x1234, m_service.GetPort());
    EXPECT_EQ("Controller", m_service.GetName());
}

TEST_F(LinuxOcp1ServiceTest, TxtRecordOfMoreThan254BytesIsRefused)
{
    ::testing::internal::CaptureStdout();
    // 10 + (2 + 242) + 1 prefix = 255 bytes, one over the limit. The call is refused before the
    // library is asked.
    EXPECT_EQ(ZC_SC_BAD_PARAM, RegisterWith({"txtvers=1", "k=" + Repeat('v', 242)}));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("TXT Record is too large"));
    EXPECT_TRUE(m_api.Calls("Register").empty());
}

TEST_F(LinuxOcp1ServiceTest, SecondRegisterIsRefusedAndKeepsTheFirst)
{
    EXPECT_EQ(ZC_SC_NO_ERROR, RegisterWith({}));
    ::testing::internal::CaptureStdout();
    // Refused while the first registration is live, whatever the new arguments; the first
    // registration's name is kept.
    EXPECT_EQ(ZC_SC_REFUSED, m_service.Register(0, "Other", "_x._tcp", 1, {}, "local", nullptr));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Calling Register twice on the same service object"));
    EXPECT_EQ(1u, m_api.Calls("Register").size());
    EXPECT_EQ("Controller", m_service.GetName());
}

TEST_F(LinuxOcp1ServiceTest, LibraryRefusalIsLoggedWithItsName)
{
    // Every call the fake receives now returns this error, until the rule is cleared.
    m_api.SetResultRule([](const FakeDnsServiceApi::Call&) { return kDNSServiceErr_ServiceNotRunning; });
    ::testing::internal::CaptureStdout();
    // The log gives the port in decimal (0x1234 is 4660) and the library error by name and number,
    // and the status comes back converted.
    EXPECT_EQ(ZC_SC_REFUSED, RegisterWith({}));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Registering the service failed (service name \"Controller\", regtype "
                          "\"_oca._tcp\", port 4660, domain \"local\"), "
                          "error=kDNSServiceErr_ServiceNotRunning (-65563)"));
    // Nothing runs: a new registration is allowed after Dispose.
    m_service.Dispose();
    // With the rule cleared, a new Register succeeds on the same object, so the failed attempt
    // left nothing behind.
    m_api.SetResultRule(nullptr);
    EXPECT_EQ(ZC_SC_NO_ERROR, RegisterWith({}));
}

TEST_F(LinuxOcp1ServiceTest, SuccessfulReplyTakesTheDaemonsNameAndLocalHost)
{
    RegisterReplyRecorder recorder;
    ASSERT_EQ(ZC_SC_NO_ERROR, RegisterWith({"a=1"}, &recorder));
    ASSERT_FALSE(m_api.Calls("Register").empty());
    // The daemon answers with a different instance name, as after a name conflict. The service
    // adopts that name and passes it to the listener.
    m_api.AnswerRegister(m_api.Calls("Register")[0].ref, kDNSServiceErr_NoError, "Controller (2)",
                         "_oca._tcp.", "local.");
    ASSERT_TRUE(recorder.WaitForReplies(1));
    EXPECT_EQ(std::vector<ZeroConfStatusCode>{ZC_SC_NO_ERROR}, recorder.Statuses());
    EXPECT_EQ(std::vector<std::string>{"Controller (2)"}, recorder.Names());
    EXPECT_EQ("Controller (2)", m_service.GetName());
    // A successful answer sets the host name and address to the loopback host; port and TXT stay
    // as registered.
    EXPECT_EQ("localhost", m_service.GetHostName());
    EXPECT_EQ("127.0.0.1", m_service.GetHostIpAddress());
    EXPECT_EQ(0x1234, m_service.GetPort());
    EXPECT_EQ(std::vector<std::string>{"a=1"}, m_service.GetTxtRecord());
}

TEST_F(LinuxOcp1ServiceTest, ErrorReplyClearsPortAndTxtButKeepsNames)
{
    RegisterReplyRecorder recorder;
    ASSERT_EQ(ZC_SC_NO_ERROR, RegisterWith({"a=1"}, &recorder));
    ASSERT_FALSE(m_api.Calls("Register").empty());
    // An error answer keeps the requested name. It clears the port, the TXT entries and the host
    // name, and the listener receives the converted status.
    m_api.AnswerRegister(m_api.Calls("Register")[0].ref, kDNSServiceErr_Refused, "", "", "");
    ASSERT_TRUE(recorder.WaitForReplies(1));
    EXPECT_EQ(std::vector<ZeroConfStatusCode>{ZC_SC_REFUSED}, recorder.Statuses());
    EXPECT_EQ("Controller", m_service.GetName());
    EXPECT_EQ(0, m_service.GetPort());
    EXPECT_TRUE(m_service.GetTxtRecord().empty());
    EXPECT_EQ("", m_service.GetHostName());
}

TEST_F(LinuxOcp1ServiceTest, DisposeWithdrawsTheRegistrationAndClearsTheRecord)
{
    ASSERT_EQ(ZC_SC_NO_ERROR, RegisterWith({"a=1"}));
    ASSERT_FALSE(m_api.Calls("Register").empty());
    const DNSServiceRef ref = m_api.Calls("Register")[0].ref;
    ASSERT_TRUE(m_api.IsLive(ref));
    // The daemon never answers: the reply thread still ends, as it looks at
    // its stop flag every second.
    m_service.Dispose();
    // Dispose releases the library reference and clears every registration field, so a second
    // Register is accepted.
    EXPECT_FALSE(m_api.IsLive(ref));
    EXPECT_EQ("", m_service.GetName());
    EXPECT_EQ("", m_service.GetRegistrationType());
    EXPECT_EQ("", m_service.GetDomainName());
    EXPECT_EQ(0, m_service.GetPort());
    EXPECT_TRUE(m_service.GetTxtRecord().empty());
    // The object can register again.
    EXPECT_EQ(ZC_SC_NO_ERROR, RegisterWith({}));
}

TEST_F(LinuxOcp1ServiceTest, ProcessingFailureEndsTheReplyThreadWithALogLine)
{
    ASSERT_EQ(ZC_SC_NO_ERROR, RegisterWith({}));
    ::testing::internal::CaptureStdout();
    ASSERT_FALSE(m_api.Calls("Register").empty());
    // Only the next processing of this reference fails. Waiting for that call makes sure the reply
    // thread has hit the failure before Dispose stops it.
    m_api.FailNextProcessing(m_api.Calls("Register")[0].ref, kDNSServiceErr_Unknown);
    ASSERT_TRUE(m_api.WaitForCalls("ProcessResult", 1));
    // The output is read after Dispose so that the reply thread's log line is in it.
    m_service.Dispose();
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Error when processing register result, error=kDNSServiceErr_Unknown (-65537)"));
}

TEST_F(LinuxOcp1ServiceTest, MissingSocketEndsTheReplyThreadWithALogLine)
{
    // The fake gives no socket for the reference. Register still reports success, and the failure
    // shows only in the reply thread's log.
    m_api.SetSocketUnavailable(true);
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(ZC_SC_NO_ERROR, RegisterWith({}));
    m_service.Dispose();
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Error in retrieving underlying socket from DNS service reference"));
}

TEST_F(LinuxOcp1ServiceTest, FullNameIsBuiltByTheLibraryAndRebuiltAfterChanges)
{
    // The library builds the full name and escapes it: a space becomes \032 and a dot inside the
    // instance name becomes \. . Each new set of browsed parameters rebuilds it, and an empty
    // instance name gives an empty full name.
    m_service.SetBrowsedParameters(0, "Amp 1.a", "_oca._tcp", "local");
    EXPECT_EQ("Amp\\0321\\.a._oca._tcp.local", m_service.GetFullName());
    m_service.SetBrowsedParameters(0, "Amp 2", "_oca._tcp", "local");
    EXPECT_EQ("Amp\\0322._oca._tcp.local", m_service.GetFullName());
    m_service.SetBrowsedParameters(0, "", "_oca._tcp", "local");
    EXPECT_EQ("", m_service.GetFullName());
    // Without the library's help the parts are joined as they are.
    m_api.SetResultRule([](const FakeDnsServiceApi::Call&) { return kDNSServiceErr_BadParam; });
    m_service.SetBrowsedParameters(0, "Amp", "_oca._tcp.", "local.");
    EXPECT_EQ("Amp._oca._tcp.local.", m_service.GetFullName());
}

TEST_F(LinuxOcp1ServiceTest, SetParametersChecksThatTheFullNameHoldsTheRecordsParts)
{
    // Interface 3 and these three names are what every following full name is checked against.
    m_service.SetBrowsedParameters(3, "Amp", "_oca._tcp", "local");
    struct Case
    {
        std::string fullName;
        bool accepted;
        std::string message;
    };
    // Each part is looked up in the full name without regard to case. The first part that is
    // missing is logged by name and makes the call fail without storing anything. The last case
    // differs from the parts only in case and is accepted.
    const Case cases[] = {
        {"Speaker._oca._tcp.local.", false, "Service name \"Amp\" not part of full name \"Speaker._oca._tcp.local.\""},
        {"Amp._ocp._tcp.local.", false, "Registration type \"_oca._tcp\" not part of full name \"Amp._ocp._tcp.local.\""},
        {"Amp._oca._tcp.lan.", false, "Domain \"local\" not part of full name \"Amp._oca._tcp.lan.\""},
        {"AMP._OCA._TCP.LOCAL", true, ""},
    };
    for (const Case& c : cases)
    {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(c.accepted, m_service.SetParameters(c.fullName, "amp.local.", 65000, {"a=1"}));
        const std::string output = ::testing::internal::GetCapturedStdout();
        if (!c.accepted)
        {
            EXPECT_THAT(output, HasSubstr(c.message));
            EXPECT_EQ(0, m_service.GetPort());
        }
    }
    // Only the accepted call stored host, port and TXT. The interface index from the browse is
    // kept.
    EXPECT_EQ("amp.local.", m_service.GetHostName());
    EXPECT_EQ(65000, m_service.GetPort());
    EXPECT_EQ(std::vector<std::string>{"a=1"}, m_service.GetTxtRecord());
    EXPECT_EQ(3u, m_service.GetInterfaceIndex());

    // All empty clears what resolution found.
    EXPECT_TRUE(m_service.SetParameters("", "", 0, {}));
    EXPECT_EQ("", m_service.GetHostName());
    EXPECT_EQ(0, m_service.GetPort());
    EXPECT_TRUE(m_service.GetTxtRecord().empty());
    // Clearing keeps the browsed instance name.
    EXPECT_EQ("Amp", m_service.GetName());
}

TEST_F(LinuxOcp1ServiceTest, BrowsedRecordAgesOutUntilItHasAnAddress)
{
    FakeClockSource clock;
    clock.SetMonotonicMilliseconds(1000);
    m_service.SetBrowsedParameters(0, "Amp", "_oca._tcp", "local");
    // The browse happened at 1000 ms. At 20999 ms, 19999 ms have passed, still inside a 20000 ms
    // limit. At 21000 ms exactly 20000 ms have passed and the record counts as aged out, so the
    // limit itself already ages it.
    clock.SetMonotonicMilliseconds(20999);
    EXPECT_FALSE(m_service.IsAgedOut(20000));
    clock.SetMonotonicMilliseconds(21000);
    EXPECT_TRUE(m_service.IsAgedOut(20000));
    // Refresh restarts the age from the current clock value.
    m_service.Refresh();
    EXPECT_FALSE(m_service.IsAgedOut(20000));
    // Once an address is set, the record no longer ages out, even 999000 ms after the browse.
    m_service.SetIPAddress("192.168.1.20");
    clock.SetMonotonicMilliseconds(1000000);
    EXPECT_FALSE(m_service.IsAgedOut(20000));
    EXPECT_EQ("192.168.1.20", m_service.GetHostIpAddress());
}

TEST(LinuxOcp1ServiceErrors, ConvertErrorCodeMapsTheLibrarysErrors)
{
    // Every listed library error maps to a status without the generic log line. Refused and
    // ServiceNotRunning share one status.
    const struct
    {
        DNSServiceErrorType error;
        ZeroConfStatusCode status;
    } cases[] = {
        {kDNSServiceErr_NoError, ZC_SC_NO_ERROR},
        {kDNSServiceErr_Refused, ZC_SC_REFUSED},
        {kDNSServiceErr_ServiceNotRunning, ZC_SC_REFUSED},
        {kDNSServiceErr_Incompatible, ZC_SC_INCOMPATIBLE},
        {kDNSServiceErr_BadParam, ZC_SC_BAD_PARAM},
        {kDNSServiceErr_NoMemory, ZC_SC_NO_MEMORY},
        {kDNSServiceErr_Unknown, ZC_SC_UNKNOWN},
    };
    for (const auto& c : cases)
    {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(c.status, LinuxOcp1Service::ConvertErrorCode(c.error)) << c.error;
        EXPECT_THAT(::testing::internal::GetCapturedStdout(), Not(HasSubstr("DNS specific error")));
    }
    ::testing::internal::CaptureStdout();
    // An error not in the list is logged with its number as a DNS specific error and maps to
    // ZC_SC_UNKNOWN.
    EXPECT_EQ(ZC_SC_UNKNOWN, LinuxOcp1Service::ConvertErrorCode(-65548));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                ::testing::AllOf(HasSubstr("Error:"), HasSubstr("DNS specific error -65548 received")));
}

TEST(LinuxOcp1ServiceErrors, ErrorTextsAreTheLibrarysConstantNames)
{
    const struct
    {
        int error;
        const char* text;
    } cases[] = {
        {0, "kDNSServiceErr_NoError"},
        {-65537, "kDNSServiceErr_Unknown"},
        {-65546, "unknown error"},
        {-65548, "kDNSServiceErr_NameConflict"},
        {-65559, "kDNSServiceErr_BadTime"},
        {-65563, "kDNSServiceErr_ServiceNotRunning"},
        {-65568, "kDNSServiceErr_Timeout"},
        {-65569, "unknown error"},
        {1, "unknown error"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.text, LinuxOcp1Service::DNSServiceErrToString(c.error)) << c.error;
    }
}

TEST(LinuxOcp1ServiceErrors, FindNoCaseIgnoresCaseAndAcceptsEmptyText)
{
    // A case-insensitive substring test. An empty needle is found in any text; a needle longer
    // than the text is never found.
    EXPECT_TRUE(LinuxOcp1Service::FindNoCase("Amp._OCA._tcp.local.", "_oca._TCP"));
    EXPECT_TRUE(LinuxOcp1Service::FindNoCase("anything", ""));
    EXPECT_FALSE(LinuxOcp1Service::FindNoCase("Amp", "Amp2"));
}

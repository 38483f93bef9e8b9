/*
 * Tests the Linux OCP.1 service browser through the host interface singleton, driving a DNS-SD API
 * object that records every call and lets a test answer browse, resolve and record queries on the
 * browser's behalf. Each fixture test initializes the host interface with the Linux factory, takes
 * one service browser, and at the end releases it, terminates and frees the singleton, then checks
 * that no DNS service reference is left live. A recorder copies each browse reply under a mutex,
 * so the test thread can block until the browser's own thread has reported enough. Helpers
 * announce or withdraw instances on the latest browse reference and answer resolutions, so a
 * resolving test runs Browse, announce, wait for a resolution, resolve, then answer the address
 * query. Three plain tests check the static decoders for escaped names, TXT records and pointer
 * data.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsSdUnreachableHint.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1ServiceBrowser.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/Ocp1HostInterfaceLinuxFactory.h"
#include "support/BoundedWait.h"
#include "support/FakeClockSource.h"
#include "support/FakeDnsServiceApi.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

using ::testing::ElementsAre;

namespace
{
// One report of the browser, with the record's fields copied during the call.
struct Report
{
    ZeroConfStatusCode status;
    bool added;
    // False when the reply carried no service; the strings and numbers then keep the empty and
    // zero values set in OnServiceBrowseReply.
    bool hasService;
    std::string name;
    std::string type;
    std::string domain;
    UINT32 interfaceIndex;
    std::string host;
    std::string address;
    UINT16 port;
    std::vector<std::string> txt;
};

// Receives replies on the browser's thread and hands them to the test thread; the mutex guards the
// list and the condition variable wakes waiters on each append.
class BrowseReplyRecorder : public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply
{
public:
    void OnServiceBrowseReply(ZeroConfStatusCode statusCode, bool serviceAdded, IOcp1Service* service) override
    {
        // Every field starts empty or zero, so a reply without a service still yields a complete
        // report.
        Report report{statusCode, serviceAdded, nullptr != service, "", "", "", 0, "", "", 0, {}};
        // The values are copied while the call lasts, so a report holds no pointer to the service
        // object.
        if (nullptr != service)
        {
            report.name = service->GetName();
            report.type = service->GetRegistrationType();
            report.domain = service->GetDomainName();
            report.interfaceIndex = service->GetInterfaceIndex();
            report.host = service->GetHostName();
            report.address = service->GetHostIpAddress();
            report.port = service->GetPort();
            report.txt = service->GetTxtRecord();
        }
        // Only the append is locked; notify_all wakes every WaitFor caller so each rechecks its
        // own count.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.push_back(report);
        m_changed.notify_all();
    }

    // Returns false if fewer than count reports arrived within ten seconds; the predicate also
    // covers reports that came before the wait began and spurious wakeups.
    bool WaitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&]() { return m_reports.size() >= count; });
    }

    // Returns a copy, so the caller can inspect it without holding the lock while the browser
    // keeps reporting.
    std::vector<Report> Reports()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Report> m_reports;
};

class LinuxOcp1ServiceBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // m_nrServices is read only here, so a test that changes it must run TearDown and SetUp
        // again, as the pool test does.
        ASSERT_TRUE(Ocp1HostInterface::GetInstance().Initialize(m_factory, 0, m_nrServices, 0));
        m_browser = Ocp1HostInterface::GetInstance().RetrieveServiceBrowser();
        ASSERT_NE(nullptr, m_browser);
    }

    void TearDown() override
    {
        // The browser is released before Terminate and FreeInstance, and the final check needs
        // every reference the browser made to have been deallocated by then.
        Ocp1HostInterface::GetInstance().ReleaseServiceBrowser(m_browser);
        Ocp1HostInterface::GetInstance().Terminate();
        Ocp1HostInterface::FreeInstance();
        EXPECT_EQ(0u, m_api.LiveReferences());
    }

    DNSServiceRef BrowseRef()
    {
        // The newest Browse call is taken, so after a broken browse reference is replaced,
        // announcements go to the new one; before any Browse this yields nullptr.
        const std::vector<FakeDnsServiceApi::Call> calls = m_api.Calls("Browse");
        return calls.empty() ? nullptr : calls.back().ref;
    }

    // The successful resolutions, in order.
    std::vector<FakeDnsServiceApi::Call> Resolutions()
    {
        // Refused attempts are left out, so index i is the i-th resolution that made a reference,
        // which is what a test must answer.
        return m_api.SuccessfulCalls("Resolve");
    }

    // Waits until count calls of the function have made a reference.
    bool WaitForMade(const std::string& function, std::size_t count)
    {
        // Only calls that made a reference count; with unsupported flags emulated, twelve
        // announcements give twenty Resolve calls but only ten count here.
        return m_api.WaitUntil([&](const std::vector<FakeDnsServiceApi::Call>& calls) {
            std::size_t made = 0;
            for (const FakeDnsServiceApi::Call& call : calls)
            {
                made += ((call.function == function) && (nullptr != call.ref)) ? 1u : 0u;
            }
            return made >= count;
        });
    }

    bool WaitForResolutions(std::size_t count)
    {
        return WaitForMade("Resolve", count);
    }

    void Announce(const std::string& name, uint32_t interfaceIndex = 0)
    {
        // The Add flag marks a found instance; type and domain carry the trailing dot the library
        // reports, which the reports then show.
        m_api.AnswerBrowse(BrowseRef(), kDNSServiceFlagsAdd, interfaceIndex, kDNSServiceErr_NoError, name,
                           "_oca._tcp.", "local.");
    }

    void Withdraw(const std::string& name)
    {
        // Flags 0, without Add, makes the browse answer a removal; the interface index is 0.
        m_api.AnswerBrowse(BrowseRef(), 0, 0, kDNSServiceErr_NoError, name, "_oca._tcp.", "local.");
    }

    // Answers the resolution of a record and waits until its address query starts.
    DNSServiceRef Resolve(const FakeDnsServiceApi::Call& resolution, const std::string& fullName,
                          const std::string& host, UINT16 port, const std::string& txtHex)
    {
        // Counting queries first lets the wait below look for one more than before, not for any
        // earlier query.
        const std::size_t queries = m_api.SuccessfulCalls("QueryRecord").size();
        // The port goes through htons because the resolve answer carries it in network order; the
        // TXT record is given as hex bytes.
        m_api.AnswerResolve(resolution.ref, kDNSServiceErr_NoError, fullName, host, htons(port), HexBytes(txtHex));
        // EXPECT rather than ASSERT, since this helper returns a value; a missing query then
        // yields nullptr below.
        EXPECT_TRUE(WaitForMade("QueryRecord", queries + 1));
        const std::vector<FakeDnsServiceApi::Call> calls = m_api.SuccessfulCalls("QueryRecord");
        return calls.empty() ? nullptr : calls.back().ref;
    }

    // Collects the log output that tests read through Sink().
    ScopedHostInterface m_ocf;
    FakeDnsServiceApi m_api;
    Ocp1HostInterfaceLinuxFactory m_factory;
    // Size of the service object pool passed to Initialize; the pool test sets it to 1.
    UINT16 m_nrServices = 0;
    IOcp1ServiceBrowser* m_browser = nullptr;
    // A test's fake clock, owned here so that it outlives TearDown, which
    // ends the browse thread that reads it.
    std::unique_ptr<FakeClockSource> m_clock;
    BrowseReplyRecorder m_recorder;
};
}

TEST_F(LinuxOcp1ServiceBrowserTest, BrowseAsksOnAllInterfacesAndRefusesASecondBrowse)
{
    // Asking for interface 3 still browses on every interface, as the recorded call with interface
    // 0 shows; filtering happens on the replies.
    EXPECT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(3, "_oca._tcp", "local", false, m_recorder));
    EXPECT_EQ(ZC_SC_REFUSED, m_browser->Browse(0, "_oca._tcp", "local", false, m_recorder));
    // The second Browse is refused and logged, and it makes no library call, so exactly one Browse
    // call is recorded.
    EXPECT_TRUE(m_ocf.Sink().Contains("Calling Browse twice on the same service browser"));
    const std::vector<FakeDnsServiceApi::Call> calls = m_api.Calls("Browse");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(0u, calls[0].flags);
    EXPECT_EQ(0u, calls[0].interfaceIndex);
    EXPECT_EQ("_oca._tcp", calls[0].regtype);
    EXPECT_EQ("local", calls[0].domain);
}

TEST_F(LinuxOcp1ServiceBrowserTest, FailedBrowseIsLoggedAndMayBeTriedAgain)
{
    // The rule fails every library call, so Browse returns refused and logs the error name with
    // its code.
    m_api.SetResultRule([](const FakeDnsServiceApi::Call&) { return kDNSServiceErr_ServiceNotRunning; });
    EXPECT_EQ(ZC_SC_REFUSED, m_browser->Browse(0, "_oca._tcp", "local", true, m_recorder));
    EXPECT_TRUE(m_ocf.Sink().Contains(
        "Browsing for services of type _oca._tcp failed, error=kDNSServiceErr_ServiceNotRunning (-65563)"));
    // Clearing the rule lets the next Browse succeed, showing that the failed attempt left the
    // browser free to browse again.
    m_api.SetResultRule(nullptr);
    EXPECT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", true, m_recorder));
}

TEST_F(LinuxOcp1ServiceBrowserTest, WithoutResolvingEveryFoundInstanceIsReportedAtOnce)
{
    // With resolve set to false, each announcement is reported at once, with no resolution and no
    // address.
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", false, m_recorder));
    Announce("Amp 1", 2);
    ASSERT_TRUE(m_recorder.WaitFor(1));
    const Report report = m_recorder.Reports()[0];
    EXPECT_EQ(ZC_SC_NO_ERROR, report.status);
    EXPECT_TRUE(report.added);
    EXPECT_EQ("Amp 1", report.name);
    EXPECT_EQ("_oca._tcp.", report.type);
    EXPECT_EQ("local.", report.domain);
    // Name, type, domain and interface come straight from the browse answer; port stays 0 and host
    // stays empty.
    EXPECT_EQ(2u, report.interfaceIndex);
    EXPECT_EQ(0, report.port);
    EXPECT_EQ("", report.host);
    EXPECT_TRUE(m_api.Calls("Resolve").empty());

    // Its removal is reported; an unknown removal only logs.
    Withdraw("Amp 1");
    // "Amp 9" was never announced, so its removal only logs and adds no report.
    Withdraw("Amp 9");
    // Waiting until both withdrawals are answered makes the report count final before it is read.
    ASSERT_TRUE(m_api.WaitUntilAnswered());
    const std::vector<Report> reports = m_recorder.Reports();
    ASSERT_EQ(2u, reports.size());
    EXPECT_FALSE(reports[1].added);
    EXPECT_EQ("Amp 1", reports[1].name);
    EXPECT_TRUE(m_ocf.Sink().Contains("Removed a service that was not discovered by browsing (servicename Amp 9)"));
}

TEST_F(LinuxOcp1ServiceBrowserTest, RepliesFromOtherInterfacesThanTheOneAskedForAreIgnored)
{
    // Only interface 3 was asked for: the reply from interface 2 is dropped, while interface 0
    // still passes alongside interface 3.
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(3, "_oca._tcp", "local", false, m_recorder));
    Announce("from 2", 2);
    Announce("from 0", 0);
    Announce("from 3", 3);
    ASSERT_TRUE(m_api.WaitUntilAnswered());
    std::vector<std::string> names;
    for (const Report& report : m_recorder.Reports())
    {
        names.push_back(report.name);
    }
    EXPECT_THAT(names, ElementsAre("from 0", "from 3"));
}

TEST_F(LinuxOcp1ServiceBrowserTest, TwelveInstancesStartTenResolutionsAndTheOthersWait)
{
    // Resolving with flags the library refuses is tried again with flags 0.
    m_api.EmulateUnsupportedFlags();
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", true, m_recorder));
    // Twelve announcements, two more than the number of resolutions that run at once.
    for (int i = 0; i < 12; ++i)
    {
        Announce("Amp " + std::to_string(i));
    }
    ASSERT_TRUE(m_api.WaitUntilAnswered());
    ASSERT_TRUE(WaitForResolutions(10));
    std::vector<FakeDnsServiceApi::Call> resolutions = Resolutions();
    ASSERT_EQ(10u, resolutions.size());
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ("Amp " + std::to_string(i), resolutions[i].name);
        EXPECT_EQ(0u, resolutions[i].flags);
    }
    const std::vector<FakeDnsServiceApi::Call> attempts = m_api.Calls("Resolve");
    // Twenty attempts: each of the ten running resolutions was tried first with the default flags,
    // refused as unsupported, then tried again with flags 0; the two waiting instances made no
    // attempt.
    ASSERT_EQ(20u, attempts.size());
    EXPECT_EQ(static_cast<DNSServiceFlags>(kDNSServiceFlagsDefault), attempts[0].flags);
    EXPECT_EQ(kDNSServiceErr_Unsupported, attempts[0].result);
    // No instance is reported while it is only resolving.
    EXPECT_TRUE(m_recorder.Reports().empty());

    // One resolution ends in a failure: the first waiting instance takes its place.
    m_api.FailNextProcessing(resolutions[4].ref, kDNSServiceErr_Unknown);
    // The failed "Amp 4" frees a slot, and the eleventh successful resolution is "Amp 10", the
    // first waiting instance in announcement order.
    ASSERT_TRUE(WaitForResolutions(11));
    EXPECT_EQ("Amp 10", Resolutions()[10].name);
    EXPECT_TRUE(m_ocf.Sink().Contains("Error when processing result for Amp 4, error=kDNSServiceErr_Unknown (-65537)"));
}

TEST_F(LinuxOcp1ServiceBrowserTest, ResolvedInstanceIsReportedOnlyAfterItsAddress)
{
    m_api.EmulateUnsupportedFlags();
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", true, m_recorder));
    Announce("Amp 1.a");
    // The resolution uses the name from the browse answer, with the type and domain it reported,
    // trailing dots kept.
    ASSERT_TRUE(WaitForResolutions(1));
    const FakeDnsServiceApi::Call resolution = Resolutions()[0];
    EXPECT_EQ("Amp 1.a", resolution.name);
    EXPECT_EQ("_oca._tcp.", resolution.regtype);
    EXPECT_EQ("local.", resolution.domain);

    // The library's full name is escaped and has no final dot.
    const DNSServiceRef query = Resolve(resolution, "Amp\\0321\\.a._oca._tcp.local", "amp.local", 50000,
                                        "09 74 78 74 76 65 72 73 3D 31 00 03 61 3D 62");
    // Resolving alone reports nothing; the resolve reference is deallocated once its answer starts
    // the address query.
    ASSERT_TRUE(m_api.WaitUntilAnswered());
    EXPECT_TRUE(m_recorder.Reports().empty());
    EXPECT_TRUE(m_api.WasDeallocated(resolution.ref));
    const std::vector<FakeDnsServiceApi::Call> queries = m_api.Calls("QueryRecord");
    // Two QueryRecord calls: the first asks with ReturnIntermediates, the second asks again with
    // flags 0 for the A record of the resolved host.
    ASSERT_EQ(2u, queries.size());
    EXPECT_EQ(static_cast<DNSServiceFlags>(kDNSServiceFlagsReturnIntermediates), queries[0].flags);
    EXPECT_EQ(0u, queries[1].flags);
    EXPECT_EQ("amp.local", queries[1].name);
    EXPECT_EQ(kDNSServiceType_A, queries[1].rrtype);
    EXPECT_EQ(kDNSServiceClass_IN, queries[1].rrclass);

    // Answers that are not exactly four address bytes are not taken.
    m_api.AnswerQuery(query, kDNSServiceFlagsAdd, kDNSServiceErr_NoError, "amp.local", kDNSServiceType_A,
                      kDNSServiceClass_IN, HexBytes("C0 A8 01"));
    m_api.AnswerQuery(query, kDNSServiceFlagsAdd, kDNSServiceErr_NoError, "amp.local", kDNSServiceType_A,
                      kDNSServiceClass_IN, HexBytes("C0 A8 01 14 00"));
    // Neither the three-byte nor the five-byte answer produced a report.
    ASSERT_TRUE(m_api.WaitUntilAnswered());
    EXPECT_TRUE(m_recorder.Reports().empty());

    // Exactly four bytes are taken, and only now is the instance reported, with the host, port and
    // TXT entries kept from the resolve answer.
    m_api.AnswerQuery(query, kDNSServiceFlagsAdd, kDNSServiceErr_NoError, "amp.local", kDNSServiceType_A,
                      kDNSServiceClass_IN, HexBytes("C0 A8 01 14"));
    ASSERT_TRUE(m_recorder.WaitFor(1));
    const Report report = m_recorder.Reports()[0];
    EXPECT_EQ(ZC_SC_NO_ERROR, report.status);
    EXPECT_TRUE(report.added);
    EXPECT_EQ("Amp 1.a", report.name);
    EXPECT_EQ("192.168.1.20", report.address);
    EXPECT_EQ("amp.local", report.host);
    EXPECT_EQ(50000, report.port);
    // The TXT bytes given to Resolve are split into their length-prefixed entries.
    EXPECT_THAT(report.txt, ElementsAre("txtvers=1", "a=b"));

    // Its removal is reported once more, then it is gone.
    Withdraw("Amp 1.a");
    // The resolved instance's removal gives a second report with added set to false.
    ASSERT_TRUE(m_recorder.WaitFor(2));
    EXPECT_FALSE(m_recorder.Reports()[1].added);
}

TEST_F(LinuxOcp1ServiceBrowserTest, FullNameWithoutTheRecordsNameIsReportedAsBadParameter)
{
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", true, m_recorder));
    Announce("Amp");
    ASSERT_TRUE(WaitForResolutions(1));
    // The full name starts with "Speaker", not the record's name "Amp", so the answer is not
    // taken.
    m_api.AnswerResolve(Resolutions()[0].ref, kDNSServiceErr_NoError, "Speaker._oca._tcp.local", "spk.local",
                        htons(1), {});
    ASSERT_TRUE(m_recorder.WaitFor(1));
    const Report report = m_recorder.Reports()[0];
    // The record is still reported as added under its own name, but with ZC_SC_BAD_PARAM, and no
    // address query starts.
    EXPECT_EQ(ZC_SC_BAD_PARAM, report.status);
    EXPECT_TRUE(report.added);
    EXPECT_EQ("Amp", report.name);
    EXPECT_TRUE(m_api.Calls("QueryRecord").empty());
}

TEST_F(LinuxOcp1ServiceBrowserTest, ResolutionThatTakesTooLongStartsAgainWithANewRecord)
{
    m_clock = std::make_unique<FakeClockSource>();
    FakeClockSource& clock(*m_clock);
    // The clock starts at 1000 ms so the jump below is measured from a known start.
    clock.SetMonotonicMilliseconds(1000);
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", true, m_recorder));
    Announce("Amp");
    ASSERT_TRUE(WaitForResolutions(1));
    const DNSServiceRef first = Resolutions()[0].ref;
    // Once the browser waits on the resolution, its clock has started.
    ASSERT_TRUE(m_api.WaitUntil([&](const std::vector<FakeDnsServiceApi::Call>& calls) {
        for (const FakeDnsServiceApi::Call& call : calls)
        {
            if (("RefSockFD" == call.function) && (call.ref == first))
            {
                return true;
            }
        }
        return false;
    }));
    // Moving the clock 20 seconds past the start exceeds the time the browser allows a resolution,
    // so it drops the first reference and resolves the same name again.
    clock.SetMonotonicMilliseconds(21000);
    ASSERT_TRUE(WaitForResolutions(2));
    EXPECT_EQ("Amp", Resolutions()[1].name);
    EXPECT_TRUE(m_api.WasDeallocated(first));
    // The log names the instance by its full name, built from name, type and domain without the
    // trailing dots.
    EXPECT_TRUE(m_ocf.Sink().Contains("Timed out resolving device Amp._oca._tcp.local"));
    EXPECT_TRUE(m_recorder.Reports().empty());
}

TEST_F(LinuxOcp1ServiceBrowserTest, ResolutionTheLibraryRefusesReleasesTheRecord)
{
    // Only Resolve is refused; browse and the rest still succeed.
    m_api.SetResultRule([](const FakeDnsServiceApi::Call& call) {
        return ("Resolve" == call.function) ? kDNSServiceErr_BadParam : kDNSServiceErr_NoError;
    });
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", true, m_recorder));
    Announce("Amp");
    // WaitForCalls counts attempts whatever their result, so this returns once the refused resolve
    // was tried.
    ASSERT_TRUE(m_api.WaitForCalls("Resolve", 1));
    // Terminate(true) reports each record still held as lost; the refused record was already
    // released, so none is reported.
    m_browser->Terminate(true);
    EXPECT_TRUE(m_ocf.Sink().Contains("Resolving the service failed, error=kDNSServiceErr_BadParam (-65540)"));
    // Nothing was left to report as lost.
    EXPECT_TRUE(m_recorder.Reports().empty());
}

TEST_F(LinuxOcp1ServiceBrowserTest, BrokenBrowseReferenceIsReplaced)
{
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", false, m_recorder));
    const DNSServiceRef first = BrowseRef();
    // Failing the processing of the first browse reference makes the browser log, deallocate it
    // and browse again.
    m_api.FailNextProcessing(first, kDNSServiceErr_Unknown);
    ASSERT_TRUE(m_api.WaitForCalls("Browse", 2));
    EXPECT_TRUE(m_ocf.Sink().Contains("Error when processing browse result, error=kDNSServiceErr_Unknown (-65537)"));
    EXPECT_TRUE(m_ocf.Sink().Contains(
        "The service browser got corrupted for service type _oca._tcp domain local. Try to re-instate"));
    EXPECT_TRUE(m_api.WasDeallocated(first));
    // BrowseRef now returns the new reference, and an announcement on it is reported, so browsing
    // works again.
    Announce("Amp");
    ASSERT_TRUE(m_recorder.WaitFor(1));
}

TEST_F(LinuxOcp1ServiceBrowserTest, BrowserRetryingAnUnreachableDaemonNamesWhatToCheckOnce)
{
    // A browse that works ends any outage an earlier test left.
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", false, m_recorder));
    // From here every Browse fails, so each retry of the browser logs the same failure.
    m_api.SetResultRule([](const FakeDnsServiceApi::Call& call) {
        return ("Browse" == call.function) ? kDNSServiceErr_Unknown : kDNSServiceErr_NoError;
    });
    // Breaking the working reference starts the retries.
    m_api.FailNextProcessing(BrowseRef(), kDNSServiceErr_Unknown);
    const std::string failure =
        "Browsing for services of type _oca._tcp failed, error=kDNSServiceErr_Unknown (-65537)";
    // The failure and the hint, in the order logged.
    auto failuresAndHints = [&]() {
        std::vector<std::string> messages;
        for (const std::string& line : m_ocf.Sink().Texts())
        {
            const std::string message = RecordingLogSink::MessageOf(line);
            if ((failure == message) || (LinuxDnsSdUnreachableHint::TEXT == message))
            {
                messages.push_back(message);
            }
        }
        return messages;
    };
    // The browser tries again at once and then once a pass: wait for two tries.
    ASSERT_TRUE(WaitUntil(
        [&]() {
            const std::vector<std::string> messages = failuresAndHints();
            // Two failures mean at least one retry followed the first attempt.
            return std::count(messages.begin(), messages.end(), failure) >= 2;
        },
        std::chrono::seconds(30)));
    const std::vector<std::string> messages = failuresAndHints();
    ASSERT_GE(messages.size(), 2u);
    // The failure comes first and the hint right after it.
    EXPECT_EQ(failure, messages[0]);
    EXPECT_EQ(LinuxDnsSdUnreachableHint::TEXT, messages[1]);
    // The hint appears once, though the failure repeats on each retry.
    EXPECT_EQ(1, std::count(messages.begin(), messages.end(), std::string(LinuxDnsSdUnreachableHint::TEXT)));
}

TEST_F(LinuxOcp1ServiceBrowserTest, TerminateReportsEveryRecordAsGoneResolvedFirst)
{
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", true, m_recorder));
    Announce("Resolved");
    ASSERT_TRUE(WaitForResolutions(1));
    // A resolved instance with port 1 and an empty TXT record, reported once its A record is
    // answered.
    const DNSServiceRef query = Resolve(Resolutions()[0], "Resolved._oca._tcp.local", "r.local", 1, "");
    m_api.AnswerQuery(query, kDNSServiceFlagsAdd, kDNSServiceErr_NoError, "r.local", kDNSServiceType_A,
                      kDNSServiceClass_IN, HexBytes("7F 00 00 01"));
    ASSERT_TRUE(m_recorder.WaitFor(1));
    // A second instance that is left resolving when Terminate runs.
    Announce("Resolving");
    ASSERT_TRUE(WaitForResolutions(2));

    // Terminate(true) reports both records as gone, the resolved one before the one still
    // resolving, and leaves no live reference.
    m_browser->Terminate(true);
    std::vector<Report> reports = m_recorder.Reports();
    ASSERT_EQ(3u, reports.size());
    EXPECT_FALSE(reports[1].added);
    EXPECT_EQ("Resolved", reports[1].name);
    EXPECT_FALSE(reports[2].added);
    EXPECT_EQ("Resolving", reports[2].name);
    EXPECT_EQ(0u, m_api.LiveReferences());

    // A second Terminate, with false, adds no report.
    m_browser->Terminate(false);
    EXPECT_EQ(3u, m_recorder.Reports().size());
}

TEST_F(LinuxOcp1ServiceBrowserTest, ExhaustedServicePoolDropsTheFoundInstance)
{
    // TearDown and SetUp run again so Initialize sees a pool of one; the test framework then runs
    // TearDown once more at the end.
    TearDown();
    m_nrServices = 1;
    SetUp();
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", false, m_recorder));
    Announce("First");
    Announce("Second");
    ASSERT_TRUE(m_api.WaitUntilAnswered());
    // "First" takes the only service object, so "Second" is dropped and only logged.
    ASSERT_EQ(1u, m_recorder.Reports().size());
    EXPECT_TRUE(m_ocf.Sink().Contains("Unable to resolve service Second, no more service objects available"));
}

TEST_F(LinuxOcp1ServiceBrowserTest, ReconfirmationQueriesTheServiceAndPointerRecords)
{
    m_api.EmulateUnsupportedFlags();
    // The daemon answers each reconfirmation query at once.
    m_api.SetCreationHook([](FakeDnsServiceApi& api, const FakeDnsServiceApi::Call& call) {
        if (("QueryRecord" == call.function) && (kDNSServiceType_SRV == call.rrtype))
        {
            api.AnswerQuery(call.ref, 0, kDNSServiceErr_NoError, call.name, kDNSServiceType_SRV, kDNSServiceClass_IN,
                            HexBytes("00 00 00 00 C3 50 00"));
        }
        if (("QueryRecord" == call.function) && (kDNSServiceType_PTR == call.rrtype))
        {
            api.AnswerQuery(call.ref, 0, kDNSServiceErr_NoError, call.name, kDNSServiceType_PTR, kDNSServiceClass_IN,
                            HexBytes("07 41 6D 70 20 31 2E 61 04 5F 6F 63 61 04 5F 74 63 70 05 6C 6F 63 61 6C 00"));
        }
    });
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "local", true, m_recorder));
    Announce("Amp 1.a");
    ASSERT_TRUE(WaitForResolutions(1));
    const DNSServiceRef query = Resolve(Resolutions()[0], "Amp\\0321\\.a._oca._tcp.local", "amp.local", 1, "");
    m_api.AnswerQuery(query, kDNSServiceFlagsAdd, kDNSServiceErr_NoError, "amp.local", kDNSServiceType_A,
                      kDNSServiceClass_IN, HexBytes("0A 00 00 07"));
    ASSERT_TRUE(m_recorder.WaitFor(1));

    // ReconfirmService takes an address string and returns true; the work itself runs on the
    // browser's thread.
    EXPECT_TRUE(m_browser->ReconfirmService("10.0.0.7"));
    // Waits for the four reconfirmation calls before the thread is ended.
    ASSERT_TRUE(m_api.WaitForCalls("ReconfirmRecord", 4));
    // Waits for the thread to end, and with it the reconfirmation.
    m_browser->Terminate(false);
    std::vector<FakeDnsServiceApi::Call> queries;
    for (const FakeDnsServiceApi::Call& call : m_api.Calls("QueryRecord"))
    {
        // The A query made while resolving is left out, leaving only the reconfirmation queries.
        if (kDNSServiceType_A != call.rrtype)
        {
            queries.push_back(call);
        }
    }
    ASSERT_EQ(4u, queries.size());
    // Index 1 asks for the SRV record under the escaped full name with a null context; index 3
    // asks for the PTR record of type plus domain on interface 0.
    EXPECT_EQ("Amp\\0321\\.a._oca._tcp.local", queries[1].name);
    EXPECT_EQ(kDNSServiceType_SRV, queries[1].rrtype);
    EXPECT_EQ(nullptr, queries[1].context);
    EXPECT_EQ("_oca._tcp.local", queries[3].name);
    EXPECT_EQ(kDNSServiceType_PTR, queries[3].rrtype);
    EXPECT_EQ(0u, queries[3].interfaceIndex);

    // Both records are reconfirmed with force; the library refuses every
    // reconfirmation, which is only a warning.
    const std::vector<FakeDnsServiceApi::Call> reconfirmations = m_api.Calls("ReconfirmRecord");
    ASSERT_EQ(4u, reconfirmations.size());
    // Indices 0 and 2 carry Force, for the SRV and the PTR record; index 1 has flags 0.
    EXPECT_EQ(kDNSServiceFlagsForce, reconfirmations[0].flags);
    EXPECT_EQ(0u, reconfirmations[1].flags);
    EXPECT_EQ(kDNSServiceType_SRV, reconfirmations[0].rrtype);
    EXPECT_EQ(kDNSServiceFlagsForce, reconfirmations[2].flags);
    EXPECT_EQ(kDNSServiceType_PTR, reconfirmations[2].rrtype);
    // The PTR record is reconfirmed with exactly the bytes its query answered.
    EXPECT_EQ("07 41 6D 70 20 31 2E 61 04 5F 6F 63 61 04 5F 74 63 70 05 6C 6F 63 61 6C 00",
              ToHex(reconfirmations[2].data));
    EXPECT_TRUE(m_ocf.Sink().Contains("Failed to reconfirm the service record of Amp\\0321\\.a._oca._tcp.local"));
    EXPECT_TRUE(m_ocf.Sink().Contains("Failed to reconfirm the pointer record of _oca._tcp.local"));
}

TEST_F(LinuxOcp1ServiceBrowserTest, ReconfirmationOutsideTheLocalDomainDoesNothing)
{
    // The domain is "lan", not "local".
    ASSERT_EQ(ZC_SC_NO_ERROR, m_browser->Browse(0, "_oca._tcp", "lan", false, m_recorder));
    Announce("Amp");
    ASSERT_TRUE(m_recorder.WaitFor(1));
    // ReconfirmService still returns true, but nothing is queried or reconfirmed.
    EXPECT_TRUE(m_browser->ReconfirmService("Amp"));
    // Two answered rounds: the reconfirmation at the end of the first has run.
    Announce("Other");
    ASSERT_TRUE(m_recorder.WaitFor(2));
    Announce("Third");
    ASSERT_TRUE(m_recorder.WaitFor(3));
    // After two more answered rounds, no query and no reconfirmation was made.
    EXPECT_TRUE(m_api.Calls("QueryRecord").empty());
    EXPECT_TRUE(m_api.Calls("ReconfirmRecord").empty());
}

TEST(LinuxOcp1ServiceBrowserDecoding, UnescapeTurnsEscapesIntoTheirCharacters)
{
    // Backslash-dot gives a dot and three decimal digits give that character; an unknown escape,
    // too few digits, a value over 255, a trailing backslash and an empty name are kept as they
    // are.
    const struct
    {
        std::string escaped;
        std::string plain;
    } cases[] = {
        {"a\\.b\\032c", "a.b c"},
        {"back\\\\slash", "back\\slash"},
        {"keep\\x", "keep\\x"},
        {"short\\03", "short\\03"},
        {"big\\999", "big\\999"},
        {"end\\", "end\\"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        // The escaped input is streamed into the failure message, so a failing case names itself.
        EXPECT_EQ(c.plain, LinuxOcp1ServiceBrowser::UnescapeFullName(c.escaped)) << c.escaped;
    }
}

TEST(LinuxOcp1ServiceBrowserDecoding, TxtRecordIsSplitWithinItsLength)
{
    // Each entry is a length byte and that many bytes; a zero length adds no entry, so "00" yields
    // nothing and the first case skips its zero byte.
    const struct
    {
        std::string hex;
        std::vector<std::string> entries;
    } cases[] = {
        {"03 61 3D 31 00 02 62 63", {"a=1", "bc"}},
        {"", {}},
        {"00", {}},
        // An entry that claims more than the record holds is cut at its end.
        {"03 61 3D 31 05 62 63", {"a=1", "bc"}},
    };
    for (const auto& c : cases)
    {
        const std::vector<std::uint8_t> bytes = HexBytes(c.hex);
        // The length is cast to UINT16, the type the decoder takes.
        EXPECT_EQ(c.entries, LinuxOcp1ServiceBrowser::SplitTxtRecord(bytes.data(), static_cast<UINT16>(bytes.size())))
            << c.hex;
    }
}

TEST(LinuxOcp1ServiceBrowserDecoding, PointerDataIsReadAsDottedName)
{
    // Labels are length-prefixed and each gets a dot after it; a zero byte or the end of data ends
    // the name, and a label longer than the data left is cut, so "05 41 6D" gives "Am.".
    const struct
    {
        std::string hex;
        std::string name;
    } cases[] = {
        {"03 41 6D 70 04 5F 6F 63 61 00", "Amp._oca."},
        {"03 41 6D 70", "Amp."},
        {"05 41 6D", "Am."},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        const std::vector<std::uint8_t> bytes = HexBytes(c.hex);
        // The byte count is cast to UINT16, the decoder's length type; empty data yields an empty
        // name.
        EXPECT_EQ(c.name, LinuxOcp1ServiceBrowser::DecodeDottedName(bytes.data(), static_cast<UINT16>(bytes.size())))
            << c.hex;
    }
}

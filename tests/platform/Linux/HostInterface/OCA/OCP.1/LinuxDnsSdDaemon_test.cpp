/*
 * Integration tests against a private DNS-SD daemon. They register a service and browse it back
 * through Ocp1HostInterface, then call LinuxDnsServiceApi directly and check that standard error
 * gets no "WARNING". Receiver takes both register replies and browse results on the library's
 * threads. It stores copies under one mutex and wakes waiters through a condition variable, with
 * bounded waits. StandardErrorCapture points descriptor 2 at a file in a temporary directory until
 * Text or its destructor restores it. Both tests skip unless OCA_PRIVATE_DNSSD is exactly "1".
 */
#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <net/if.h>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceApi.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceConstants.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/Ocp1HostInterfaceLinuxFactory.h"
#include "support/ScopedHostInterface.h"
#include "support/TemporaryDirectory.h"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Registration and browsing against a real DNS-SD daemon: the private one
// that scripts/with-private-dnssd.sh runs next to the tests, which sees
// nothing but loopback. Outside that script the test is skipped, so that it
// never reaches a daemon that serves a real network.

namespace
{
bool PrivateDaemonRuns()
{
    // Only the exact value "1" enables the tests; an unset variable or any other value skips them.
    const char* flag = std::getenv("OCA_PRIVATE_DNSSD");
    return (nullptr != flag) && (std::string(flag) == "1");
}

// What the process writes to standard error while it lives, in a file.
class StandardErrorCapture
{
public:
    // Flushes first so text already buffered goes to the old target. It keeps a duplicate of
    // descriptor 2 to restore later, and redirects only when both the duplicate and the file
    // opened. The file's own descriptor is closed afterwards, since descriptor 2 now refers to the
    // file.
    StandardErrorCapture() : m_path(m_directory.File("stderr.txt"))
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int file(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if ((m_saved >= 0) && (file >= 0))
        {
            static_cast<void>(::dup2(file, STDERR_FILENO));
        }
        if (file >= 0)
        {
            ::close(file);
        }
    }
    ~StandardErrorCapture() { Restore(); }

    // Ends the capture and gives what was written.
    std::string Text()
    {
        // Restores before reading so text still buffered in stderr reaches the file first.
        Restore();
        return TemporaryDirectory::ReadFile(m_path);
    }

private:
    // Setting m_saved to -1 makes this idempotent, so the destructor after Text does nothing more.
    void Restore()
    {
        if (m_saved >= 0)
        {
            std::fflush(stderr);
            static_cast<void>(::dup2(m_saved, STDERR_FILENO));
            ::close(m_saved);
            m_saved = -1;
        }
    }

    // Declared before m_path because m_path is built from it in the initializer list; members are
    // constructed in declaration order.
    TemporaryDirectory m_directory;
    std::string m_path;
    int m_saved = -1;
};

// The replies are not needed: the test only checks the call results and what reaches standard
// error.
void DNSSD_API IgnoreResolveReply(DNSServiceRef, DNSServiceFlags, uint32_t, DNSServiceErrorType, const char*,
                                  const char*, uint16_t, uint16_t, const unsigned char*, void*)
{
}

void DNSSD_API IgnoreRecordReply(DNSServiceRef, DNSServiceFlags, uint32_t, DNSServiceErrorType, const char*,
                                 uint16_t, uint16_t, uint16_t, const void*, uint32_t, void*)
{
}

// A copy taken inside the browse callback, so it stays valid after the IOcp1Service it came from.
struct Found
{
    std::string name;
    std::string address;
    UINT16 port;
    std::vector<std::string> txt;
};

class Receiver : public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply, public IOcp1Service::IOcp1ServiceRegisterReply
{
public:
    // Records only added services that came without error and have a host address, so only
    // resolved services are stored.
    void OnServiceBrowseReply(ZeroConfStatusCode statusCode, bool serviceAdded, IOcp1Service* service) override
    {
        if ((ZC_SC_NO_ERROR != statusCode) || !serviceAdded || (nullptr == service) ||
            service->GetHostIpAddress().empty())
        {
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_found.push_back(Found{service->GetName(), service->GetHostIpAddress(), service->GetPort(),
                                service->GetTxtRecord()});
        m_changed.notify_all();
    }

    void OnServiceRegisterReply(ZeroConfStatusCode statusCode, IOcp1Service*) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_registrations.push_back(statusCode);
        m_changed.notify_all();
    }

    bool WaitForRegistration()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate form rechecks after spurious wakeups; the result is false if no reply came
        // within 10 s.
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&]() { return !m_registrations.empty(); });
    }

    bool WaitForFound(const std::string& name, Found& found)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Every wake rescans the whole list, and the first entry with a matching name is copied
        // out.
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&]() {
            for (const Found& candidate : m_found)
            {
                if (candidate.name == name)
                {
                    found = candidate;
                    return true;
                }
            }
            return false;
        });
    }

    std::vector<ZeroConfStatusCode> Registrations()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy taken under the lock, so the caller never reads the vector while a
        // callback appends to it.
        return m_registrations;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Found> m_found;
    std::vector<ZeroConfStatusCode> m_registrations;
};
}

TEST(LinuxDnsSdDaemon, RegisteredServiceIsBrowsedAndResolvedToLoopback)
{
    if (!PrivateDaemonRuns())
    {
        GTEST_SKIP() << "runs only under scripts/with-private-dnssd.sh";
    }
    // The compatibility library's notice on every call says nothing new.
    ::setenv("AVAHI_COMPAT_NOWARN", "1", 0);
    ScopedHostInterface ocf;
    Ocp1HostInterfaceLinuxFactory factory;
    Ocp1HostInterface& hostInterface = Ocp1HostInterface::GetInstance();
    ASSERT_TRUE(hostInterface.Initialize(factory, 0, 0, 0));

    // A type of its own, so that runs at the same time do not see each other.
    const std::string type = "_oct" + std::to_string(::getpid() % 100000) + "._tcp";
    const std::string name = "oca test " + std::to_string(::getpid());
    const UINT16 port = static_cast<UINT16>(40000 + ::getpid() % 20000);
    Receiver receiver;

    IOcp1Service* service = hostInterface.RetrieveRegistrationService(true);
    ASSERT_NE(nullptr, service);
    // Only on loopback, whatever daemon answers.
    EXPECT_EQ(ZC_SC_NO_ERROR, service->Register(::if_nametoindex("lo"), name, type, port, {"txtvers=1", "k=v w"},
                                                "local", &receiver));
    EXPECT_TRUE(receiver.WaitForRegistration());
    // Exactly one register reply, and it reports success.
    EXPECT_THAT(receiver.Registrations(), ElementsAre(ZC_SC_NO_ERROR));

    IOcp1ServiceBrowser* browser = hostInterface.RetrieveServiceBrowser();
    ASSERT_NE(nullptr, browser);
    EXPECT_EQ(ZC_SC_NO_ERROR, browser->Browse(0, type, "local", true, receiver));
    Found found;
    EXPECT_TRUE(receiver.WaitForFound(name, found)) << "the registered service was not found and resolved";
    // The daemon sees only loopback, so the address it resolves to must be 127.0.0.1.
    EXPECT_EQ("127.0.0.1", found.address);
    EXPECT_EQ(port, found.port);
    // The daemon keeps TXT entries in an order of its own.
    EXPECT_THAT(found.txt, UnorderedElementsAre("txtvers=1", "k=v w"));

    // Releases the browser and the service before Terminate, then frees the singleton.
    hostInterface.ReleaseServiceBrowser(browser);
    hostInterface.ReleaseRegistrationService(service);
    hostInterface.Terminate();
    Ocp1HostInterface::FreeInstance();
}

TEST(LinuxDnsSdDaemon, TheLibraryIsCalledOnlyAsItTakesSoItWritesNoBanner)
{
    if (!PrivateDaemonRuns())
    {
        GTEST_SKIP() << "runs only under scripts/with-private-dnssd.sh";
    }
    // The library's banner at its first call is the program's to silence.
    ::setenv("AVAHI_COMPAT_NOWARN", "1", 0);
    LinuxDnsServiceApi library;
    // The capture starts after the library object is built, so only the calls below are checked
    // for output.
    StandardErrorCapture standardError;
    // The flags the browser asks for, which the compatibility layer refuses
    // with a banner of its own each time, whatever the environment says.
    DNSServiceRef resolution = nullptr;
    EXPECT_EQ(kDNSServiceErr_NoError, library.Resolve(&resolution, kDNSServiceFlagsDefault, 0, "nobody", "_oca._tcp",
                                                      "local", &IgnoreResolveReply, nullptr));
    DNSServiceRef query = nullptr;
    EXPECT_EQ(kDNSServiceErr_NoError,
              library.QueryRecord(&query, kDNSServiceFlagsReturnIntermediates, 0, "nobody.local", kDNSServiceType_A,
                                  kDNSServiceClass_IN, &IgnoreRecordReply, nullptr));
    const unsigned char address[4] = {127, 0, 0, 1};
    // Reconfirming is expected to report Unsupported; the check is that it still writes no banner.
    EXPECT_EQ(kDNSServiceErr_Unsupported, library.ReconfirmRecord(kDNSServiceFlagsForce, 0, "nobody.local",
                                                                  kDNSServiceType_A, kDNSServiceClass_IN,
                                                                  sizeof(address), address));
    // Only references the calls actually set are deallocated.
    for (DNSServiceRef reference : {resolution, query})
    {
        if (nullptr != reference)
        {
            library.RefDeallocate(reference);
        }
    }
    const std::string written(standardError.Text());
    // Text has ended the capture, so what it returns holds everything the calls wrote.
    EXPECT_EQ(std::string::npos, written.find("WARNING")) << written;
}

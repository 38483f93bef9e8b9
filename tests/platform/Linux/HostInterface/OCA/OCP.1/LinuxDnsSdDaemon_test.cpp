#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <net/if.h>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/Ocp1HostInterfaceLinuxFactory.h"
#include "support/ScopedHostInterface.h"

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
    const char* flag = std::getenv("OCA_PRIVATE_DNSSD");
    return (nullptr != flag) && (std::string(flag) == "1");
}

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
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&]() { return !m_registrations.empty(); });
    }

    bool WaitForFound(const std::string& name, Found& found)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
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
    EXPECT_THAT(receiver.Registrations(), ElementsAre(ZC_SC_NO_ERROR));

    IOcp1ServiceBrowser* browser = hostInterface.RetrieveServiceBrowser();
    ASSERT_NE(nullptr, browser);
    EXPECT_EQ(ZC_SC_NO_ERROR, browser->Browse(0, type, "local", true, receiver));
    Found found;
    EXPECT_TRUE(receiver.WaitForFound(name, found)) << "the registered service was not found and resolved";
    EXPECT_EQ("127.0.0.1", found.address);
    EXPECT_EQ(port, found.port);
    // The daemon keeps TXT entries in an order of its own.
    EXPECT_THAT(found.txt, UnorderedElementsAre("txtvers=1", "k=v w"));

    hostInterface.ReleaseServiceBrowser(browser);
    hostInterface.ReleaseRegistrationService(service);
    hostInterface.Terminate();
    Ocp1HostInterface::FreeInstance();
}

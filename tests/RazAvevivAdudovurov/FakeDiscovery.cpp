/*
 * Stands in for DNS-SD discovery by installing a factory whose service browsers are fakes. A fake
 * browser accepts a browse and publishes its reply object in file-level state guarded by one
 * mutex. Inject and Remove push found or lost services through that reply, and report nothing
 * while no browse is active. WaitForBrowsing blocks until a browse starts, and OnBrowse queues an
 * action that runs on the browsing thread.
 */
#include "FakeDiscovery.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "RazAvevivAdudovurov/runtime/ControllerRuntime.h"

namespace
{
std::mutex gs_mutex;
std::condition_variable gs_browsing;
IOcp1ServiceBrowser::IOcp1ServiceBrowseReply* gs_reply(nullptr);
std::vector<std::unique_ptr<FakeService>> gs_services;
std::function<void()> gs_onBrowse;

class FakeServiceBrowser : public IOcp1ServiceBrowser
{
public:
    // Clearing the shared reply here stops later Inject or Remove calls from reaching this
    // browser's reply object.
    ~FakeServiceBrowser() override { Terminate(false); }

    ZeroConfStatusCode Browse(UINT32, const std::string& registrationType, const std::string& domain, bool resolve,
                              IOcp1ServiceBrowseReply& callbackObject) override
    {
        // Only an OCA TCP browse in the local domain that asks for resolving is accepted; anything
        // else returns ZC_SC_BAD_PARAM without recording the reply.
        if ((registrationType != "_oca._tcp") || (domain != "local") || !resolve)
        {
            return ZC_SC_BAD_PARAM;
        }
        std::function<void()> onBrowse;
        {
            std::lock_guard<std::mutex> lock(gs_mutex);
            gs_reply = &callbackObject;
            // The swap empties gs_onBrowse so the action runs at most once. It is called after the
            // lock is released, so it may call Inject, which locks the same mutex.
            onBrowse.swap(gs_onBrowse);
            gs_browsing.notify_all();
        }
        if (onBrowse)
        {
            onBrowse();
        }
        return ZC_SC_NO_ERROR;
    }
    bool ReconfirmService(const std::string&) override { return true; }
    void Terminate(bool) override
    {
        std::lock_guard<std::mutex> lock(gs_mutex);
        gs_reply = nullptr;
    }
};

void Report(bool added, FakeService* service)
{
    // Held while reporting, as a browser does not report after Terminate.
    std::lock_guard<std::mutex> lock(gs_mutex);
    if (nullptr != gs_reply)
    {
        gs_reply->OnServiceBrowseReply(ZC_SC_NO_ERROR, added, service);
    }
}
} // namespace

FakeService::FakeService(const std::string& name, const std::string& address, std::uint16_t port,
                         const std::string& domain)
    : m_name(name), m_address(address), m_port(port), m_domain(domain)
{
}

IOcp1ServiceBrowser* FakeDiscovery::Factory::CreateServiceBrowser(UINT16) const
{
    return new FakeServiceBrowser();
}

FakeDiscovery::FakeDiscovery()
{
    UseOcp1HostInterfaceFactory(&m_factory);
}

FakeDiscovery::~FakeDiscovery()
{
    UseOcp1HostInterfaceFactory(nullptr);
}

void FakeDiscovery::OnBrowse(const std::function<void()>& action)
{
    std::lock_guard<std::mutex> lock(gs_mutex);
    gs_onBrowse = action;
}

bool FakeDiscovery::WaitForBrowsing()
{
    std::unique_lock<std::mutex> lock(gs_mutex);
    // Returns false if no browse has registered a reply within ten seconds; it returns at once if
    // one already has.
    return gs_browsing.wait_for(lock, std::chrono::seconds(10), []() { return nullptr != gs_reply; });
}

FakeService* FakeDiscovery::Inject(const std::string& name, const std::string& address, std::uint16_t port,
                                   const std::string& domain)
{
    FakeService* service(nullptr);
    {
        std::lock_guard<std::mutex> lock(gs_mutex);
        // Records are never erased, so returned pointers stay valid; Remove only reports the
        // service as gone.
        gs_services.emplace_back(std::make_unique<FakeService>(name, address, port, domain));
        service = gs_services.back().get();
    }
    // Report locks gs_mutex itself, so the scope above must end first.
    Report(true, service);
    return service;
}

void FakeDiscovery::Remove(FakeService* service)
{
    Report(false, service);
}

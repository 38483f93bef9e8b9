#ifndef TESTS_RAZAVEVIVADUDOVUROV_FAKEDISCOVERY_H
#define TESTS_RAZAVEVIVADUDOVUROV_FAKEDISCOVERY_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1ServiceBrowser.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/Ocp1HostInterfaceLinuxFactory.h"

// A service as the DNS-SD browser reports it once resolved.
class FakeService : public IOcp1Service
{
public:
    FakeService(const std::string& name, const std::string& address, std::uint16_t port,
                const std::string& domain = "local");

    ZeroConfStatusCode Register(UINT32, const std::string&, const std::string&, UINT16,
                                const std::vector<std::string>&, const std::string&,
                                IOcp1ServiceRegisterReply*) override
    {
        return ZC_SC_REFUSED;
    }
    std::string GetName() const override { return m_name; }
    std::string GetRegistrationType() const override { return "_oca._tcp"; }
    std::string GetFullName() override { return m_name + "._oca._tcp." + m_domain + "."; }
    std::string GetHostName() const override { return "localhost"; }
    std::string GetHostIpAddress() const override { return m_address; }
    UINT16 GetPort() const override { return m_port; }
    std::vector<std::string> GetTxtRecord() const override { return {"txtvers=1"}; }
    std::string GetDomainName() const override { return m_domain; }
    UINT32 GetInterfaceIndex() const override { return 1; }
    void Dispose() override {}
    void SetBrowsedParameters(UINT32, const std::string&, const std::string&, const std::string&) override {}
    bool SetParameters(const std::string&, const std::string&, UINT16, const std::vector<std::string>&) override
    {
        return false;
    }
    void SetIPAddress(const std::string&) override {}

private:
    std::string m_name;
    std::string m_address;
    std::uint16_t m_port;
    std::string m_domain;
};

// Discovery without DNS-SD: the controller's browser is a fake, and the
// test reports services to it as the browser's reply thread would. Install
// before the start (the factory must live through the run).
class FakeDiscovery
{
public:
    FakeDiscovery();
    ~FakeDiscovery();

    // Waits (bounded) until the controller browses.
    static bool WaitForBrowsing();
    // Runs once on the controller's own thread as its browsing starts, as
    // a browser reports a service it finds at once.
    static void OnBrowse(const std::function<void()>& action);
    // Reports a found service; the record lives until the process ends, as
    // a browser's would while it is advertised. Returns it for Remove.
    static FakeService* Inject(const std::string& name, const std::string& address, std::uint16_t port,
                               const std::string& domain = "local");
    // Reports the service as gone.
    static void Remove(FakeService* service);

private:
    class Factory : public Ocp1HostInterfaceLinuxFactory
    {
    public:
        IOcp1ServiceBrowser* CreateServiceBrowser(UINT16 nrServices) const override;
    };
    Factory m_factory;
};

#endif

#ifndef OCP1_HOST_INTERFACE_H
#define OCP1_HOST_INTERFACE_H

#include <cstdint>
#include <memory>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/OcfHostMutexObjectPool.h"
#include "common/HostInterface/OCA/OCF/OcfTypes.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Network.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1ServiceBrowser.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterfaceFactory.h"
#include "common/Utilities/Singleton.h"

// Which IP control networks the host interface supports; bit 0 also
// registers the handler of network-change events.
enum SupportedIpControlNetwork
{
    SUPPORTED_IP_CONTROL_NETWORK_NONE = 0,
    SUPPORTED_IP_CONTROL_NETWORK_TCP = 1
};

// Process-wide entry to the platform services of the OCP.1 binding: pools of
// sockets, DNS-SD services and browsers made through the factory given at
// Initialize, the one network-interface object, and byte-order conversion.
class Ocp1HostInterface : public Singleton<Ocp1HostInterface>
{
public:
    bool Initialize(const Ocp1HostInterfaceFactory& factory, UINT16 nrSockets, UINT16 nrServices,
                    UINT16 nrBrowsers);
    // Nothing is undone on failure: Terminate is called in any case.
    bool Initialize(const Ocp1HostInterfaceFactory& factory, UINT16 nrSockets, UINT16 nrServices,
                    UINT16 nrBrowsers, SupportedIpControlNetwork supportedNetworks);
    // Every retrieved socket, service and browser must be back before this.
    void Terminate();

    // A closed socket set to the given protocol types, or null.
    IOcp1Socket* RetrieveSocket(SocketNetworkProtocolType networkProtocolType,
                                SocketTransportProtocolType transportProtocolType);
    // The caller closes the socket first.
    void ReleaseSocket(IOcp1Socket* socket);
    // With bAddToRun the service is driven by Run until it is released.
    IOcp1Service* RetrieveRegistrationService(bool bAddToRun);
    // Disposes of the service and returns it.
    void ReleaseRegistrationService(IOcp1Service* service);
    IOcp1ServiceBrowser* RetrieveServiceBrowser();
    // Terminates the browser without reporting its services as lost, and returns it.
    void ReleaseServiceBrowser(IOcp1ServiceBrowser* browser);

    // The network-interface object; null before Initialize and after Terminate.
    IOcp1Network* GetNetworkObject();

    // One pass of the main loop: drives the active services and the network object.
    void Run();

    // Network order is big-endian.
    static UINT64 ConvertFromHostByteOrderToNetworkOrder(UINT64 value);
    static UINT32 ConvertFromHostByteOrderToNetworkOrder(UINT32 value);
    static UINT16 ConvertFromHostByteOrderToNetworkOrder(UINT16 value);
    static UINT64 ConvertFromNetworkOrderToHostByteOrder(UINT64 value);
    static UINT32 ConvertFromNetworkOrderToHostByteOrder(UINT32 value);
    static UINT16 ConvertFromNetworkOrderToHostByteOrder(UINT16 value);

    virtual ~Ocp1HostInterface();

private:
    friend class Singleton<Ocp1HostInterface>;
    Ocp1HostInterface();
    Ocp1HostInterface(const Ocp1HostInterface&) = delete;
    Ocp1HostInterface& operator=(const Ocp1HostInterface&) = delete;

    // Pool whose objects come from the host interface's factory and whose
    // guard mutex comes from the OCF host interface.
    template <class T>
    class FactoryPool : public OcfHostMutexObjectPool<T>
    {
    public:
        FactoryPool(Ocp1HostInterface& hostInterface, UINT16 nrObjects)
            : OcfHostMutexObjectPool<T>(nrObjects), m_hostInterface(hostInterface)
        {
        }

    protected:
        const Ocp1HostInterfaceFactory* Factory() const
        {
            return m_hostInterface.m_pFactory;
        }

    private:
        Ocp1HostInterface& m_hostInterface;
    };

public:
    class SocketPool : public FactoryPool<IOcp1Socket>
    {
    public:
        SocketPool(Ocp1HostInterface& hostInterface, UINT16 nrSockets);

    protected:
        IOcp1Socket* CreateObject() const override;
    };

    class ServicePool : public FactoryPool<IOcp1Service>
    {
    public:
        ServicePool(Ocp1HostInterface& hostInterface, UINT16 nrServices);

    protected:
        IOcp1Service* CreateObject() const override;
    };

    class ServiceBrowserPool : public FactoryPool<IOcp1ServiceBrowser>
    {
    public:
        ServiceBrowserPool(Ocp1HostInterface& hostInterface, UINT16 nrBrowsers, UINT16 nrServices);

    protected:
        IOcp1ServiceBrowser* CreateObject() const override;

    private:
        // Service capacity handed to every browser made.
        UINT16 m_nrServices;
    };

private:
    // Gives the configuration store a hardware address for the serial number.
    static bool LookupMacAddress(UINT8 (&macAddress)[6], UINT32& nrInterfaces);

    const Ocp1HostInterfaceFactory* m_pFactory;
    std::unique_ptr<SocketPool> m_pSocketPool;
    std::unique_ptr<ServicePool> m_pServicePool;
    std::unique_ptr<ServiceBrowserPool> m_pServiceBrowserPool;
    IOcp1Network* m_pNetwork;
    std::vector<IOcp1Service*> m_activeServices;
    IOcfMutex* m_pMutex;
};

// A registration service lent for a scope: it goes back to the host
// interface when the loan ends, unless release() hands it on.
struct Ocp1ServiceReturn
{
    void operator()(IOcp1Service* service) const
    {
        Ocp1HostInterface::GetInstance().ReleaseRegistrationService(service);
    }
};
typedef std::unique_ptr<IOcp1Service, Ocp1ServiceReturn> Ocp1ServiceLoan;

#endif // OCP1_HOST_INTERFACE_H

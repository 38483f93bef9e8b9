/*
 * Serves as the process-wide host interface of the OCP.1 binding. Initialize stores the factory,
 * builds the socket, service and browser pools whose objects come from that factory, takes a mutex
 * from the OCF host interface, and creates the network object under it. Terminate tears these down
 * in roughly the reverse order. The mutex guards m_pNetwork and m_activeServices, which Run walks
 * on every pass of the main loop. Objects go out by the Retrieve methods and must come back by the
 * matching Release methods before Terminate.
 */
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"

#include <algorithm>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCF/OcfMacAddressSource.h"
#include "common/HostInterface/OCA/OCF/OcfMutexLock.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1ByteOrder.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1NetworkHelper.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1SocketUse.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
// Brackets the process's use of the socket library. It lives here so that
// every program that uses the host interface links it in.
Ocp1SocketUse gs_socketUse;

// Interfaces asked for a hardware address for the serial number.
const UINT32 MAXIMUM_NUMBER_OF_NETWORK_INTERFACES = 10;
}

Ocp1HostInterface::SocketPool::SocketPool(Ocp1HostInterface& hostInterface, UINT16 nrSockets)
    : FactoryPool<IOcp1Socket>(hostInterface, nrSockets)
{
}

IOcp1Socket* Ocp1HostInterface::SocketPool::CreateObject() const
{
    // Factory() reads the host interface's m_pFactory; while that is null the pool gets no object
    // instead of calling through a null factory.
    return (nullptr == Factory()) ? nullptr : Factory()->CreateSocket();
}

Ocp1HostInterface::ServicePool::ServicePool(Ocp1HostInterface& hostInterface, UINT16 nrServices)
    : FactoryPool<IOcp1Service>(hostInterface, nrServices)
{
}

IOcp1Service* Ocp1HostInterface::ServicePool::CreateObject() const
{
    return (nullptr == Factory()) ? nullptr : Factory()->CreateRegistrationService();
}

Ocp1HostInterface::ServiceBrowserPool::ServiceBrowserPool(Ocp1HostInterface& hostInterface,
                                                          UINT16 nrBrowsers, UINT16 nrServices)
    : FactoryPool<IOcp1ServiceBrowser>(hostInterface, nrBrowsers), m_nrServices(nrServices)
{
}

IOcp1ServiceBrowser* Ocp1HostInterface::ServiceBrowserPool::CreateObject() const
{
    // Every browser is sized with the same count as the service pool: Initialize(f, 8, 4, 2) gives
    // browsers each made for 4 services.
    return (nullptr == Factory()) ? nullptr : Factory()->CreateServiceBrowser(m_nrServices);
}

Ocp1HostInterface::Ocp1HostInterface()
    : m_pFactory(nullptr),
      m_pSocketPool(nullptr),
      m_pServicePool(nullptr),
      m_pServiceBrowserPool(nullptr),
      m_pNetwork(nullptr),
      m_activeServices(),
      m_pMutex(nullptr)
{
}

Ocp1HostInterface::~Ocp1HostInterface()
{
    // Terminate must have run first, since it clears each of these pointers and pools;
    // m_activeServices empties only as services are released.
    OCA_ASSERT((nullptr == m_pFactory) && (nullptr == m_pNetwork) && (nullptr == m_pMutex));
    OCA_ASSERT((nullptr == m_pSocketPool) && (nullptr == m_pServicePool) && (nullptr == m_pServiceBrowserPool));
    OCA_ASSERT(m_activeServices.empty());
}

bool Ocp1HostInterface::Initialize(const Ocp1HostInterfaceFactory& factory, UINT16 nrSockets,
                                   UINT16 nrServices, UINT16 nrBrowsers)
{
    // Defaults to TCP support, so Ocp1NetworkHelper is initialised as well.
    return Initialize(factory, nrSockets, nrServices, nrBrowsers, SUPPORTED_IP_CONTROL_NETWORK_TCP);
}

bool Ocp1HostInterface::Initialize(const Ocp1HostInterfaceFactory& factory, UINT16 nrSockets,
                                   UINT16 nrServices, UINT16 nrBrowsers,
                                   SupportedIpControlNetwork supportedNetworks)
{
    // Must be set before the pools are built, since their CreateObject reaches the factory through
    // this object.
    m_pFactory = &factory;

    m_pSocketPool = std::make_unique<SocketPool>(*this, nrSockets);
    m_pSocketPool->Initialize();
    m_pServicePool = std::make_unique<ServicePool>(*this, nrServices);
    m_pServicePool->Initialize();
    m_pServiceBrowserPool = std::make_unique<ServiceBrowserPool>(*this, nrBrowsers, nrServices);
    m_pServiceBrowserPool->Initialize();

    // Sized for the service count so that adding active services under the mutex does not usually
    // reallocate.
    m_activeServices.reserve(nrServices);

    m_pMutex = OcfHostInterface::GetInstance().RetrieveMutex();

    bool success = false;
    {
        // LookupMacAddress takes this same mutex, so it never sees the network object half made.
        OcfMutexLock lock(m_pMutex);
        m_pNetwork = factory.CreateNetworkObject();
        if (nullptr != m_pNetwork)
        {
            success = m_pNetwork->Initialize();
            // Installed even when the network object's Initialize failed; that failure still shows
            // in the result.
            OcfMacAddressSource::SetLookup(&LookupMacAddress);
        }
    }

    if (0 != (supportedNetworks & SUPPORTED_IP_CONTROL_NETWORK_TCP))
    {
        // The && skips the helper once the network failed; with SUPPORTED_IP_CONTROL_NETWORK_NONE
        // the result is just the network object's Initialize.
        success = success && Ocp1NetworkHelper::Initialize();
    }
    return success;
}

void Ocp1HostInterface::Terminate()
{
    // The lookup is withdrawn under the mutex before the network object is deleted, so a
    // concurrent LookupMacAddress cannot reach a deleted object.
    Ocp1NetworkHelper::Shutdown();
    {
        OcfMutexLock lock(m_pMutex);
        if (nullptr != m_pNetwork)
        {
            OcfMacAddressSource::SetLookup(nullptr);
            m_pNetwork->Terminate();
            delete m_pNetwork;
            m_pNetwork = nullptr;
        }
    }

    // Pools go in the reverse order of their creation, while m_pFactory is still set.
    ShutdownAndDeletePool(m_pServiceBrowserPool);
    ShutdownAndDeletePool(m_pServicePool);
    ShutdownAndDeletePool(m_pSocketPool);

    // The mutex is released last, after everything it guarded is gone.
    if (nullptr != m_pMutex)
    {
        OcfHostInterface::GetInstance().ReleaseMutex(m_pMutex);
        m_pMutex = nullptr;
    }
    m_pFactory = nullptr;
}

IOcp1Socket* Ocp1HostInterface::RetrieveSocket(SocketNetworkProtocolType networkProtocolType,
                                               SocketTransportProtocolType transportProtocolType)
{
    // Null when there is no pool, before Initialize or after Terminate, or when the pool gives
    // none.
    IOcp1Socket* socket = (nullptr == m_pSocketPool) ? nullptr : m_pSocketPool->RetrieveObject();
    if (nullptr != socket)
    {
        // A pooled socket is always closed, so it takes both settings.
        const bool networkSet = socket->SetNetworkProtocolType(networkProtocolType);
        OCA_ASSERT(networkSet);
        const bool transportSet = socket->SetTransportProtocolType(transportProtocolType);
        OCA_ASSERT(transportSet);
    }
    return socket;
}

void Ocp1HostInterface::ReleaseSocket(IOcp1Socket* socket)
{
    if (nullptr != m_pSocketPool)
    {
        m_pSocketPool->ReturnObject(socket);
    }
}

IOcp1Service* Ocp1HostInterface::RetrieveRegistrationService(bool bAddToRun)
{
    IOcp1Service* service = (nullptr == m_pServicePool) ? nullptr : m_pServicePool->RetrieveObject();
    if ((nullptr != service) && bAddToRun)
    {
        OcfMutexLock lock(m_pMutex);
        // Only services asked for with bAddToRun are driven by Run.
        m_activeServices.push_back(service);
    }
    return service;
}

void Ocp1HostInterface::ReleaseRegistrationService(IOcp1Service* service)
{
    if ((nullptr == service) || (nullptr == m_pServicePool))
    {
        return;
    }
    {
        OcfMutexLock lock(m_pMutex);
        // Removed first under the mutex so Run no longer calls it; a service retrieved without
        // bAddToRun is simply not found.
        std::vector<IOcp1Service*>::iterator found =
            std::find(m_activeServices.begin(), m_activeServices.end(), service);
        if (found != m_activeServices.end())
        {
            m_activeServices.erase(found);
        }
    }
    // May wait for the service's reply thread: never under the own mutex.
    service->Dispose();
    m_pServicePool->ReturnObject(service);
}

IOcp1ServiceBrowser* Ocp1HostInterface::RetrieveServiceBrowser()
{
    return (nullptr == m_pServiceBrowserPool) ? nullptr : m_pServiceBrowserPool->RetrieveObject();
}

void Ocp1HostInterface::ReleaseServiceBrowser(IOcp1ServiceBrowser* browser)
{
    if ((nullptr == browser) || (nullptr == m_pServiceBrowserPool))
    {
        return;
    }
    // Stopped without lost-service reports before it goes back, so the next user gets an idle
    // browser.
    browser->Terminate(false);
    m_pServiceBrowserPool->ReturnObject(browser);
}

IOcp1Network* Ocp1HostInterface::GetNetworkObject()
{
    return m_pNetwork;
}

void Ocp1HostInterface::Run()
{
    // The mutex is held across every service's Run, so Retrieve and Release of services wait for
    // the whole pass.
    OcfMutexLock lock(m_pMutex);
    for (IOcp1Service* service : m_activeServices)
    {
        service->Run();
    }
    if (nullptr != m_pNetwork)
    {
        m_pNetwork->Run();
    }
}

bool Ocp1HostInterface::LookupMacAddress(UINT8 (&macAddress)[6], UINT32& nrInterfaces)
{
    // Set first, so that every false return leaves a defined count.
    nrInterfaces = 0;
    // As a static callback it reaches the object through the singleton; false when no instance
    // exists.
    Ocp1HostInterface* hostInterface = ExistingInstance();
    if (nullptr == hostInterface)
    {
        return false;
    }
    OcfMutexLock lock(hostInterface->m_pMutex);
    IOcp1Network* network = hostInterface->m_pNetwork;
    if (nullptr == network)
    {
        return false;
    }
    UINT32 indexes[MAXIMUM_NUMBER_OF_NETWORK_INTERFACES];
    nrInterfaces = network->GetAvailableInterfaceIndexes(indexes, MAXIMUM_NUMBER_OF_NETWORK_INTERFACES);
    // The count may exceed the buffer: with 12 interfaces nrInterfaces reports 12 but only the
    // first 10 indexes are checked.
    const UINT32 nrIndexes = std::min(nrInterfaces, MAXIMUM_NUMBER_OF_NETWORK_INTERFACES);
    for (UINT32 i = 0; i < nrIndexes; ++i)
    {
        UINT8 address[MAC_ADDRESS_SIZE] = {0, 0, 0, 0, 0, 0};
        // The first interface in index order with a non-zero address wins.
        if (network->GetMACAddress(indexes[i], address, MAC_ADDRESS_SIZE))
        {
            // An interface without a hardware address reports zeros: that
            // would make every such device the same serial number.
            const bool allZero =
                std::all_of(std::begin(address), std::end(address), [](UINT8 b) { return 0 == b; });
            if (!allZero)
            {
                std::copy(std::begin(address), std::end(address), std::begin(macAddress));
                return true;
            }
        }
    }
    return false;
}

UINT64 Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(UINT64 value)
{
    // The cast picks the fixed-width template instantiation; :: is needed because these members
    // hide the global function of the same name.
    return ::ConvertFromHostByteOrderToNetworkOrder(static_cast<std::uint64_t>(value));
}

UINT32 Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(UINT32 value)
{
    return ::ConvertFromHostByteOrderToNetworkOrder(static_cast<std::uint32_t>(value));
}

UINT16 Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(UINT16 value)
{
    return ::ConvertFromHostByteOrderToNetworkOrder(static_cast<std::uint16_t>(value));
}

UINT64 Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(UINT64 value)
{
    return ::ConvertFromNetworkOrderToHostByteOrder(static_cast<std::uint64_t>(value));
}

UINT32 Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(UINT32 value)
{
    return ::ConvertFromNetworkOrderToHostByteOrder(static_cast<std::uint32_t>(value));
}

UINT16 Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(UINT16 value)
{
    return ::ConvertFromNetworkOrderToHostByteOrder(static_cast<std::uint16_t>(value));
}

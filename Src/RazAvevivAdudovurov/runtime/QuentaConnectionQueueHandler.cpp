/*
 * Each pass of the polling thread takes at most one service from the discovery queue under the
 * administration mutex, reserves its full name in the services map with an invalid session and
 * copies its fields. It then works outside the mutex. Browsing tools are skipped, and the
 * controller's own advertisement is recorded under the local session. Other controllers and
 * devices are connected over TCP, recorded under the mutex and subscribed by class with the
 * matching connected callback. A failed connect, or a session already lost, erases the reservation
 * so that a later advertisement is tried again.
 */
#include "RazAvevivAdudovurov/runtime/QuentaConnectionQueueHandler.h"

#include <cstdio>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "RazAvevivAdudovurov/runtime/ApplicationMutexLock.h"
#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ControllerSubscriptions.h"
#include "RazAvevivAdudovurov/runtime/DeviceClassification.h"
#include "RazAvevivAdudovurov/runtime/QuentaConnectionLostDelegate.h"

namespace
{
// A service whose name holds this is a browsing tool, never a peer.
const char* const BROWSER_TOOL_NAME = "OCABrowser";
const char* const MUTEX_REFUSED = "Mutex could not be taken, communication with remote object not done";

// format must consume exactly one %s.
void Print(const char* format, const std::string& text)
{
    std::printf(format, text.c_str());
    std::fflush(stdout);
}
} // namespace

QuentaConnectionQueueHandler::QuentaConnectionQueueHandler(ServicesMap& services, OcaNetwork& tcpNetwork,
                                                           OcaNetwork* udpNetwork, ServicesList& connectionQueue,
                                                           OcaSessionList& retrieveQueue,
                                                           std::atomic<bool>& connectionRunning,
                                                           IOcfMutex& administrationLock, IOcfThread& thread,
                                                           UnregisteredLosses& losses)
    : QuentaPollingThread(connectionRunning),
      m_services(services),
      m_tcpNetwork(tcpNetwork),
      m_udpNetwork(udpNetwork),
      m_connectionQueue(connectionQueue),
      m_retrieveQueue(retrieveQueue),
      m_administrationLock(administrationLock),
      m_thread(thread),
      m_losses(losses)
{
    // These two members are kept but never read; the casts mark them as used.
    static_cast<void>(m_udpNetwork);
    static_cast<void>(m_retrieveQueue);
}

bool QuentaConnectionQueueHandler::TakeService(ServiceCopy& service)
{
    const ApplicationMutexLock lock(&m_administrationLock, MUTEX_REFUSED);
    if (!lock)
    {
        return false;
    }
    bool taken(false);
    if (!m_connectionQueue.empty())
    {
        // One entry leaves the queue per pass, whether or not it is taken.
        IOcp1Service* found(m_connectionQueue.front());
        m_connectionQueue.pop_front();
        // A null entry, or a full name already in the map, is dropped with no reservation, so a
        // service is handled once while its name stays there.
        if (nullptr != found)
        {
            service.fullName = found->GetFullName();
            // The invalid session marks the name as reserved until Record or Forget replaces it.
            if (m_services.end() == m_services.find(service.fullName))
            {
                // Copied now: the browser may discard the record once the
                // mutex is free.
                m_services[service.fullName] = OCA_INVALID_SESSIONID;
                service.name = found->GetName();
                service.address = found->GetHostIpAddress();
                service.port = found->GetPort();
                service.registrationType = found->GetRegistrationType();
                service.hostName = found->GetHostName();
                taken = true;
            }
        }
    }
    return taken;
}

void QuentaConnectionQueueHandler::RunPass()
{
    ServiceCopy service;
    if (!TakeService(service))
    {
        return;
    }
    // A match anywhere in the name counts.
    if (std::string::npos != service.name.find(BROWSER_TOOL_NAME))
    {
        // The reservation stays: never tried again during this run.
        return;
    }
    if (isController(service.name.c_str()))
    {
        // Only an advertisement with this controller's own address and port is its own; a
        // controller on the same host with another port is connected normally.
        if ((service.address == GetControllerIPaddress().GetString()) && (service.port == controllerPortID.load()))
        {
            MeetOwnAdvertisement(service);
        }
        else
        {
            ConnectController(service);
        }
    }
    else
    {
        ConnectDevice(service);
    }
}

void QuentaConnectionQueueHandler::MeetOwnAdvertisement(const ServiceCopy& service)
{
    // The controller takes the advertised instance name as its own.
    SetControllerName(OcaString(service.name));
    bool unique(true);
    // Recorded under the local session with no connect. The result is ignored, and unique carries
    // whether the name was free on to RunSubscriptions.
    static_cast<void>(Record(service, OCA_LOCAL_SESSIONID, true, unique));
    static_cast<void>(RunSubscriptions(OwnControllerSubscriptions(), OCA_LOCAL_SESSIONID, service.name,
                                       ctrlrConnectedPtr, unique, [this]() { return KeepGoing(); }));
}

void QuentaConnectionQueueHandler::ConnectController(const ServiceCopy& service)
{
    bool unique(true);
    const OcaSessionID session(ConnectAndRecord(service, true, unique));
    // Subscriptions run only for a recorded session; a failed connect or an already-lost session
    // skips them.
    if (OCA_INVALID_SESSIONID != session)
    {
        static_cast<void>(RunSubscriptions(OtherControllerSubscriptions(), session, service.name, ctrlrConnectedPtr,
                                           unique, [this]() { return KeepGoing(); }));
    }
}

void QuentaConnectionQueueHandler::ConnectDevice(const ServiceCopy& service)
{
    std::printf("\n** Connecting device fullname(%s) ip(%s) name(%s) **\n", service.fullName.c_str(),
                service.address.c_str(), service.name.c_str());
    std::fflush(stdout);
    bool unique(true);
    const OcaSessionID session(ConnectAndRecord(service, false, unique));
    if (OCA_INVALID_SESSIONID == session)
    {
        return;
    }
    // One callable shared by the three subscription runs.
    const std::function<bool()> keepGoing([this]() { return KeepGoing(); });
    switch (ClassifyDevice(service.name.c_str()))
    {
    case DeviceClass::Endpoint:
        static_cast<void>(
            RunSubscriptions(EndpointSubscriptions(), session, service.name, epConnectedPtr, unique, keepGoing));
        break;
    case DeviceClass::Pds:
        static_cast<void>(
            RunSubscriptions(PdsSubscriptions(), session, service.name, pdsConnectedPtr, unique, keepGoing));
        break;
    case DeviceClass::Gateway:
        static_cast<void>(
            RunSubscriptions(GatewaySubscriptions(), session, service.name, gwyConnectedPtr, unique, keepGoing));
        break;
    case DeviceClass::Unknown:
    default:
        // Connected and reachable by name, but nothing to listen to.
        break;
    }
}

OcaSessionID QuentaConnectionQueueHandler::ConnectAndRecord(const ServiceCopy& service, bool controller, bool& unique)
{
    // The connect always asks for IPv4 and passes the advertised host name along with the address
    // and port.
    const Ocp1ConnectParameters parameters(OcaString(service.address), service.port, IPV4, gs_tcpInsecureBrowser,
                                           OcaString(service.hostName), false, OcaString());
    const OcaSessionID session(
        OcaCommandHandlerController::GetInstance().Connect(m_tcpNetwork.GetObjectNumber(), parameters));
    // Forgetting the reservation lets the next advertisement of the same full name be tried.
    if (OCA_INVALID_SESSIONID == session)
    {
        Forget(service);
        return OCA_INVALID_SESSIONID;
    }
    // Printed before Record, so it appears even when the session turns out to be already lost.
    Print("\n** Connection established for %s **\n", service.name);
    // A false Record, for a known loss or a refused mutex, makes the caller treat the session as
    // not connected.
    return Record(service, session, controller, unique) ? session : OCA_INVALID_SESSIONID;
}

void QuentaConnectionQueueHandler::Forget(const ServiceCopy& service)
{
    // If the mutex fails, the reservation stays.
    const ApplicationMutexLock lock(&m_administrationLock);
    if (lock)
    {
        m_services.erase(service.fullName);
    }
}

bool QuentaConnectionQueueHandler::Record(const ServiceCopy& service, OcaSessionID session, bool controller,
                                          bool& unique)
{
    ApplicationMutexLock lock(&m_administrationLock, MUTEX_REFUSED);
    if (!lock)
    {
        return false;
    }
    // The lost delegate remembers a session it cannot find in the services map. Finding it here
    // means the loss arrived between Connect and this record.
    if (m_losses.Take(session))
    {
        // The main loop has already handled the loss of this session.
        m_services.erase(service.fullName);
        return false;
    }
    // Replaces the reservation's invalid session with the live one, which the lost delegate
    // searches for.
    m_services[service.fullName] = session;
    NameSessionMap& sessions(controller ? sessionCtrlrMap2 : sessionMap2);
    const NameSessionMap::const_iterator holder(sessions.find(service.name));
    // Example: with "X" held by session 5, a new session 7 gives false and leaves the name maps
    // alone. A free name, or the same session recorded again, gives true.
    unique = (sessions.end() == holder) || (session == holder->second);
    if (unique)
    {
        sessions[service.name] = session;
        (controller ? sessionCtrlrDvcMap : sessionDvcMap)[session] = service.name;
        (controller ? sessionCtrlrIpMap : sessionIpAdressMap)[session] = service.address;
    }
    // Released before the duplicate warning is logged.
    lock.Release();
    if (!unique)
    {
        // The first live session keeps the name; this one stays connected
        // and subscribed but is not reachable by name.
        PrintAndLog("\n*** duplicate instance name " + service.name + " ***",
                    "duplicate instance name " + service.name);
    }
    // True also for a duplicate, since the session is connected and recorded in the services map.
    return true;
}

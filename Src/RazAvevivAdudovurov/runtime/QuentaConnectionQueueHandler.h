#ifndef RAZAVEVIVADUDOVUROV_QUENTACONNECTIONQUEUEHANDLER_H
#define RAZAVEVIVADUDOVUROV_QUENTACONNECTIONQUEUEHANDLER_H

#include <atomic>
#include <string>

#include "common/OCA/OCF/OcaSessionList.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/QuentaPollingThread.h"

class IOcfMutex;
class OcaNetwork;
class UnregisteredLosses;

// One of the connection threads: takes discovered services from the
// discovery queue, connects to each once, records the session in the
// registry, subscribes to the peer's events and tells the host; until
// connectionRunning is cleared.
class QuentaConnectionQueueHandler : public QuentaPollingThread
{
public:
    // udpNetwork: no UDP control network exists; null.
    QuentaConnectionQueueHandler(ServicesMap& services, OcaNetwork& tcpNetwork, OcaNetwork* udpNetwork,
                                 ServicesList& connectionQueue, OcaSessionList& retrieveQueue,
                                 std::atomic<bool>& connectionRunning, IOcfMutex& administrationLock,
                                 IOcfThread& thread, UnregisteredLosses& losses);

    IOcfThread& GetThread() { return m_thread; }

private:
    // What a pass copies of a service while it holds the mutex.
    struct ServiceCopy
    {
        std::string fullName;
        std::string name;
        std::string address;
        OcaUint16 port = 0;
        std::string registrationType;
        std::string hostName;
    };

    void RunPass() override;
    // Takes the next service that nobody handles yet and reserves it.
    bool TakeService(ServiceCopy& service);
    void MeetOwnAdvertisement(const ServiceCopy& service);
    void ConnectController(const ServiceCopy& service);
    void ConnectDevice(const ServiceCopy& service);
    // Connects and records the session; 0 when the connect failed (the
    // service is forgotten) or the session was lost before its record.
    OcaSessionID ConnectAndRecord(const ServiceCopy& service, bool controller, bool& unique);
    // Erases the reservation, so that a new advertisement is tried again.
    void Forget(const ServiceCopy& service);
    // Records a new session under the mutex; false when its loss has
    // already been handled (the service is then forgotten). unique is
    // false when another live session holds the name.
    bool Record(const ServiceCopy& service, OcaSessionID session, bool controller, bool& unique);

    ServicesMap& m_services;
    OcaNetwork& m_tcpNetwork;
    OcaNetwork* m_udpNetwork;
    ServicesList& m_connectionQueue;
    OcaSessionList& m_retrieveQueue;
    IOcfMutex& m_administrationLock;
    IOcfThread& m_thread;
    UnregisteredLosses& m_losses;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTACONNECTIONQUEUEHANDLER_H

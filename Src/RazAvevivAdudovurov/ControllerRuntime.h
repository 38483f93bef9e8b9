#ifndef RAZAVEVIVADUDOVUROV_CONTROLLERRUNTIME_H
#define RAZAVEVIVADUDOVUROV_CONTROLLERRUNTIME_H

#include <atomic>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "korvell/KorvellObjectNumbers.h"
#include "RazAvevivAdudovurov/ControllerState.h"
#include "RazAvevivAdudovurov/QuentaConnectionLostDelegate.h"

class IOcfConfigure;
class IOcfMutex;
class Ocp1HostInterfaceFactory;

// Constants of the start.
#define CTRL_HEARTBEAT_VALUE 5
#define CTRL_LOCAL_BUFFER_SIZE 4096
#define CTRL_MSG_BUFFER_SIZE 32768
#define CTRL_MAX_NR_TIMERS 0
#define CTRL_MAX_NR_SEMAPHORES 0
#define CTRL_MAX_NR_MUTEXES 0
#define CTRL_MAX_NR_THREADS 0
#define CTRL_MAX_NR_SOCKETS 0
#define CTRL_MAX_NR_SERVICES 0
#define CTRL_MAX_NR_BROWSERS 0
#define CTRL_MAX_NR_CONNECTIONS 0
#define CTRL_MAX_NR_MESSAGES 0
#define CTRL_MAX_NR_NOTIFICATIONS 0
#define CTRL_MAX_NR_SUBSCRIPTIONS 0
#define NUMBER_OF_PARALLEL_CONNECTION_THREADS 5
#define MYMAXHOSTNAMELEN 80
#define DEFAULT_EP_NUM_OUTPUT_CHANNELS 3
#define QUENTA_PSK_LENGTH 10

// The controller's own OCP.1 network object.
constexpr OcaONo TCP_NETWORK_ONO = 9000;
// The vendor controller-network agent this controller hosts.
constexpr OcaONo CTRLR_NETWORK_ONO(ONO_DEF(ONO_CAT_GENERAL, ONO_BLK_GENERAL, 0, ONO_TYP_CTRLR_NETWORK, 0));
static_assert(0x30000B00 == CTRLR_NETWORK_ONO, "the controller-network agent");

// The run-time state that startOcaController owns while the controller
// runs; the worker threads, the browse callback and the connection-lost
// delegate share it by reference.
struct ControllerRun
{
    ServicesMap services;
    ServicesList connectionQueue;
    OcaSessionList retrieveQueue;
    std::atomic<bool> connectionRunning{false};
    std::atomic<bool> retrieveRunning{false};
    // The application mutex; the same object as bpt_cmd_mutex.
    IOcfMutex* administrationLock = nullptr;
    // Losses the connection-lost delegate met before their session was
    // recorded; under the application mutex.
    UnregisteredLosses losses;
};

// The OCP.1 platform objects of the next start come from this factory (the
// DNS-SD browser among them); null, the default, means the Linux factory.
// Set before the start; the factory must outlive the run.
void UseOcp1HostInterfaceFactory(const Ocp1HostInterfaceFactory* factory);

// Start step: registers the pre-shared key of QUENTA_PSK_LENGTH bytes under
// the identity "Quenta": the stored setting when one of that length is
// stored, otherwise a key drawn at random for this run. The key is never
// printed or logged.
void RegisterPsk(IOcfConfigure& configuration);

// Start step: registers both connection delegates, sets the heartbeat and
// initialises the handler. A handler that cannot be initialised is left
// without the delegates (they live only as long as the start); false then.
bool StartCommandHandler(OcaCommandHandlerController& handler,
                         OcaCommandHandler::IConnectionEstablishedDelegate& established,
                         OcaCommandHandler::IConnectionLostDelegate& lost);

#endif // RAZAVEVIVADUDOVUROV_CONTROLLERRUNTIME_H

#ifndef RAZAVEVIVADUDOVUROV_CONTROLLERRUNTIME_H
#define RAZAVEVIVADUDOVUROV_CONTROLLERRUNTIME_H

#include <atomic>

#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "RazAvevivAdudovurov/ControllerConstants.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/QuentaConnectionLostDelegate.h"

class IOcfConfigure;
class Ocp1HostInterfaceFactory;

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

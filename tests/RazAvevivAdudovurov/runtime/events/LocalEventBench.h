#ifndef TESTS_RAZAVEVIVADUDOVUROV_LOCALEVENTBENCH_H
#define TESTS_RAZAVEVIVADUDOVUROV_LOCALEVENTBENCH_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "ControllerTestSupport.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaLocalEventHandlers.h"
#include "simulator/DeviceSimulator.h"

// The controller's notification path end to end: the stack with its OCP.1
// network and UDP notification socket, the twenty local event handlers in
// the root block, a main loop on a thread of its own (which admits exported
// calls and runs every host callback), and four simulated devices (an
// endpoint, a gateway, a power distribution unit and another controller)
// connected and registered under their names. Every callback slot records
// (CallbackRecorder); the endpoint is not assigned. Devices send their
// events by UDP to the subscriptions a test makes with Subscribe.
class LocalEventBench : public Ocp1NetworkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A fast subscription on the device: the emitter's event (1.1 property
    // change, 3.1 observations) goes to the local handler with the two
    // context bytes of the given session (the device's own by default).
    void Subscribe(SimulatedDevice& device, OcaONo emitter, OcaUint16 eventLevel, OcaONo handler,
                   OcaSessionID contextSession = OCA_INVALID_SESSIONID);
    // The same with the context bytes as given.
    void SubscribeWithContext(SimulatedDevice& device, OcaONo emitter, OcaUint16 eventLevel, OcaONo handler,
                              const SimBytes& context);

    // Runs inject, then has the power distribution unit send one marker
    // reading and waits (bounded) until the host has received it: the
    // callbacks made before the marker, which everything injected earlier
    // has reached (one simulator thread sends, in order, over loopback).
    // After a marker that did not arrive, it fails at once and runs nothing.
    std::vector<CallbackRecorder::Call> Deliver(const std::function<void()>& inject);

    // Sends a datagram to the controller's notification socket from a
    // socket of the test's own on 127.0.0.1.
    void SendDatagram(const SimBytes& datagram);

    OcaSessionID SessionOf(const SimulatedDevice& device) const;

    // The data-exported callback copies the text and releases both blocks.
    static std::vector<std::string> ExportedTexts();

    DeviceSimulator m_simulator;
    SimulatedDevice* m_endpoint = nullptr;
    SimulatedDevice* m_gateway = nullptr;
    SimulatedDevice* m_pds = nullptr;
    SimulatedDevice* m_controller = nullptr;
    OcaUint16 m_notificationPort = 0;
    std::unique_ptr<QuentaLocalEventHandlers> m_handlers;

private:
    std::vector<std::pair<SimulatedDevice*, OcaSessionID>> m_sessions;
    MainLoopThread m_mainLoop;
    double m_marker = 1000.0;
    bool m_delivering = true;
};

// A call as the recorder keeps it: name and arguments.
std::string CallText(const CallbackRecorder::Call& call);
std::vector<std::string> CallTexts(const std::vector<CallbackRecorder::Call>& calls);

#endif

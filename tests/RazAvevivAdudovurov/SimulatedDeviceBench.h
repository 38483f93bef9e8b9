#ifndef TESTS_RAZAVEVIVADUDOVUROV_SIMULATEDDEVICEBENCH_H
#define TESTS_RAZAVEVIVADUDOVUROV_SIMULATEDDEVICEBENCH_H

#include <cstddef>
#include <mutex>
#include <functional>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "simulator/DeviceSimulator.h"

// Stands in for discovery and the connection threads until they exist:
// records a connected session under a device name and address in the
// registry, under the application mutex, as a connection thread does; and
// removes the name again as a lost connection does.
void RegisterDeviceSession(const std::string& name, OcaSessionID session, const std::string& address);
void UnregisterDeviceSession(const std::string& name);

// A text result of an exported function, released at the end; the pointer
// starts as garbage so that a function that hands nothing out is seen.
struct TextResult
{
    char* p = reinterpret_cast<char*>(0x1);
    ~TextResult();
    std::string Value() const;
    // Whether the bytes from start to size are all zero.
    bool ZeroFrom(std::size_t start, std::size_t size) const;
};

// The controller as the exported functions see it, against one simulated
// endpoint and one simulated gateway: the stack and the OCP.1 network, a
// main loop on a thread of its own that admits exported calls (and is their
// event thread), and both devices connected and registered under their
// names. The test's own thread stands for a host thread. This controller is
// called "Ctl" (the originator of metadata writes).
class SimulatedDeviceBench : public Ocp1NetworkTest
{
public:
    static const char* const CONTROLLER_NAME;
    // The originator as it goes on the wire (an OcaString).
    static const char* const CONTROLLER_NAME_HEX;

    // What the device received since the last call, one
    // "0x11000100 4.2 3F 80 00 00" per command; the list is cleared.
    static std::vector<std::string> Received(SimulatedDevice& device);

    // A call and the commands it must send, in order, to one device (and
    // none to the other).
    struct SendCase
    {
        std::string what;
        std::function<void()> call;
        SimulatedDevice* device;
        std::vector<std::string> sent;
    };
    void ExpectSends(const std::vector<SendCase>& cases);

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs fn on the main-loop thread and waits for it (bounded).
    void RunOnMainLoop(const std::function<void()>& fn);

    DeviceSimulator m_simulator;
    SimulatedDevice* m_endpoint = nullptr;
    SimulatedDevice* m_gateway = nullptr;

private:
    std::vector<OcaSessionID> m_sessions;
    MainLoopThread m_mainLoop;
    std::mutex m_postMutex;
    std::vector<std::function<void()>> m_posted;
};

#endif

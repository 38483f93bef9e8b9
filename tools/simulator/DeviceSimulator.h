#ifndef DEVICESIMULATOR_H
#define DEVICESIMULATOR_H

// Simulated AES70 devices for tests, benchmarks and the OcaDeviceSimulator
// program.
//
// One DeviceSimulator hosts any number of simulated devices (endpoints,
// gateways, power-distribution units, other controllers). Each device has its
// own TCP listen port and UDP socket on 127.0.0.1 (ports chosen by the
// system) and its own objects; all of them are served by one thread and one
// epoll set. A device answers every command that requires a response (same
// handle) and never one that does not; sends keep-alives; keeps the values
// set on it; stores subscriptions made through object 4 and delivers events
// to them by UDP (delivery mode 2) or on the session (mode 1). Commands that
// would change the host on a real device (firmware update, resets, identify)
// are recorded and answered, nothing more.
//
// Typical test:
//
//     DeviceSimulator simulator;                     // no DNS-SD
//     SimulatedDevice& ep(simulator.AddDevice(SimulatedDeviceKind::ENDPOINT));
//     ASSERT_TRUE(simulator.Start());
//     ... connect to 127.0.0.1:ep.GetTcpPort() ...
//     ep.ScriptSilence(0x11000100, 4, 1);            // GetGain never answered
//     SimReceivedCommand command;
//     ASSERT_TRUE(ep.WaitForCommand(0x11000100, 4, 2, std::chrono::seconds(5), &command));
//     ep.InjectPropertyChange(0x21000400, 5, 1, SimCodec::U8(1));
//
// Every method of SimulatedDevice and DeviceSimulator may be called from any
// thread; waits are bounded by the time given.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "simulator/SimCodec.h"
#include "simulator/SimMetadataAgent.h"
#include "simulator/SimObjectModel.h"

class IOcfLog;
class IOcp1Service;
class DeviceSimulator;

// A command as a simulated device received it, and the session it came on.
struct SimReceivedCommand : SimCommand
{
    OcaUint32 session = 0;

    // "0x11000100 4.2 3F 80 00 00": object number, method, parameter bytes.
    std::string ToString() const;
};

// A stored subscription.
struct SimSubscription
{
    OcaUint32 session = 0;
    SimSubscriptionRequest request;
};

// What a device does with one (object, method) instead of its own answer.
struct SimScript
{
    enum Mode
    {
        // Answer with this status and no results.
        STATUS,
        // Answer status 0 with these results (any bytes: also malformed ones).
        ANSWER,
        // Never answer.
        SILENCE
    };
    Mode mode = STATUS;
    OcaStatus status = OCASTATUS_OK;
    OcaUint8 resultCount = 0;
    SimBytes results;
};

class SimulatedDevice
{
public:
    SimulatedDeviceKind GetKind() const { return m_kind; }
    // The DNS-SD instance name, e.g. "TestEndpoint1".
    const std::string& GetName() const { return m_name; }
    OcaUint16 GetTcpPort() const { return m_tcpPort; }
    OcaUint16 GetUdpPort() const { return m_udpPort; }

    // --- Received commands, in order of arrival (keep-alives not included).
    std::vector<SimReceivedCommand> Commands() const;
    std::size_t CommandCount() const;
    void ClearCommands();
    // Waits until a command to (object, method) has arrived that was not yet
    // taken by an earlier wait; false after the bound.
    bool WaitForCommand(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex,
                        std::chrono::milliseconds bound, SimReceivedCommand* command = nullptr);
    // Keep-alives received over all sessions, and a bounded wait for them.
    std::size_t KeepAlivesReceived() const;
    bool WaitForKeepAlives(std::size_t count, std::chrono::milliseconds bound) const;

    // --- Scripts per (object, method); they hold until cleared.
    void ScriptStatus(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex, OcaStatus status);
    void ScriptAnswer(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex, OcaUint8 resultCount,
                      const SimBytes& results);
    void ScriptSilence(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex);
    void ClearScript(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex);

    // --- Stored values: the encoded value of a property (as a getter returns
    // it before any minimum and maximum); empty when the object has no such
    // property.
    SimBytes GetValue(OcaONo objectNumber, OcaUint16 propertyLevel, OcaUint16 propertyIndex) const;

    // --- Subscriptions.
    std::vector<SimSubscription> Subscriptions() const;
    // The number of them, without copying them (polled while they are made).
    std::size_t SubscriptionCount() const;
    bool WaitForSubscriptions(std::size_t count, std::chrono::milliseconds bound) const;
    // Stores a subscription as if object 4 had received it (for benchmarks
    // and tests that need no session). Session 0: only UDP delivery works.
    void AddSubscription(const SimSubscriptionRequest& request);

    // --- Events, delivered at once to every matching subscription.
    // Property change: event 1.1 of the emitter, payload property ID, value
    // bytes, change type.
    void InjectPropertyChange(OcaONo emitter, OcaUint16 propertyLevel, OcaUint16 propertyIndex, const SimBytes& value,
                              OcaUint8 changeType = 1);
    // Observation: event 3.1 of the emitter with the values.
    void InjectObservation(OcaONo emitter, const std::vector<double>& values);
    // Number of sessions open now.
    std::size_t SessionCount() const;
    // Notifications sent (UDP datagrams and session PDUs).
    std::uint64_t NotificationsSent() const;

private:
    friend class DeviceSimulator;

    typedef std::tuple<OcaONo, OcaUint16, OcaUint16> Key;

    SimulatedDevice(DeviceSimulator& owner, SimulatedDeviceKind kind, const std::string& name);

    DeviceSimulator& m_owner;
    const SimulatedDeviceKind m_kind;
    const std::string m_name;
    OcaUint16 m_tcpPort = 0;
    OcaUint16 m_udpPort = 0;
    int m_listenFd = -1;
    int m_udpFd = -1;
    std::unique_ptr<IOcp1Service> m_service;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<SimReceivedCommand> m_commands;
    std::vector<bool> m_takenFlags;
    std::size_t m_keepAlives = 0;
    std::map<Key, SimScript> m_scripts;
    std::map<Key, SimBytes> m_values;
    // The metadata agent's store (endpoints, PDS and gateways).
    std::unique_ptr<SimMetadataAgent> m_agent;
    std::vector<SimSubscription> m_subscriptions;
    std::size_t m_sessionCount = 0;
    std::atomic<std::uint64_t> m_notificationsSent{0};
};

struct SimulatorOptions
{
    // Register every device with DNS-SD as "_oca._tcp".
    bool advertise = false;
    // Makes the DNS-SD registration service; null: the platform's own.
    std::function<IOcp1Service*()> serviceFactory;
    // Interval of the keep-alives a device sends (shorter when the peer's
    // is shorter).
    OcaUint32 keepAliveMs = 5000;
    // A session that never told its interval is closed after this silence.
    OcaUint32 idleLimitMs = 60000;
    // Milliseconds of a monotonic clock; null: the steady clock.
    std::function<std::uint64_t()> clock;
    // Takes the devices' few lines (a refused or closed session, bytes
    // skipped, ...) and must outlive the simulator; null: they go nowhere.
    // Not the stack's logger where a controller runs in the same process: the
    // controller deletes that one when it stops.
    IOcfLog* log = nullptr;
};

class DeviceSimulator
{
public:
    explicit DeviceSimulator(const SimulatorOptions& options = SimulatorOptions());
    ~DeviceSimulator();
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;

    // "<prefix><Kind><number>", e.g. "TestEndpoint1".
    static std::string MakeName(const std::string& prefix, SimulatedDeviceKind kind, unsigned number);

    // Adds a device with its sockets bound (before Start only). An empty
    // name makes "Test<Kind><n>" with n counting per kind from 1. Throws
    // std::runtime_error when a socket cannot be made.
    SimulatedDevice& AddDevice(SimulatedDeviceKind kind, const std::string& name = std::string());
    std::size_t DeviceCount() const { return m_devices.size(); }
    SimulatedDevice& Device(std::size_t index) { return *m_devices.at(index); }

    // Registers with DNS-SD (when asked to) and starts the serving thread;
    // once per simulator.
    bool Start();
    // Stops the thread, closes every socket and withdraws the registrations.
    void Stop();

    // Each device sends observations of each of its observer lists that has
    // a subscription (of those named in lists, when it is not empty),
    // perSecond times a second (0 stops).
    void SetObservationRate(double perSecond, const std::vector<OcaONo>& lists = std::vector<OcaONo>());
    // Wakes the serving thread (after a test moved its clock).
    void Wake();
    // Counters of the serving thread: its wake-ups and the CPU time it has
    // used (0 when it is not running).
    std::uint64_t LoopWakeups() const { return m_wakeups.load(); }
    double LoopCpuSeconds();

private:
    friend class SimulatedDevice;
    struct Session;
    struct Watch;
    class Loop;

    // Runs fn on the serving thread (at once when it is not running).
    void Post(std::function<void()> fn);

    SimulatorOptions m_options;
    std::vector<std::unique_ptr<SimulatedDevice>> m_devices;
    std::map<SimulatedDeviceKind, unsigned> m_counts;
    std::unique_ptr<Loop> m_loop;
    std::thread m_thread;
    std::atomic<bool> m_started{false};
    bool m_everStarted = false;
    std::atomic<std::uint64_t> m_wakeups{0};
};

#endif // DEVICESIMULATOR_H

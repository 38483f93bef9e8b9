/*
 * Builds the bench that every test here shares. SetUp starts a simulator with one endpoint and one
 * gateway, adds a started network to the root block, fetches the host mutex and names the
 * controller. It then starts a main-loop thread that drains posted work, connects each device over
 * loopback and records its session under the device's name and loopback address. TearDown closes
 * the call gate, removes the registrations, disconnects, stops the loop and simulator, and hands
 * the mutex back. RunOnMainLoop posts work into the queue that the loop body swaps out, and
 * ExpectSends checks the commands each call leaves on the devices.
 */
#include "SimulatedDeviceBench.h"

#include <chrono>
#include <future>
#include <memory>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"

namespace
{
// Runs body under the application mutex when it exists.
void UnderApplicationMutex(const std::function<void()>& body)
{
    // Take is called only when the mutex pointer is set. If Take returns false, body still runs,
    // but Release is skipped, so a lock that was not obtained is not released.
    const bool locked((nullptr != bpt_cmd_mutex) && bpt_cmd_mutex->Take());
    body();
    if (locked)
    {
        bpt_cmd_mutex->Release();
    }
}
} // namespace

void RegisterDeviceSession(const std::string& name, OcaSessionID session, const std::string& address)
{
    UnderApplicationMutex([&]() {
        // The three maps are written together under one lock: name to session, session back to
        // name, and session to address. A reader holding the same mutex sees all three entries or
        // none.
        sessionMap2[name] = session;
        sessionDvcMap[session] = name;
        sessionIpAdressMap[session] = address;
    });
}

void UnregisterDeviceSession(const std::string& name)
{
    UnderApplicationMutex([&]() {
        const NameSessionMap::iterator entry(sessionMap2.find(name));
        // An unknown name does nothing, so unregistering twice, or for a device that never
        // connected, leaves the maps as they are.
        if (sessionMap2.end() != entry)
        {
            // The reverse entries are erased by the session read from the forward entry, before
            // that entry itself is erased and its iterator becomes unusable.
            sessionDvcMap.erase(entry->second);
            sessionIpAdressMap.erase(entry->second);
            sessionMap2.erase(entry);
        }
    });
}

TextResult::~TextResult()
{
    clearPointer(p);
}

std::string TextResult::Value() const
{
    // A null p reads as "(null)", so a comparison with an expected text fails readably instead of
    // dereferencing null.
    return (nullptr == p) ? "(null)" : std::string(p);
}

bool TextResult::ZeroFrom(std::size_t start, std::size_t size) const
{
    // Checks the indexes from start up to size minus one; with start at or past size nothing is
    // read and the result is true. For "1.0.0" with start 5 and size 100, bytes 5 to 99 must all
    // be zero.
    for (std::size_t i(start); i < size; ++i)
    {
        if ('\0' != p[i])
        {
            return false;
        }
    }
    return true;
}

const char* const SimulatedDeviceBench::CONTROLLER_NAME = "Ctl";
const char* const SimulatedDeviceBench::CONTROLLER_NAME_HEX = "00 03 43 74 6C";

void SimulatedDeviceBench::SetUp()
{
    Ocp1NetworkTest::SetUp();
    // SetUp can stop at any ASSERT, which is why TearDown checks each device pointer for null.
    m_endpoint = &m_simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
    m_gateway = &m_simulator.AddDevice(SimulatedDeviceKind::GATEWAY);
    ASSERT_TRUE(m_simulator.Start());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(MakeStartedNetwork()));
    // The mutex is stored in the global that the exported functions and RegisterDeviceSession use;
    // until it is set, UnderApplicationMutex runs its body without locking.
    bpt_cmd_mutex = OcfHostInterface::GetInstance().RetrieveMutex();
    ASSERT_NE(nullptr, bpt_cmd_mutex);
    SetControllerName(OcaString(CONTROLLER_NAME));

    // The loop body swaps the queue out under m_postMutex and runs the work outside the lock.
    // Posted work may therefore post more without blocking on the mutex, and the new items run on
    // a later pass.
    m_mainLoop.Start([this]() {
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard<std::mutex> lock(m_postMutex);
            posted.swap(m_posted);
        }
        for (const std::function<void()>& fn : posted)
        {
            fn();
        }
    });

    for (SimulatedDevice* device : {m_endpoint, m_gateway})
    {
        // Each device must connect. Its session is kept for TearDown's disconnect and registered
        // with the loopback address, which the MAC queries later send as text.
        const OcaSessionID session(ConnectLoopback(device->GetTcpPort()));
        ASSERT_NE(OCA_INVALID_SESSIONID, session);
        m_sessions.push_back(session);
        RegisterDeviceSession(device->GetName(), session, "127.0.0.1");
    }
}

void SimulatedDeviceBench::TearDown()
{
    ControllerCallGate::Close([]() {});
    for (SimulatedDevice* device : {m_endpoint, m_gateway})
    {
        if (nullptr != device)
        {
            UnregisterDeviceSession(device->GetName());
        }
    }
    for (OcaSessionID session : m_sessions)
    {
        static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(session));
    }
    m_mainLoop.Stop();
    m_simulator.Stop();
    // The mutex goes back to the host interface and the global is cleared, so a later test does
    // not start with a stale pointer.
    if (nullptr != bpt_cmd_mutex)
    {
        OcfHostInterface::GetInstance().ReleaseMutex(bpt_cmd_mutex);
        bpt_cmd_mutex = nullptr;
    }
    SetControllerName(OcaString());
    Ocp1NetworkTest::TearDown();
}

void SimulatedDeviceBench::RunOnMainLoop(const std::function<void()>& fn)
{
    // Shared with the task, which may outlive a wait that gave up.
    const std::shared_ptr<std::promise<void>> done(std::make_shared<std::promise<void>>());
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        m_posted.push_back([fn, done]() {
            fn();
            // set_value runs only after fn returns, so the waiting thread resumes once all of fn's
            // effects are done.
            done->set_value();
        });
    }
    // Posted work that never runs makes the test fail after 10 seconds instead of hanging.
    ASSERT_EQ(std::future_status::ready, done->get_future().wait_for(std::chrono::seconds(10)));
}

std::vector<std::string> SimulatedDeviceBench::Received(SimulatedDevice& device)
{
    std::vector<std::string> received;
    for (const SimReceivedCommand& command : device.Commands())
    {
        received.push_back(command.ToString());
    }
    device.ClearCommands();
    return received;
}

void SimulatedDeviceBench::ExpectSends(const std::vector<SendCase>& cases)
{
    for (const SendCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.call();
        // After the case's own device is checked and cleared, both devices must hold nothing, so a
        // command sent to the other device fails here. Both are then cleared, so one failing case
        // does not spill into the next.
        EXPECT_EQ(c.sent, Received(*c.device));
        EXPECT_EQ(0u, m_endpoint->CommandCount() + m_gateway->CommandCount());
        m_endpoint->ClearCommands();
        m_gateway->ClearCommands();
    }
}

/*
 * Tests the discovery side of the controller. Names are classified by fixed words and serial
 * prefixes, product and subscription tables are checked for shape, and the lost and established
 * delegates share a record of early losses. The browse callback queues found services, the
 * retrieve thread sends its diagnostic sequence, and the connection thread must not register a
 * session lost before its record. The thread tests run the real command-handler loop against a
 * DeviceSimulator endpoint over loopback. The last test wraps the application mutex in
 * HoldingMutex, which stops the connection thread between connecting and recording a session, so
 * that the loss is handled first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "ControllerTestSupport.h"
#include "FakeDiscovery.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ControllerSubscriptions.h"
#include "RazAvevivAdudovurov/runtime/DeviceClassification.h"
#include "RazAvevivAdudovurov/runtime/InsecureTcpBrowseCallback.h"
#include "RazAvevivAdudovurov/runtime/QuentaConnectionEstablishedDelegate.h"
#include "RazAvevivAdudovurov/runtime/QuentaConnectionLostDelegate.h"
#include "RazAvevivAdudovurov/runtime/QuentaConnectionQueueHandler.h"
#include "RazAvevivAdudovurov/runtime/QuentaRetrieveQueueHandler.h"
#include "simulator/DeviceSimulator.h"
#include "support/HexBytes.h"

namespace
{
// One name with the isController result and the ClassifyDevice result expected for it.
struct NameCase
{
    const char* name;
    bool controller;
    DeviceClass deviceClass;
};

// Classification tries endpoint, then PDS, then gateway, so a name matching two of them takes the
// earlier class.
const NameCase NAME_CASES[] = {
    {"OcaDevice17", false, DeviceClass::Endpoint},
    {"TestEndpoint1", false, DeviceClass::Endpoint},
    {"stage endpoint", false, DeviceClass::Endpoint},
    {"KVL12-00345", false, DeviceClass::Endpoint},
    {"KVT00-1", false, DeviceClass::Endpoint},
    {"Rack Pds 2", false, DeviceClass::Pds},
    {"pds-7", false, DeviceClass::Pds},
    {"KVD06-0001", false, DeviceClass::Pds},
    {"Main GateWay", false, DeviceClass::Gateway},
    {"gateway-2", false, DeviceClass::Gateway},
    {"KVG16-0042", false, DeviceClass::Gateway},
    // The first test in the order endpoint, PDS, gateway decides.
    {"PDS gateway", false, DeviceClass::Pds},
    {"Endpoint Gateway", false, DeviceClass::Endpoint},
    {"FOH OcaController", true, DeviceClass::Unknown},
    // Case-sensitive: none of the words.
    {"ENDPOINT GATEWAY ocacontroller", false, DeviceClass::Unknown},
    {"Amplifier 3", false, DeviceClass::Unknown},
};
} // namespace

TEST(ClassificationTest, NamesAreClassifiedByFixedWordsAndSerialPrefixesInOrder)
{
    for (const NameCase& c : NAME_CASES)
    {
        EXPECT_EQ(c.controller, isController(c.name)) << c.name;
        EXPECT_EQ(static_cast<int>(c.deviceClass), static_cast<int>(ClassifyDevice(c.name))) << c.name;
    }
    // A null name matches nothing and is not dereferenced into a crash.
    EXPECT_FALSE(isEndPoint(nullptr));
    EXPECT_FALSE(isController(nullptr));
    EXPECT_EQ(static_cast<int>(DeviceClass::Unknown), static_cast<int>(ClassifyDevice(nullptr)));
}

// The endpoint table plus the first gateway and PDS entries must carry the product IDs 1 to 7
// exactly once. Seven IDs in all means EP_PRODUCT_COUNT is 5.
TEST(ClassificationTest, ProductTablesNumberSevenProductsWithDistinctPrefixes)
{
    std::vector<ctrlr_def_product_info> all(ep_productInfo, ep_productInfo + EP_PRODUCT_COUNT);
    all.push_back(gwy_productInfo[0]);
    all.push_back(pds_productInfo[0]);
    std::vector<OcaUint32> ids;
    for (const ctrlr_def_product_info& product : all)
    {
        ids.push_back(product.productID);
        // A prefix classifies as its own table only.
        EXPECT_EQ(&product == &all[EP_PRODUCT_COUNT], isGateway(product.serialPrefix)) << product.serialPrefix;
        EXPECT_EQ(&product == &all[EP_PRODUCT_COUNT + 1], isPDS(product.serialPrefix)) << product.serialPrefix;
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ((std::vector<OcaUint32>{1, 2, 3, 4, 5, 6, 7}), ids);
    EXPECT_EQ(static_cast<OcaUint32>(CTRLR_DEF_PRODUCT_ID_GATEWAY), gwy_productInfo[0].productID);
    EXPECT_EQ(static_cast<OcaUint32>(CTRLR_DEF_PRODUCT_ID_PDS), pds_productInfo[0].productID);
}

TEST(SubscriptionTablesTest, EachPeerKindGetsItsNumberOfSubscriptionsAndOneAnnouncement)
{
    // Each subscription table paired with its expected subscription count and the row index of its
    // single announcement.
    struct Case
    {
        const SubscriptionTable& table;
        std::size_t subscriptions;
        // Announcement position among the rows.
        std::size_t announcement;
    };
    const Case cases[] = {
        {OwnControllerSubscriptions(), 2, 2}, {OtherControllerSubscriptions(), 1, 0},
        {EndpointSubscriptions(), 23, 8},     {PdsSubscriptions(), 1, 1},
        {GatewaySubscriptions(), 99, 10},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.subscriptions, CountSubscriptions(c.table));
        std::vector<std::size_t> announcements;
        for (std::size_t i(0); i < c.table.size(); ++i)
        {
            if (c.table[i].IsAnnouncement())
            {
                announcements.push_back(i);
            }
        }
        // Exactly one announcement row per table, at the expected index; for example, the endpoint
        // table has it at row 8.
        EXPECT_EQ((std::vector<std::size_t>{c.announcement}), announcements);
    }
}

TEST(ConnectionLostDelegateTest, ALossBeforeTheRecordIsRememberedOnlyUntilTaken)
{
    ScopedHostInterface host;
    IOcfMutex* mutex(OcfHostInterface::GetInstance().RetrieveMutex());
    ASSERT_NE(nullptr, mutex);
    {
        // A name reserved with no session yet, as the connection thread leaves it before recording
        // one.
        ServicesMap services{{"EP._oca._tcp.local.", OCA_INVALID_SESSIONID}};
        UnregisteredLosses losses;
        QuentaConnectionLostDelegate lost(services, *mutex, losses);
        // Session 7 is in no record, so the delegate remembers the loss instead of removing
        // anything.
        lost.OnConnectionLost(7);
        // The reservation stays; the connection thread learns of the loss.
        EXPECT_EQ(1u, services.size());
        // Take answers true once and then forgets the number.
        EXPECT_TRUE(losses.Take(7));
        EXPECT_FALSE(losses.Take(7));

        // A session established again under a remembered number is new.
        QuentaConnectionEstablishedDelegate established(*mutex, losses);
        lost.OnConnectionLost(9);
        // Establishing session 9 discards the remembered loss under the same number.
        established.OnConnectionEstablished(9);
        EXPECT_FALSE(losses.Take(9));

        // Only the latest losses are kept.
        for (OcaSessionID session(100); session < 100 + UnregisteredLosses::CAPACITY + 1; ++session)
        {
            // Sessions 100 to 100 + CAPACITY are remembered, one more than fits, so the oldest,
            // 100, is dropped.
            losses.Remember(session);
        }
        EXPECT_FALSE(losses.Take(100));
        EXPECT_TRUE(losses.Take(100 + UnregisteredLosses::CAPACITY));
    }
    // Frees the handler singleton so later tests start without one.
    OcaCommandHandlerController::FreeInstance();
    OcfHostInterface::GetInstance().ReleaseMutex(mutex);
}

TEST(BrowseCallbackTest, FoundServicesAreQueuedAndARemovedOneLeavesTheQueue)
{
    ScopedHostInterface host;
    IOcfMutex* mutex(OcfHostInterface::GetInstance().RetrieveMutex());
    ASSERT_NE(nullptr, mutex);
    {
        ServicesList queue;
        InsecureTcpBrowseCallback callback(queue, *mutex);
        FakeService endpoint("EP-1", "127.0.0.1", 4000);
        FakeService gateway("GW-1", "fe80::1", 4001);
        ::testing::internal::CaptureStdout();
        // A service reported twice is queued twice, and order is kept.
        callback.OnServiceBrowseReply(ZC_SC_NO_ERROR, true, &endpoint);
        callback.OnServiceBrowseReply(ZC_SC_NO_ERROR, true, &gateway);
        callback.OnServiceBrowseReply(ZC_SC_NO_ERROR, true, &endpoint);
        EXPECT_EQ((ServicesList{&endpoint, &gateway, &endpoint}), queue);
        // Every entry of a removed service goes: the browser discards it.
        callback.OnServiceBrowseReply(ZC_SC_NO_ERROR, false, &endpoint);
        EXPECT_EQ((ServicesList{&gateway}), queue);
        // IPv6 addresses are printed in brackets before the port; IPv4 addresses are not.
        EXPECT_EQ("Discovered insecure TCP service EP-1._oca._tcp.local. on 127.0.0.1:4000\n"
                  "TXT records:  - txtvers=1\n"
                  "Discovered insecure TCP service GW-1._oca._tcp.local. on [fe80::1]:4001\n"
                  "TXT records:  - txtvers=1\n"
                  "Discovered insecure TCP service EP-1._oca._tcp.local. on 127.0.0.1:4000\n"
                  "TXT records:  - txtvers=1\n"
                  "Removed insecure TCP service EP-1._oca._tcp.local.\n",
                  ::testing::internal::GetCapturedStdout());
        callback.OnServiceBrowseReply(ZC_SC_NO_ERROR, true, &endpoint);
        // An error reply with a null service changes nothing; only the re-found endpoint is queued
        // again.
        callback.OnServiceBrowseReply(ZC_SC_UNKNOWN, true, nullptr);
        EXPECT_EQ((ServicesList{&gateway, &endpoint}), queue);
    }
    OcfHostInterface::GetInstance().ReleaseMutex(mutex);
}

// The retrieve thread against a simulated device: a session put into its
// queue gets the whole diagnostic sequence, with a reset key drawn anew.
class RetrieveThreadTest : public Ocp1NetworkTest
{
protected:
    // The simulator is started and the network added to the root block before the controller loop
    // runs and the session connects.
    void SetUp() override
    {
        Ocp1NetworkTest::SetUp();
        m_endpoint = &m_simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
        ASSERT_TRUE(m_simulator.Start());
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(MakeStartedNetwork()));
        StartControllerLoop();
        m_session = ConnectLoopback(m_endpoint->GetTcpPort());
        ASSERT_NE(OCA_INVALID_SESSIONID, m_session);
        m_mutex = OcfHostInterface::GetInstance().RetrieveMutex();
        ASSERT_NE(nullptr, m_mutex);
    }

    // Each step is undone only if it was reached, in reverse order, so a failed SetUp still tears
    // down.
    void TearDown() override
    {
        if (OCA_INVALID_SESSIONID != m_session)
        {
            static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(m_session));
        }
        StopControllerLoop();
        m_simulator.Stop();
        if (nullptr != m_mutex)
        {
            OcfHostInterface::GetInstance().ReleaseMutex(m_mutex);
        }
        Ocp1NetworkTest::TearDown();
    }

    // Feeds the queue once and waits for the sequence to end.
    std::string RunOnce()
    {
        // The queue holds the one connected session, which the handler is expected to take and
        // empty.
        OcaSessionList queue{m_session};
        std::atomic<bool> running(true);
        QuentaRetrieveQueueHandler handler(queue, running, *m_mutex);
        std::thread thread([&]() { static_cast<void>(handler.OnThreadExecute()); });
        // Method 3.19 on object 1 is the last of the sequence; once the device has seen it, the
        // thread is stopped and joined.
        const bool done(m_endpoint->WaitForCommand(1, 3, 19, std::chrono::seconds(10)));
        running = false;
        thread.join();
        EXPECT_TRUE(done);
        EXPECT_TRUE(handler.HasEnded());
        EXPECT_TRUE(queue.empty());
        SimReceivedCommand resetKey;
        // The parameters of command 3.14 hold the reset key and the address, returned as hex text.
        EXPECT_TRUE(m_endpoint->WaitForCommand(1, 3, 14, std::chrono::seconds(1), &resetKey));
        return ToHex(resetKey.parameters);
    }

    DeviceSimulator m_simulator;
    SimulatedDevice* m_endpoint = nullptr;
    OcaSessionID m_session = OCA_INVALID_SESSIONID;
    IOcfMutex* m_mutex = nullptr;
};

TEST_F(RetrieveThreadTest, AQueuedSessionGetsTheDiagnosticSequenceWithAFreshResetKey)
{
    const std::string firstKey(RunOnce());
    std::vector<std::string> methods;
    // Every command the device received, in order, must target object 1.
    for (const SimReceivedCommand& command : m_endpoint->Commands())
    {
        EXPECT_EQ(1u, command.targetONo);
        methods.push_back(std::to_string(command.methodLevel) + "." + std::to_string(command.methodIndex));
    }
    EXPECT_EQ((std::vector<std::string>{"1.1",  "1.2",  "1.3",  "1.4",  "1.5",  "3.1",  "3.2",  "3.3",
                                        "3.4",  "3.5",  "3.6",  "3.7",  "3.8",  "3.9",  "3.10", "3.11",
                                        "3.12", "3.13", "3.14", "3.15", "3.16", "3.17", "3.18", "3.19"}),
              methods);
    // Key (16 bytes), then the reset address: 192.0.2.1 port 9999.
    ASSERT_EQ(31u * 3 - 1, firstKey.size());
    // In ToHex text each byte takes three characters ("XX " and so on), so 31 bytes make 31 * 3 -
    // 1 = 92 characters. Skipping 16 * 3 = 48 characters passes the key and leaves the fixed
    // address part.
    EXPECT_EQ("00 0D 00 09 31 39 32 2E 30 2E 32 2E 31 27 0F", firstKey.substr(16 * 3));
    m_endpoint->ClearCommands();
    const std::string secondKey(RunOnce());
    // The 16 key bytes differ between two runs, so each run draws a new key.
    EXPECT_NE(firstKey.substr(0, 16 * 3), secondKey.substr(0, 16 * 3));
}

namespace
{
// The application mutex, which holds the connection thread at its second
// take (the record of a session it has just connected) until the test lets
// it go; other threads take it as usual.
class HoldingMutex : public IOcfMutex
{
public:
    // Forwards every take and release to the real mutex, but can first hold back one chosen
    // thread.
    explicit HoldingMutex(IOcfMutex& real) : m_real(real) {}

    // Only the thread named by Hold is counted. Its second take waits for Go before taking the
    // real mutex, so while it waits it does not own that mutex and other threads, the main loop
    // included, can take it.
    bool Take() override
    {
        if (std::this_thread::get_id() == m_held.load())
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The count is kept under m_mutex; takes after the second pass straight through.
            if (2 == ++m_takes)
            {
                m_waiting = true;
                m_changed.notify_all();
                // Bounded: a test that fails early lets the thread go on.
                static_cast<void>(m_changed.wait_for(lock, std::chrono::seconds(20), [this]() { return m_go; }));
            }
        }
        return m_real.Take();
    }

    void Release() override { m_real.Release(); }

    // Set by the worker itself before it runs, so the count covers its first take.
    void Hold(std::thread::id thread) { m_held = thread; }

    // False if the held thread has not reached its second take within 10 seconds.
    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this]() { return m_waiting; });
    }

    // The flag is set under the lock, so a waiter cannot miss the notification.
    void Go()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_go = true;
        m_changed.notify_all();
    }

private:
    IOcfMutex& m_real;
    // Written by the worker and read by every thread that takes the mutex; a default id matches no
    // running thread.
    std::atomic<std::thread::id> m_held{std::thread::id()};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_takes = 0;
    bool m_waiting = false;
    bool m_go = false;
};

// The connection-lost delegate, noting the sessions it was told of.
class NotingLostDelegate : public QuentaConnectionLostDelegate
{
public:
    using QuentaConnectionLostDelegate::QuentaConnectionLostDelegate;

    // The base delegate updates the record first, and only then is the session noted.
    void OnConnectionLost(OcaSessionID sessionID) override
    {
        QuentaConnectionLostDelegate::OnConnectionLost(sessionID);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lost.push_back(sessionID);
    }

    std::vector<OcaSessionID> Lost() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lost;
    }

private:
    // Mutable so that the const Lost() can lock it.
    mutable std::mutex m_mutex;
    std::vector<OcaSessionID> m_lost;
};

typedef Ocp1NetworkTest ConnectionThreadTest;
} // namespace

// A device lost between connecting and recording its session must leave no trace in any registry.
TEST_F(ConnectionThreadTest, ASessionLostBeforeItsRecordIsNeverRegistered)
{
    DeviceSimulator simulator;
    SimulatedDevice& endpoint(simulator.AddDevice(SimulatedDeviceKind::ENDPOINT, "TestEndpoint1"));
    ASSERT_TRUE(simulator.Start());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(MakeStartedNetwork()));
    IOcfMutex* const real(OcfHostInterface::GetInstance().RetrieveMutex());
    ASSERT_NE(nullptr, real);
    // The global session registries are cleared before and after the test, so the emptiness checks
    // below see only this run.
    ClearSessionRegistry();
    {
        HoldingMutex mutex(*real);
        ServicesMap services;
        ServicesList queue;
        OcaSessionList retrieveQueue;
        UnregisteredLosses losses;
        std::atomic<bool> running(true);
        // The delegate shares the holding mutex with the connection thread, so its work on the
        // loss runs while that thread is held.
        NotingLostDelegate lost(services, mutex, losses);
        OcaCommandHandlerController& handler(OcaCommandHandlerController::GetInstance());
        ASSERT_TRUE(handler.RegisterConnectionLostEventHandler(&lost));
        StartControllerLoop();
        IOcfThread* const thread(OcfHostInterface::GetInstance().RetrieveThread());
        ASSERT_NE(nullptr, thread);
        FakeService service("TestEndpoint1", "127.0.0.1", endpoint.GetTcpPort());
        // One queued service, which the connection thread takes and connects.
        queue.push_back(&service);
        QuentaConnectionQueueHandler connections(services, *m_network, nullptr, queue, retrieveQueue, running, mutex,
                                                 *thread, losses);
        std::thread worker([&]() {
            // Called inside the worker, so its own thread id is the one held.
            mutex.Hold(std::this_thread::get_id());
            static_cast<void>(connections.OnThreadExecute());
        });

        // Connected, about to record the session: the device goes away and
        // the main loop handles the loss first.
        const bool held(mutex.WaitUntilHeld());
        EXPECT_TRUE(held);
        // The device must have seen the session before it is stopped, or no loss could follow.
        EXPECT_TRUE(WaitUntil([&]() { return 1u == endpoint.SessionCount(); }));
        // Stopping the simulator drops the session, and the main loop calls the lost delegate
        // while the connection thread is still held.
        simulator.Stop();
        EXPECT_TRUE(WaitUntil([&]() { return !lost.Lost().empty(); }));
        mutex.Go();
        // Stopped at once, so that a wrongly recorded session is not
        // subscribed row after row.
        running = false;
        worker.join();
        StopControllerLoop();
        static_cast<void>(handler.UnregisterConnectionLostEventHandler(&lost));
        OcfHostInterface::GetInstance().ReleaseThread(thread);

        // Exactly one loss, that of the connected session.
        ASSERT_EQ(1u, lost.Lost().size());
        // Neither reachable by name nor reserved: a new advertisement of
        // the device is connected anew.
        EXPECT_TRUE(services.empty());
        // The global registries must also be empty, so the session was never recorded under any
        // key.
        EXPECT_TRUE(sessionMap2.empty());
        EXPECT_TRUE(sessionDvcMap.empty());
        EXPECT_TRUE(sessionIpAdressMap.empty());
        // The remembered loss was used up by the record.
        EXPECT_FALSE(losses.Take(lost.Lost()[0]));
    }
    ClearSessionRegistry();
    OcfHostInterface::GetInstance().ReleaseMutex(real);
}

/*
 * Tests the subscription manager singleton, which passes property-changed events from root-block
 * objects on to subscribers on sessions 2 and 3 and on the local session. A fake control network
 * carries the sessions and records every set of notifications it is asked to send, while helper
 * classes stand in for local subscribers, notification sinks and command handlers. SetUp registers
 * the network and two emitting agents, initialises the device manager, then the subscription
 * manager with a pool size, and runs the command handler. TearDown must shut the manager down
 * before freeing it. Tests cover contexts, delivery modes, pool limits, disabling and re-enabling,
 * lost sessions and concurrent emitters.
 */
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/OcaObjectDirectory.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectListEventData.h"
#include "common/OCA/OCF/OcaCommandHandler.h"
#include "support/ControlObjectHarness.h"
#include "support/FakeControlNetwork.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"
#include "support/SelectRecorder.h"

namespace
{

// Its object number 0x4001 shows as 16385 in log messages.
const OcaMethod gs_subscriber(0x4001, OcaMethodID(3, 1));
const OcaEventID gs_propertyChanged(1, 1);

// A root-block member whose properties change on request.
class Emitter : public OcaAgent
{
public:
    explicit Emitter(OcaONo objectNumber) : OcaAgent(objectNumber, static_cast<OcaBoolean>(true), OcaString("Emitter"))
    {
    }

    // Raises a current-changed event for the given property of this object; the tests read the
    // results right after the call returns.
    void Change(OcaUint16 level, OcaUint16 index, OcaUint32 value)
    {
        NotifyPropertyChanged(OcaPropertyID(level, index), value, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
};

class OcaSubscriptionManagerTest : public ::testing::Test
{
protected:
    // The objects are heap-held so TearDown can destroy them in a set order: emitters leave the
    // root block before they are freed, and the network is freed after them.
    OcaSubscriptionManagerTest() : m_network(new FakeControlNetwork(9000)), m_first(new Emitter(4096)),
                                   m_second(new Emitter(4097))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_network->Register());
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(*m_first));
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(*m_second));
        ASSERT_TRUE(OcaDeviceManager::GetInstance().Initialize());
        // The pool size must be set before Initialize; afterwards SetNrEvents is refused.
        ASSERT_TRUE(Manager().SetNrEvents(m_nrEvents));
        ASSERT_TRUE(Manager().Initialize());
        for (OcaSessionID session : {2, 3})
        {
            // Sessions 2 and 3 are opened on the fake network, and GetInstance makes the handler,
            // which hands itself in as the notification sink.
            m_network->ReportNewConnection(session);
        }
        OcaCommandHandler::GetInstance().Run();
        // Drops the setup messages so each test finds only its own.
        Log().Clear();
    }

    void TearDown() override
    {
        // Shutdown comes before FreeInstance; the death test shows that freeing an initialised
        // manager aborts.
        EXPECT_TRUE(Manager().Shutdown());
        OcaSubscriptionManager::FreeInstance();
        OcaCommandHandler::GetInstance().Shutdown();
        OcaCommandHandler::FreeInstance();
        // The emitters leave the root block before they are destroyed, and the root block is freed
        // only after both.
        OcaBlock::GetRootBlock().RemoveObject(4096);
        OcaBlock::GetRootBlock().RemoveObject(4097);
        m_first.reset();
        m_second.reset();
        m_network.reset();
        OcaBlock::FreeRootBlock();
        (void)OcaDeviceManager::GetInstance().Shutdown();
        OcaDeviceManager::FreeInstance();
        OcaNetworkManager::FreeInstance();
    }

    static OcaSubscriptionManager& Manager() { return OcaSubscriptionManager::GetInstance(); }
    RecordingLogSink& Log() { return m_host.Sink(); }

    // Subscribes to every property change of the emitter with reliable delivery and no destination
    // address.
    OcaStatus Subscribe(OcaSessionID session, OcaONo emitter, const OcaMethod& subscriber = gs_subscriber,
                        const OcaBlob& context = OcaBlob())
    {
        return Manager().AddSubscription(session, OcaEvent(emitter, gs_propertyChanged), subscriber, context,
                                         OCANOTIFICATIONDELIVERYMODE_RELIABLE, OcaNetworkAddress());
    }

    OcaStatus SubscribeProperty(OcaSessionID session, OcaONo emitter, OcaUint16 index)
    {
        // Level 4 is the level the emitters change, so the index alone decides whether a change is
        // passed on.
        return Manager().AddPropertyChangeSubscription(session, emitter, OcaPropertyID(4, index), gs_subscriber,
                                                       OcaBlob(), OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                                                       OcaNetworkAddress());
    }

    // Sessions of the sent notifications, one entry per SendNotifications call.
    std::vector<OcaSessionID> SentSessions() const
    {
        // Each send call is expected to carry exactly one notification; the list grows across the
        // whole test, one session per call in call order.
        std::vector<OcaSessionID> sessions;
        for (const FakeControlNetwork::SentNotifications& call : m_network->SentNotificationCalls())
        {
            EXPECT_EQ(1u, call.notifications.size());
            sessions.push_back(call.sessionID);
        }
        return sessions;
    }

    OcaUint16 m_nrEvents = 0;
    ScopedHostInterface m_host;
    SelectRecorder m_selects;
    std::unique_ptr<FakeControlNetwork> m_network;
    std::unique_ptr<Emitter> m_first;
    std::unique_ptr<Emitter> m_second;
};

class OcaSubscriptionManagerSmallPoolTest : public OcaSubscriptionManagerTest
{
protected:
    // Set in the constructor so SetUp passes 2 to SetNrEvents before the manager is initialised.
    OcaSubscriptionManagerSmallPoolTest() { m_nrEvents = 2; }
};

// Five bytes, one more than the longest accepted context.
const OcaUint8 gs_bytes[] = {1, 2, 3, 4, 5};

// A local event-handler object: what each notification brought, read back
// from the in-process parameters.
class LocalSubscriber : public OcaEventHandler
{
public:
    struct Received
    {
        OcaSessionID sessionID;
        std::string context;
        OcaEvent event;
        OcaPropertyID propertyID;
        OcaUint32 value;
    };

    explicit LocalSubscriber(OcaONo objectNumber)
        : OcaEventHandler(objectNumber, static_cast<OcaBoolean>(true), OcaString("Local"))
    {
    }

    void OnEvent(OcaSessionID sessionID, const OcaBlob& context, const OcaEventData& eventData,
                 const IOcaReader& reader, const IOcaWriter&, const OcaMessageParameters& parameters) override
    {
        // The parameters are read as the context blob followed by the property-changed data, the
        // order the wire form shows.
        std::tuple<OcaBlob, OcaPropertyChangedEventData<OcaUint32>> payload;
        EXPECT_TRUE(parameters.ReadParameters(payload, reader, false, false));
        // The context is kept as hex so it compares directly with the case strings.
        const Received received = {sessionID, ToHex(context.GetData(), context.GetDataSize()), eventData.GetEvent(),
                                   std::get<1>(payload).GetPropertyID(), std::get<1>(payload).GetPropertyValue()};
        m_received.push_back(received);
    }

    // The OnEvent method of this object, used as the subscriber method for local subscriptions.
    OcaMethod Method() const { return OcaMethod(GetObjectNumber(), GetOnEventMethodID()); }

    std::vector<Received> m_received;
};

// The fixture with a local subscriber in the root block and the command
// handler's in-process buffers, so that notifications to session 1 run.
class OcaSubscriptionManagerLocalTest : public OcaSubscriptionManagerTest
{
protected:
    OcaSubscriptionManagerLocalTest() : m_local(4098) {}

    // The handler is initialised after the base SetUp has made it, and the subscriber joins the
    // root block before any subscription names it.
    void SetUp() override
    {
        OcaSubscriptionManagerTest::SetUp();
        ASSERT_TRUE(OcaCommandHandler::GetInstance().Initialize(4096));
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(m_local));
    }

    void TearDown() override
    {
        // The local subscriber is a member, so it must leave the root block before the base
        // TearDown frees the block.
        OcaBlock::GetRootBlock().RemoveObject(m_local.GetObjectNumber());
        OcaSubscriptionManagerTest::TearDown();
    }

    OcaStatus SubscribeLocal(const OcaBlob& context = OcaBlob(),
                             OcaNotificationDeliveryMode deliveryMode = OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                             const OcaNetworkAddress& destination = OcaNetworkAddress())
    {
        // Subscribes m_local on the local session to the event of emitter 4096.
        return Manager().AddSubscription(OCA_LOCAL_SESSIONID, OcaEvent(4096, gs_propertyChanged), m_local.Method(),
                                         context, deliveryMode, destination);
    }

    LocalSubscriber m_local;
};

// Each context is given as hex and expected on the wire as a 16-bit length followed by its bytes,
// so AA BB CC becomes 00 03 AA BB CC.
struct ContextCase
{
    const char* context;
    // The context as the first notification parameter on the wire.
    const char* wire;
};

const ContextCase gs_contextCases[] = {
    {"", "00 00"},
    {"AA", "00 01 AA"},
    {"AA BB", "00 02 AA BB"},
    {"AA BB CC", "00 03 AA BB CC"},
    {"AA BB CC DD", "00 04 AA BB CC DD"},
};

class OcaSubscriptionManagerContextTest : public OcaSubscriptionManagerLocalTest,
                                          public ::testing::WithParamInterface<ContextCase>
{
};

} // namespace

TEST_P(OcaSubscriptionManagerContextTest, TheSubscribersContextTravelsInEveryNotification)
{
    // An empty hex string gives a zero-length blob, which still travels as length 00 00.
    const std::vector<OcaUint8> bytes(HexBytes(GetParam().context));
    const OcaBlob context(static_cast<OcaUint16>(bytes.size()), bytes.data());
    ASSERT_EQ(OCASTATUS_OK, Subscribe(2, 4096, gs_subscriber, context));
    // The same context goes to a remote subscriber and to the local one, so both paths are checked
    // by one event.
    ASSERT_EQ(OCASTATUS_OK, SubscribeLocal(context));

    m_first->Change(4, 1, 7);

    const std::vector<FakeControlNetwork::SentNotifications> calls(m_network->SentNotificationCalls());
    ASSERT_EQ(1u, calls.size());
    ASSERT_EQ(1u, calls[0].notifications.size());
    const FakeControlNetwork::SentMessage& sent(calls[0].notifications[0]);
    // Two parameters: the context and the event data.
    EXPECT_EQ(2, sent.parameterCount);
    // Context, then emitter 4096, event 1.1, property 4.1, value 7, change
    // type 1 (current changed).
    EXPECT_EQ(std::string(GetParam().wire) + " 00 00 10 00 00 01 00 01 00 04 00 01 00 00 00 07 01",
              ToHex(sent.parameters));

    ASSERT_EQ(1u, m_local.m_received.size());
    EXPECT_EQ(GetParam().context, m_local.m_received[0].context);
}

INSTANTIATE_TEST_SUITE_P(Contexts, OcaSubscriptionManagerContextTest, ::testing::ValuesIn(gs_contextCases));

TEST_F(OcaSubscriptionManagerLocalTest, NotificationsToTheLocalSessionRunInProcess)
{
    const OcaUint8 addressBytes[] = {0, 4, 'h', 'o', 's', 't', 0x1f, 0x90};
    // No peer to check on the local session: a fast destination is taken,
    // but delivery stays in process.
    ASSERT_EQ(OCASTATUS_OK, SubscribeLocal(OcaBlob(2, gs_bytes), OCANOTIFICATIONDELIVERYMODE_FAST,
                                           OcaNetworkAddress(OcaBlob(sizeof(addressBytes), addressBytes))));
    // A second subscription of the same subscriber to the same event is refused even though
    // context and mode differ.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, SubscribeLocal());

    m_first->Change(4, 2, 9);

    ASSERT_EQ(1u, m_local.m_received.size());
    const LocalSubscriber::Received& received(m_local.m_received[0]);
    EXPECT_EQ(OCA_LOCAL_SESSIONID, received.sessionID);
    EXPECT_EQ("01 02", received.context);
    EXPECT_EQ(OcaEvent(4096, gs_propertyChanged), received.event);
    EXPECT_EQ(OcaPropertyID(4, 2), received.propertyID);
    EXPECT_EQ(9u, received.value);
    // Local delivery never goes through the network.
    EXPECT_TRUE(m_network->SentNotificationCalls().empty());

    // After removal a further change is not delivered, so the count stays at one.
    EXPECT_EQ(OCASTATUS_OK, Manager().RemoveSubscription(OCA_LOCAL_SESSIONID, OcaEvent(4096, gs_propertyChanged),
                                                         m_local.Method()));
    m_first->Change(4, 2, 10);
    EXPECT_EQ(1u, m_local.m_received.size());
}

TEST_F(OcaSubscriptionManagerLocalTest, MissingLocalSubscriberIsLoggedAndTheOthersStillGetTheirs)
{
    const OcaMethod missing(6000, OcaEventHandler::GetOnEventMethodID());
    // Subscribing succeeds; the missing object is only found when a notification is delivered.
    ASSERT_EQ(OCASTATUS_OK, Subscribe(OCA_LOCAL_SESSIONID, 4096, missing));
    ASSERT_EQ(OCASTATUS_OK, SubscribeLocal());
    ASSERT_EQ(OCASTATUS_OK, Subscribe(2, 4096));

    m_first->Change(4, 1, 1);
    EXPECT_TRUE(Log().Contains("SendNotification failed: session = 1, event = "));
    EXPECT_TRUE(Log().HasMessage("Object with object number 6000 not found"));
    EXPECT_EQ(1u, m_local.m_received.size());
    // The failure on one subscription does not stop the local and remote ones.
    EXPECT_EQ((std::vector<OcaSessionID>{2}), SentSessions());

    // The failed subscription stays and is tried again.
    Log().Clear();
    // The same failure is logged again on the next change.
    m_first->Change(4, 1, 2);
    EXPECT_TRUE(Log().HasMessage("Object with object number 6000 not found"));
    EXPECT_EQ(2u, m_local.m_received.size());
}

TEST_F(OcaSubscriptionManagerTest, ContextLongerThanFourBytesIsRefused)
{
    // Five bytes exceed the four-byte limit, and the request fails before any event controller is
    // taken.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Subscribe(2, 4096, gs_subscriber, OcaBlob(5, gs_bytes)));
    EXPECT_TRUE(Log().HasMessage("The length of the context is 5, but should be less or equal to 4"));
    EXPECT_EQ(0u, Manager().GetNrEventControllers());

    // Exactly four bytes is accepted, and the notification goes to gs_subscriber's object and
    // method.
    EXPECT_EQ(OCASTATUS_OK, Subscribe(2, 4096, gs_subscriber, OcaBlob(4, gs_bytes)));
    m_first->Change(4, 1, 7);
    const std::vector<FakeControlNetwork::SentNotifications> calls(m_network->SentNotificationCalls());
    ASSERT_EQ(1u, calls.size());
    ASSERT_EQ(1u, calls[0].notifications.size());
    EXPECT_EQ(gs_subscriber.GetONo(), calls[0].notifications[0].targetONo);
    EXPECT_EQ(gs_subscriber.GetMethodID(), calls[0].notifications[0].methodID);
}

TEST_F(OcaSubscriptionManagerTest, CommandsAnswerTheMaximumContextLengthAndRefuseBadDeliveryModes)
{
    CommandRunner runner;
    EXPECT_EQ(OCASTATUS_OK, runner.Run(Manager(), 2, 3, OcaSubscriptionManager::GET_MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH));
    std::tuple<OcaUint16> length;
    ASSERT_TRUE(runner.ReadOutputs(length));
    // The command answers the same four-byte limit that AddSubscription enforces.
    EXPECT_EQ(4, std::get<0>(length));

    // Delivery mode 3 does not decode.
    const std::tuple<OcaEvent, OcaMethod, OcaBlob, OcaUint8, OcaNetworkAddress> badMode(
        OcaEvent(4096, gs_propertyChanged), gs_subscriber, OcaBlob(), 3, OcaNetworkAddress());
    // The delivery mode travels as one byte; a value that does not decode makes the whole command
    // a parameter error.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, runner.Run(Manager(), 2, 3, OcaSubscriptionManager::ADD_SUBSCRIPTION, badMode));
    const std::tuple<OcaEvent, OcaMethod, OcaBlob, OcaUint8, OcaNetworkAddress> goodMode(
        OcaEvent(4096, gs_propertyChanged), gs_subscriber, OcaBlob(), 1, OcaNetworkAddress());
    EXPECT_EQ(OCASTATUS_OK, runner.Run(Manager(), 2, 3, OcaSubscriptionManager::ADD_SUBSCRIPTION, goodMode));
    // Method 3.8 lies beyond the manager's methods at level 3.
    EXPECT_EQ(OCASTATUS_BAD_METHOD, runner.Run(Manager(), 2, 3, 8));
}

TEST_F(OcaSubscriptionManagerTest, SessionsShareOneControllerAndEachGetsOneNotification)
{
    EXPECT_EQ(OCASTATUS_OK, Subscribe(2, 4096));
    EXPECT_EQ(OCASTATUS_OK, Subscribe(3, 4096));
    // The same session, emitter and subscriber again is refused.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, Subscribe(2, 4096));
    // Both sessions share the one controller made for the event of emitter 4096.
    EXPECT_EQ(1u, Manager().GetNrEventControllers());

    m_first->Change(4, 1, 1);
    // One send per session, in session order.
    EXPECT_EQ((std::vector<OcaSessionID>{2, 3}), SentSessions());

    // An unknown object number is refused and leaves no controller behind.
    EXPECT_EQ(OCASTATUS_BAD_ONO, Subscribe(2, 5000));
    EXPECT_EQ(1u, Manager().GetNrEventControllers());
}

namespace
{
// Stands in for the handler as notification sink: it records each send and answers every
// fast-destination question with m_peer.
class RecordingSink : public IOcaNotificationSink
{
public:
    OcaBoolean SendNotifications(OcaNotificationDeliveryMode, OcaSessionID sessionID,
                                 const std::vector<OcaNotificationData>& notifications,
                                 const OcaNetworkAddress&) override
    {
        m_sessions.push_back(sessionID);
        m_counts.push_back(notifications.size());
        return static_cast<OcaBoolean>(true);
    }
    bool IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination) override
    {
        m_asked.push_back(sessionID);
        m_askedDestinations.push_back(destination);
        return m_peer;
    }
    std::vector<OcaSessionID> m_sessions;
    std::vector<std::size_t> m_counts;
    bool m_peer = false;
    std::vector<OcaSessionID> m_asked;
    std::vector<OcaNetworkAddress> m_askedDestinations;
};
} // namespace

TEST_F(OcaSubscriptionManagerTest, NotificationsGoToTheSinkHandedInAndWithoutOneAreNotHandedOver)
{
    EXPECT_EQ(OCASTATUS_OK, Subscribe(2, 4096));
    EXPECT_EQ(OCASTATUS_OK, Subscribe(3, 4096));
    RecordingSink sink;
    // The sink is a static setting, so handing in another sink redirects every subscription at
    // once.
    OcaSubscriptionManager::SetNotificationSink(&sink);
    m_first->Change(4, 1, 1);
    EXPECT_EQ((std::vector<OcaSessionID>{2, 3}), sink.m_sessions);
    EXPECT_EQ((std::vector<std::size_t>{1, 1}), sink.m_counts);

    // Without a sink each send is logged as failed and nothing reaches the network.
    OcaSubscriptionManager::SetNotificationSink(nullptr);
    m_first->Change(4, 1, 2);
    EXPECT_TRUE(Log().Contains("SendNotification failed: session = 2,"));
    EXPECT_TRUE(m_network->SentNotificationCalls().empty());

    // The handler made in SetUp hands itself back in.
    OcaSubscriptionManager::SetNotificationSink(&OcaCommandHandler::GetInstance().GetNotificationSink());
    m_first->Change(4, 1, 3);
    EXPECT_EQ((std::vector<OcaSessionID>{2, 3}), SentSessions());
    // The recording sink received nothing after it was replaced.
    EXPECT_EQ(2u, sink.m_sessions.size());
}

namespace
{
// A handler that is always made in the same storage, which outlives it: the
// handler made after a freed one sits where the freed one sat, so a sink left
// pointing at the freed handler shows as notifications reaching the new one,
// with or without AddressSanitizer.
class SlotHandler : public OcaCommandHandler
{
public:
    // handIn: become the notification sink, as GetInstance makes a handler.
    static SlotHandler& Make(bool handIn)
    {
        // Setting m_pSingleton makes this the handler that the following GetInstance and
        // FreeInstance calls work on.
        SlotHandler* pHandler(new SlotHandler());
        m_pSingleton = pHandler;
        if (handIn)
        {
            OcaSubscriptionManager::SetNotificationSink(&pHandler->GetNotificationSink());
        }
        return *pHandler;
    }

    static void* operator new(std::size_t size);
    // Deleting gives nothing back, so gs_slot stays valid and the next handler is built at the
    // same address.
    static void operator delete(void*) {}

private:
    // Every slot handler shares one static object directory.
    SlotHandler() : OcaCommandHandler(s_directory) {}
    static OcaObjectDirectory s_directory;
};

OcaObjectDirectory SlotHandler::s_directory;
// Aligned storage sized for exactly one SlotHandler.
alignas(SlotHandler) unsigned char gs_slot[sizeof(SlotHandler)];

void* SlotHandler::operator new(std::size_t size)
{
    // Fails the test if operator new is asked for any other size.
    EXPECT_EQ(sizeof(gs_slot), size);
    return gs_slot;
}
} // namespace

TEST_F(OcaSubscriptionManagerTest, AFreedHandlerIsNoLongerTheSinkAndAHandlerMadeAgainIs)
{
    ASSERT_EQ(OCASTATUS_OK, Subscribe(2, 4096));
    // Frees the current handler and makes the next one, through GetInstance or in the slot;
    // session 2 is reported again for the new handler and the log is cleared.
    const auto remake([this](bool viaGetInstance, bool handIn) {
        OcaCommandHandler::GetInstance().Shutdown();
        OcaCommandHandler::FreeInstance();
        OcaCommandHandler& handler(viaGetInstance ? OcaCommandHandler::GetInstance() : SlotHandler::Make(handIn));
        m_network->ReportNewConnection(2);
        handler.Run();
        Log().Clear();
    });

    // The slot's handler, handed in, delivers: the one made after it can only
    // be reached through what the freed one left behind.
    remake(false, true);
    m_first->Change(4, 1, 1);
    EXPECT_EQ((std::vector<OcaSessionID>{2}), SentSessions());

    // A slot handler that is not handed in now sits where the freed one sat; the send fails, so
    // freeing took the old handler out as the sink.
    remake(false, false);
    m_first->Change(4, 1, 2);
    EXPECT_EQ((std::vector<OcaSessionID>{2}), SentSessions());
    EXPECT_TRUE(Log().Contains("SendNotification failed: session = 2,"));

    // GetInstance hands the new handler in and delivery resumes; SentSessions accumulates, hence
    // two entries.
    remake(true, false);
    m_first->Change(4, 1, 3);
    EXPECT_EQ((std::vector<OcaSessionID>{2, 2}), SentSessions());
}

TEST_F(OcaSubscriptionManagerTest, RemovingTheLastSubscriberFreesTheEmitter)
{
    // Removing a subscription that does not exist is a parameter error.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              Manager().RemoveSubscription(2, OcaEvent(4096, gs_propertyChanged), gs_subscriber));
    ASSERT_EQ(OCASTATUS_OK, Subscribe(2, 4096));
    ASSERT_EQ(OCASTATUS_OK, Subscribe(3, 4096));
    EXPECT_EQ(OCASTATUS_OK, Manager().RemoveSubscription(2, OcaEvent(4096, gs_propertyChanged), gs_subscriber));
    // The controller survives while session 3 still subscribes.
    EXPECT_EQ(1u, Manager().GetNrEventControllers());
    EXPECT_EQ(OCASTATUS_OK, Manager().RemoveSubscription(3, OcaEvent(4096, gs_propertyChanged), gs_subscriber));
    EXPECT_EQ(0u, Manager().GetNrEventControllers());

    RecordingEventDelegate other;
    // The test expects the emitter's event to accept another delegate once its last subscriber is
    // gone.
    EXPECT_TRUE(m_first->AddEventSubscription(gs_propertyChanged, other));
    m_first->RemoveEventSubscription(gs_propertyChanged);
}

TEST_F(OcaSubscriptionManagerTest, PropertySubscriptionsFilterAndUnsubscribeWhenEmpty)
{
    EXPECT_EQ(OCASTATUS_OK, SubscribeProperty(2, 4096, 1));
    EXPECT_EQ(OCASTATUS_OK, SubscribeProperty(2, 4096, 2));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, SubscribeProperty(2, 4096, 2));

    // Property 4.3 has no subscription, so nothing is sent; 4.2 has one.
    m_first->Change(4, 3, 1);
    EXPECT_TRUE(SentSessions().empty());
    m_first->Change(4, 2, 1);
    EXPECT_EQ((std::vector<OcaSessionID>{2}), SentSessions());

    EXPECT_EQ(OCASTATUS_OK, Manager().RemovePropertyChangeSubscription(2, 4096, OcaPropertyID(4, 1), gs_subscriber));
    // A property subscription can be removed only once.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST,
              Manager().RemovePropertyChangeSubscription(2, 4096, OcaPropertyID(4, 1), gs_subscriber));
    // The controller stays while property 4.2 is still subscribed and goes with the last one.
    EXPECT_EQ(1u, Manager().GetNrEventControllers());
    EXPECT_EQ(OCASTATUS_OK, Manager().RemovePropertyChangeSubscription(2, 4096, OcaPropertyID(4, 2), gs_subscriber));
    EXPECT_EQ(0u, Manager().GetNrEventControllers());

    RecordingEventDelegate other;
    EXPECT_TRUE(m_first->AddEventSubscription(gs_propertyChanged, other));
    m_first->RemoveEventSubscription(gs_propertyChanged);
}

TEST_F(OcaSubscriptionManagerTest, PropertySubscriptionForASubscriberOfEveryPropertyIsRefused)
{
    ASSERT_EQ(OCASTATUS_OK, Subscribe(2, 4096));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, SubscribeProperty(2, 4096, 1));
    // 16385 is gs_subscriber's object number 0x4001.
    EXPECT_TRUE(Log().HasMessage("Subscriber 16385 on session 2 already subscribed to all changed properties"));
}

TEST_F(OcaSubscriptionManagerTest, DisabledNotificationsAreRecordedAndSynchronisedOnReEnable)
{
    RecordingEventDelegate synchronize;
    // Event 3.2 of the manager carries the list of objects that changed while notifications were
    // disabled.
    ASSERT_TRUE(Manager().AddEventSubscription(OcaEventID(3, 2), synchronize));
    ASSERT_EQ(OCASTATUS_OK, Subscribe(3, 4096));
    ASSERT_EQ(OCASTATUS_OK, Subscribe(3, 4097));
    // Session 3 also watches the manager's state.
    ASSERT_EQ(OCASTATUS_OK, Subscribe(3, OcaSubscriptionManager::OBJECT_NUMBER));

    // Session 0 cannot disable; session 2 disables once, and a second disable while disabled is
    // refused.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, Manager().DisableNotifications(0));
    EXPECT_EQ(OCASTATUS_OK, Manager().DisableNotifications(2));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, Manager().DisableNotifications(2));
    EXPECT_EQ(OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED, Manager().GetState());
    // The state change is itself a property change of the manager and is sent to session 3.
    EXPECT_EQ((std::vector<OcaSessionID>{3}), SentSessions());  // the state change itself

    for (int i = 0; i < 3; ++i)
    {
        // Four changes across two emitters while disabled; none of them is sent.
        m_first->Change(4, 1, static_cast<OcaUint32>(i));
    }
    m_second->Change(4, 1, 1);
    EXPECT_EQ(1u, SentSessions().size());

    // Only the disabling session can re-enable.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, Manager().ReEnableNotifications(3));
    EXPECT_EQ(OCASTATUS_OK, Manager().ReEnableNotifications(2));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, Manager().ReEnableNotifications(2));
    EXPECT_EQ(OCASUBSCRIPTIONMANAGERSTATE_NORMAL, Manager().GetState());
    // The one extra send is the state returning to normal.
    EXPECT_EQ(2u, SentSessions().size());

    ASSERT_EQ(1u, synchronize.Count());
    const OcaObjectListEventData* pList(dynamic_cast<const OcaObjectListEventData*>(&synchronize.Event(0)));
    ASSERT_TRUE(nullptr != pList);
    EXPECT_EQ(OcaEvent(4, OcaEventID(3, 2)), pList->GetEvent());
    // 4096 changed three times but appears once, followed by 4097.
    ASSERT_EQ(2, pList->GetObjectList().GetCount());
    EXPECT_EQ(4096u, pList->GetObjectList().GetItem(0));
    EXPECT_EQ(4097u, pList->GetObjectList().GetItem(1));
    Manager().RemoveEventSubscription(OcaEventID(3, 2));
}

TEST_F(OcaSubscriptionManagerTest, LosingTheDisablingSessionReEnablesAndDropsItsSubscriptions)
{
    RecordingEventDelegate synchronize;
    ASSERT_TRUE(Manager().AddEventSubscription(OcaEventID(3, 2), synchronize));
    ASSERT_EQ(OCASTATUS_OK, Subscribe(2, 4096));
    ASSERT_EQ(OCASTATUS_OK, Subscribe(2, 4097));
    ASSERT_EQ(OCASTATUS_OK, Subscribe(3, 4097));
    // Session 2 disables, then 4097 changes so the synchronise list is not empty.
    ASSERT_EQ(OCASTATUS_OK, Manager().DisableNotifications(2));
    m_second->Change(4, 1, 1);

    // Losing session 2 re-enables, fires the synchronise event and drops session 2's
    // subscriptions; 4096 had only session 2, so one controller remains for 4097.
    EXPECT_FALSE(Manager().SessionLost(2));
    EXPECT_EQ(OCASUBSCRIPTIONMANAGERSTATE_NORMAL, Manager().GetState());
    ASSERT_EQ(1u, synchronize.Count());
    EXPECT_EQ(1u, Manager().GetNrEventControllers());

    m_second->Change(4, 1, 2);
    // Only session 3 is notified now.
    EXPECT_EQ((std::vector<OcaSessionID>{3}), SentSessions());
    Manager().RemoveEventSubscription(OcaEventID(3, 2));
}

TEST_F(OcaSubscriptionManagerTest, EventDelegatesOfTheManagerAreSingle)
{
    RecordingEventDelegate first;
    RecordingEventDelegate second;
    RecordingEventDelegate disabled;
    ASSERT_TRUE(Manager().AddEventSubscription(OcaEventID(3, 1), disabled));
    ASSERT_TRUE(Manager().AddEventSubscription(OcaEventID(3, 2), first));
    // Each manager event takes one delegate: a second one is refused and logged, and 3.3 is not an
    // event of the manager.
    EXPECT_FALSE(Manager().AddEventSubscription(OcaEventID(3, 2), second));
    EXPECT_TRUE(Log().HasMessage("Trying to subscribe event delegate when already subscribed"));
    EXPECT_FALSE(Manager().AddEventSubscription(OcaEventID(3, 3), second));
    EXPECT_TRUE(Log().HasMessage("Invalid event id"));

    ASSERT_EQ(OCASTATUS_OK, Manager().DisableNotifications(2));
    // Disabling fires the 3.1 delegate, and re-enabling fires the 3.2 delegate, only the first one
    // registered.
    EXPECT_EQ(1u, disabled.Count());
    ASSERT_EQ(OCASTATUS_OK, Manager().ReEnableNotifications(2));
    EXPECT_EQ(1u, first.Count());
    EXPECT_EQ(0u, second.Count());
    Manager().RemoveEventSubscription(OcaEventID(3, 1));
    Manager().RemoveEventSubscription(OcaEventID(3, 2));
}

TEST_F(OcaSubscriptionManagerTest, PoolSizesAreFixedOnceInitialised)
{
    // Pool sizes and a second Initialize are refused while the manager runs.
    EXPECT_FALSE(Manager().SetNrEvents(3));
    EXPECT_FALSE(Manager().SetNrEventAddressDestinations(3));
    EXPECT_FALSE(Manager().Initialize());
}

TEST_F(OcaSubscriptionManagerSmallPoolTest, ThirdDistinctEventFindsNoController)
{
    EXPECT_EQ(OCASTATUS_OK, Subscribe(2, 4096));
    EXPECT_EQ(OCASTATUS_OK, Subscribe(2, 4097));
    // With a pool of two, a third distinct event, here on the manager object, finds no controller.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, Subscribe(2, OcaSubscriptionManager::OBJECT_NUMBER));
    EXPECT_TRUE(Log().HasMessage("No more event controllers available in pool"));
    // A failed subscription gives its controller back.
    EXPECT_EQ(OCASTATUS_OK, Manager().RemoveSubscription(2, OcaEvent(4097, gs_propertyChanged), gs_subscriber));
    // After the removal one controller is free; if the failed 5000 subscription kept it, the next
    // subscription would find none.
    EXPECT_EQ(OCASTATUS_BAD_ONO, Subscribe(2, 5000));
    EXPECT_EQ(OCASTATUS_OK, Subscribe(2, 4097));
}

// The handler handed in as the sink asks the network that carries the
// session, which knows its peer.
TEST_F(OcaSubscriptionManagerTest, FastDestinationMustBeTheSubscribingPeer)
{
    const OcaUint8 addressBytes[] = {0, 4, 'h', 'o', 's', 't', 0x1f, 0x90};
    const OcaNetworkAddress address(OcaBlob(sizeof(addressBytes), addressBytes));
    const OcaEvent event(4096, gs_propertyChanged);
    // The fake network has no peer for session 2 yet, so the fast destination is refused before
    // any controller is taken.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Manager().AddSubscription(2, event, gs_subscriber, OcaBlob(),
                                                                   OCANOTIFICATIONDELIVERYMODE_FAST, address));
    EXPECT_TRUE(Log().HasMessage("Fast delivery destination refused: it is not the peer of session 2"));
    EXPECT_EQ(0u, Manager().GetNrEventControllers());

    // A peer named "elsewhere" is refused, while the peer set to "host" below is accepted.
    m_network->SetSessionPeer(2, "elsewhere");
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Manager().AddSubscription(2, event, gs_subscriber, OcaBlob(),
                                                                   OCANOTIFICATIONDELIVERYMODE_FAST, address));
    m_network->SetSessionPeer(2, "host");
    EXPECT_EQ(OCASTATUS_OK, Manager().AddSubscription(2, event, gs_subscriber, OcaBlob(),
                                                      OCANOTIFICATIONDELIVERYMODE_FAST, address));
    m_first->Change(4, 1, 1);
    const std::vector<FakeControlNetwork::SentNotifications> calls(m_network->SentNotificationCalls());
    ASSERT_EQ(1u, calls.size());
    // The notification goes out in fast mode.
    EXPECT_EQ(OCANOTIFICATIONDELIVERYMODE_FAST, calls[0].deliveryMode);
}

// Whichever sink is handed in answers; only a fast destination given over a
// network session is asked about, and without a sink it is refused.
TEST_F(OcaSubscriptionManagerTest, FastDestinationIsAnsweredByTheSinkHandedIn)
{
    const OcaUint8 addressBytes[] = {0, 4, 'h', 'o', 's', 't', 0x1f, 0x90};
    const OcaNetworkAddress address(OcaBlob(sizeof(addressBytes), addressBytes));
    const OcaEvent event(4096, gs_propertyChanged);
    RecordingSink sink;
    OcaSubscriptionManager::SetNotificationSink(&sink);
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Manager().AddSubscription(2, event, gs_subscriber, OcaBlob(),
                                                                   OCANOTIFICATIONDELIVERYMODE_FAST, address));
    sink.m_peer = true;
    EXPECT_EQ(OCASTATUS_OK, Manager().AddSubscription(2, event, gs_subscriber, OcaBlob(),
                                                      OCANOTIFICATIONDELIVERYMODE_FAST, address));
    // A reliable subscription with an address is not checked, so only the two fast requests on
    // session 2 were asked about.
    EXPECT_EQ(OCASTATUS_OK, Manager().AddSubscription(3, event, gs_subscriber, OcaBlob(),
                                                      OCANOTIFICATIONDELIVERYMODE_RELIABLE, address));
    EXPECT_EQ((std::vector<OcaSessionID>{2, 2}), sink.m_asked);
    for (const OcaNetworkAddress& asked : sink.m_askedDestinations)
    {
        EXPECT_EQ(address, asked);
    }

    OcaSubscriptionManager::SetNotificationSink(nullptr);
    // Without a sink a fast destination cannot be confirmed and is refused.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Manager().AddSubscription(3, OcaEvent(4097, gs_propertyChanged),
                                                                   gs_subscriber, OcaBlob(),
                                                                   OCANOTIFICATIONDELIVERYMODE_FAST, address));
    EXPECT_TRUE(Log().HasMessage("Fast delivery destination refused: it is not the peer of session 3"));
    // The handler's own sink is handed back for the rest of the test and for teardown.
    OcaSubscriptionManager::SetNotificationSink(&OcaCommandHandler::GetInstance().GetNotificationSink());
}

TEST_F(OcaSubscriptionManagerTest, ChangedObjectsStaySoundUnderEventsFromTwoThreads)
{
    ASSERT_EQ(OCASTATUS_OK, Subscribe(2, 4096));
    ASSERT_EQ(OCASTATUS_OK, Subscribe(2, 4097));
    RecordingEventDelegate synchronize;
    ASSERT_TRUE(Manager().AddEventSubscription(OcaEventID(3, 2), synchronize));
    // The emitters keep changing until the main thread is done, so that the
    // switching overlaps the events; the round limit bounds them anyway.
    const int maxRounds(100000);
    const int cycles(50);
    // Counts the emitters that have started, so the main thread begins toggling only once both are
    // running.
    std::atomic<int> started(0);
    std::atomic<bool> stop(false);
    const auto emit = [&](Emitter& emitter) {
        started.fetch_add(1);
        for (int i = 0; (i < maxRounds) && !stop.load(); ++i)
        {
            emitter.Change(4, 1, static_cast<OcaUint32>(i));
        }
    };
    std::thread first(emit, std::ref(*m_first));
    std::thread second(emit, std::ref(*m_second));
    while (started.load() < 2)
    {
        std::this_thread::yield();
    }
    for (int i = 0; i < cycles; ++i)
    {
        // Each disable and re-enable by session 3 fires one synchronise event, so fifty cycles
        // give fifty lists.
        EXPECT_EQ(OCASTATUS_OK, Manager().DisableNotifications(3));
        EXPECT_EQ(OCASTATUS_OK, Manager().ReEnableNotifications(3));
    }
    stop.store(true);
    first.join();
    second.join();

    // Every list names only the two emitters, each at most once.
    ASSERT_EQ(static_cast<std::size_t>(cycles), synchronize.Count());
    for (std::size_t i = 0; i < synchronize.Count(); ++i)
    {
        const OcaObjectListEventData* pList(dynamic_cast<const OcaObjectListEventData*>(&synchronize.Event(i)));
        ASSERT_TRUE(nullptr != pList);
        const OcaList<OcaUint32>& objects(pList->GetObjectList());
        // At most two objects can appear, one per emitter.
        ASSERT_LE(objects.GetCount(), 2);
        for (OcaUint16 j = 0; j < objects.GetCount(); ++j)
        {
            EXPECT_TRUE((4096u == objects.GetItem(j)) || (4097u == objects.GetItem(j))) << objects.GetItem(j);
        }
        if (2 == objects.GetCount())
        {
            // Two entries must differ, so no emitter is listed twice.
            EXPECT_NE(objects.GetItem(0), objects.GetItem(1));
        }
    }
    Manager().RemoveEventSubscription(OcaEventID(3, 2));
}

TEST(OcaSubscriptionManagerDeathTest, DestroyingBeforeShutdownIsAnError)
{
    // Freeing the manager after Initialize without Shutdown must abort with an assertion on the
    // controller pool.
    EXPECT_DEATH(
        {
            ScopedHostInterface host;
            OcaSubscriptionManager::GetInstance();
            OcaDeviceManager::GetInstance();
            (void)OcaSubscriptionManager::GetInstance().Initialize();
            OcaSubscriptionManager::FreeInstance();
        },
        "(NULL|nullptr) == m_eventControllerPool");
}

TEST_F(OcaSubscriptionManagerTest, TheManagersListShowsTheSubscriptionManagerWithItsNameAndClass)
{
    OcaList<OcaManagerDescriptor> managers;
    ASSERT_EQ(OCASTATUS_OK, OcaDeviceManager::GetInstance().GetManagers(managers));
    // Only the device and subscription managers are initialised in this fixture.
    ASSERT_EQ(2, managers.GetCount());
    const OcaManagerDescriptor& descriptor(managers.GetItem(1));
    EXPECT_EQ(4u, descriptor.GetObjectNumber());
    EXPECT_EQ(OcaString("SubscriptionManager"), descriptor.GetName());
    // CLASS_ID is expected to equal 1.3.4.
    EXPECT_EQ(OcaSubscriptionManager::CLASS_ID, descriptor.GetClassID());
    const OcaUint16 fields[3] = {1, 3, 4};
    EXPECT_EQ(OcaClassID(3, fields), descriptor.GetClassID());
    EXPECT_EQ(2, descriptor.GetClassVersion());
}

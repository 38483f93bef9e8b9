/*
 * Drives an event handler through the command harness. A recording subclass captures what OnEvent
 * receives and reads the payload back from the reader. The tests check the shared OnEvent method
 * ID, delivery of a whole notification, refusal of malformed input and of unknown methods, owner
 * and path while the handler sits in the root block, and the assertion on agent object numbers.
 * TearDown frees the root block and device manager singletons, so no test sees another's state.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"

namespace
{
// Session ID passed to every command run in these tests.
const OcaSessionID gs_session2(2);

// Records what OnEvent received and reads the payload itself.
class RecordingHandler : public OcaEventHandler
{
public:
    // Object number 0x5000 passes the agent floor that the death test at the end asserts on. The
    // counter starts at zero, so a test can prove OnEvent never ran.
    RecordingHandler() : OcaEventHandler(0x5000, true, OcaString("Handler")), m_calls(0), m_session(0) {}

    // Reached through dispatch of level 3 index 1. The writer is unnamed because a notification
    // has no response to write.
    void OnEvent(OcaSessionID sessionID, const OcaBlob& context, const OcaEventData& eventData,
                 const IOcaReader& reader, const IOcaWriter&, const OcaMessageParameters& parameters) override
    {
        ++m_calls;
        m_session = sessionID;
        m_context = context;
        m_emitter = eventData.GetEvent().GetEmitterONo();
        // Reads the payload as a context blob followed by string property-changed data, the same
        // shape the notification test sends. m_payloadRead keeps the result of ReadParameters.
        std::tuple<OcaBlob, OcaPropertyChangedEventData<OcaString>> payload;
        m_payloadRead = parameters.ReadParameters(payload, reader, false, false);
        m_value = std::get<1>(payload).GetPropertyValue();
    }

    // Public, so tests inspect them directly after each run.
    int m_calls;
    OcaSessionID m_session;
    OcaBlob m_context;
    OcaONo m_emitter = 0;
    bool m_payloadRead = false;
    OcaString m_value;
};

class OcaEventHandlerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Frees the root block first, which AgentOwnerAndPath populates, then the device manager.
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    // Declared first, so the host interface exists before the handler is built and is destroyed
    // after it, since members are destroyed in reverse order.
    ScopedHostInterface m_host;
    RecordingHandler m_handler;
    CommandRunner m_runner;
};

TEST_F(OcaEventHandlerTest, OnEventMethodIsLevelThreeIndexOne)
{
    EXPECT_EQ(OcaMethodID(3, 1), OcaEventHandler::GetOnEventMethodID());
    // Both calls yield the same address, so the getter returns a reference to one shared method ID
    // rather than a fresh value.
    EXPECT_EQ(&OcaEventHandler::GetOnEventMethodID(), &OcaEventHandler::GetOnEventMethodID());
}

TEST_F(OcaEventHandlerTest, NotificationReachesOnEventWithTheWholePayload)
{
    const OcaUint8 contextBytes[] = {0xAB, 0xCD};
    const OcaBlob context(2, contextBytes);
    const OcaPropertyChangedEventData<OcaString> payload(0x1234, OcaPropertyID(3, 4), OcaString("Nm"),
                                                         OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    // A notification has no response object.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_handler, gs_session2, 3, 1, std::tie(context, payload), false));
    // Exactly one call, with session, context and emitter object number passed through unchanged.
    EXPECT_EQ(1, m_handler.m_calls);
    EXPECT_EQ(gs_session2, m_handler.m_session);
    EXPECT_TRUE(context == m_handler.m_context);
    EXPECT_EQ(0x1234u, m_handler.m_emitter);
    EXPECT_TRUE(m_handler.m_payloadRead);
    EXPECT_EQ("Nm", m_handler.m_value.GetString());
}

TEST_F(OcaEventHandlerTest, MalformedNotificationsAndOtherLevels)
{
    // A lone blob lacks the event data, so reading the input fails with a parameter error before
    // OnEvent. Index 2 on level 3 is no method.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_runner.Run(m_handler, gs_session2, 3, 1, std::make_tuple(OcaBlob()), false));
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_handler, gs_session2, 3, 2, false));
    // Neither refused call reached OnEvent.
    EXPECT_EQ(0, m_handler.m_calls);
    // Level 2 is the agent's: GetLabel.
    EXPECT_EQ(OCASTATUS_OK, m_handler.SetLabel(OcaString("L")));
    // The GetLabel output is compared as the raw marshalled bytes of the label set just above.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_handler, gs_session2, 2, OcaAgent::GET_LABEL));
    EXPECT_EQ("00 01 4C", m_runner.OutputHex());
    // Level 1 is answered by the root class; the class identification is compared as marshalled
    // bytes.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_handler, gs_session2, 1, OcaRoot::GET_CLASS_IDENTIFICATION));
    EXPECT_EQ("00 03 00 01 00 02 00 08 00 02", m_runner.OutputHex());
    // Index 5 is not an agent method, so level 2 refuses it.
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_handler, gs_session2, 2, 5));
}

TEST_F(OcaEventHandlerTest, AgentOwnerAndPath)
{
    OcaBlock& root(OcaBlock::GetRootBlock());
    // Adding the handler to the root block gives it an owner and a two-entry name path, with the
    // handler's label as the second name.
    ASSERT_TRUE(root.AddObject(m_handler));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_handler, gs_session2, 2, OcaAgent::GET_OWNER));
    EXPECT_EQ("00 00 00 64", m_runner.OutputHex());
    OcaNamePath names;
    OcaONoPath numbers;
    EXPECT_EQ(OCASTATUS_OK, m_handler.GetPath(names, numbers));
    ASSERT_EQ(2, names.GetCount());
    EXPECT_EQ("Handler", names.GetItem(1).GetString());
    // Removing by object number detaches the handler, so GET_OWNER then returns all-zero bytes.
    root.RemoveObject(m_handler.GetObjectNumber());
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_handler, gs_session2, 2, OcaAgent::GET_OWNER));
    EXPECT_EQ("00 00 00 00", m_runner.OutputHex());
}

TEST(OcaAgentDeathTest, AgentsLiveAboveTheManagerRange)
{
    ScopedHostInterface host;
    // Object number 100 is below OCA_MINIMUM_DEVICE_OBJECT_ONO, so constructing the agent must
    // abort. There is no fixture here, so the test makes its own host interface.
    EXPECT_DEATH(OcaAgent(100, true, OcaString("A")), "objectNumber >= OCA_MINIMUM_DEVICE_OBJECT_ONO");
}
} // namespace

/*
 * Checks that the control network interface can be implemented as declared and driven through a
 * base reference, and checks the defaults of two plain records: connect parameters print as empty
 * text, and a message-session record starts with the invalid session and a null message. The stub
 * network answers most calls with a fixed error status, false or an empty list. Only the
 * new-connection handover, the pool getter and the writer and reader accessors carry state. The
 * driving test owns the parameter pool, initializes it before the network uses it and shuts it
 * down at the end, all inside a scoped host interface.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/OcaConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/ScopedHostInterface.h"

namespace
{
    // The smallest network the command handler could drive: it proves the
    // interface can be implemented as declared and reached through its base.
    class IdleNetwork : public IOcaControlNetwork
    {
    public:
        explicit IdleNetwork(OcaMessageParameters::Pool& pool) : m_pool(pool) {}

        void AddSelectables(OcfSelectableSet&, OcfSelectableSet&, OcfSelectableSet&) override { ++m_addCalls; }
        void HandleSelectables(const OcfSelectableSet&, const OcfSelectableSet&, const OcfSelectableSet&) override {}
        OcaStatus SendOcaMessage(OcaSessionID, const OcaMessageGeneral&) override { return OCASTATUS_DEVICE_ERROR; }
        OcaStatus SendOcaMessages(OcaSessionID, OcaHeader::OcaMessageType,
                                  const std::vector<const OcaMessageGeneral*>&) override
        {
            return OCASTATUS_DEVICE_ERROR;
        }
        OcaBoolean HasPendingMessage() override { return false; }
        void GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing) override
        {
            messageSession = OcaMessageSessionID();
            moreComing = false;
        }
        // Swaps the queued sessions into the caller's list and then clears the queue, which now
        // holds the caller's old entries. The caller's previous contents are therefore dropped,
        // not appended to, and a second call returns an empty list. For example, caller {9,9,9}
        // and queue {2} end as caller {2} and queue {}.
        void GetNewConnections(OcaSessionList& sessions) override { sessions.swap(m_newSessions); m_newSessions.clear(); }
        void GetConnectionsLost(OcaSessionList& sessions) override { sessions.clear(); }
        void GetSessionsWithKeepAliveReceived(OcaSessionList& sessions) override { sessions.clear(); }
        OcaStatus Connect(OcaUint16, const OcaConnectParameters&, OcaSessionID& sessionID) override
        {
            // The invalid id is written even on failure, so a caller never keeps a stale session
            // id from before the call.
            sessionID = OCA_INVALID_SESSIONID;
            return OCASTATUS_PARAMETER_ERROR;
        }
        OcaStatus Connect(OcaUint32, const OcaConnectParameters&, OcaSessionID& sessionID) override
        {
            sessionID = OCA_INVALID_SESSIONID;
            return OCASTATUS_PARAMETER_ERROR;
        }
        OcaBoolean Disconnect(OcaSessionID) override { return false; }
        const IOcaWriter& GetWriter() const override { return m_writer; }
        const IOcaReader& GetReader() const override { return m_reader; }
        OcaStatus SendCommand(OcaBoolean, OcaSessionID, OcaUint32, OcaONo, const OcaMethodID&,
                              const OcaMessageParameters&) override
        {
            return OCASTATUS_DEVICE_ERROR;
        }
        OcaStatus SendNotifications(OcaNotificationDeliveryMode, OcaSessionID, const OcaNetworkAddress&,
                                    const std::vector<const OcaMessageNotification*>&) override
        {
            return OCASTATUS_PARAMETER_ERROR;
        }
        OcaMessageParameters::Pool& GetMessageParameterPool() override { return m_pool; }
        OcaMessageGeneral* RetrieveMessage(OcaHeader::OcaMessageType) override { return nullptr; }
        void ReturnMessage(OcaMessageGeneral*) override {}
        OcaBoolean HasReceivedDeviceResetRequest() override { return false; }

        // Public so the test can queue sessions directly, without a real listener; m_addCalls
        // counts AddSelectables calls.
        OcaSessionList m_newSessions;
        int m_addCalls = 0;

    private:
        // Held by reference, so the pool must outlive the network; GetMessageParameterPool hands
        // back this same object, which the test checks by address.
        OcaMessageParameters::Pool& m_pool;
        Ocp1Writer m_writer;
        Ocp1Reader m_reader;
    };
}

TEST(OcaConnectParametersTest, BaseHasNoText)
{
    const OcaConnectParameters parameters;
    EXPECT_EQ(OcaString(""), parameters.ToString());
}

TEST(OcaMessageSessionIDTest, StartsWithoutSessionOrMessage)
{
    const OcaMessageSessionID record;
    EXPECT_EQ(OCA_INVALID_SESSIONID, record.sessionID);
    EXPECT_EQ(nullptr, record.message);
}

TEST(IOcaControlNetworkTest, ANetworkIsDrivenThroughTheInterface)
{
    ScopedHostInterface host;
    OcaMessageParameters::Pool pool(0, 128);
    pool.Initialize();
    IdleNetwork idle(pool);
    IOcaControlNetwork& network(idle);

    // Starts with three 9s so the test can see that GetNewConnections replaces the list instead of
    // adding to it.
    OcaSessionList sessions(3, 9);
    idle.m_newSessions.push_back(2);
    network.GetNewConnections(sessions);
    EXPECT_EQ(OcaSessionList(1, 2), sessions);
    network.GetNewConnections(sessions);
    EXPECT_TRUE(sessions.empty());

    // Starts at 5 so the test proves Connect overwrites the id with the invalid one.
    OcaSessionID sessionID(5);
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, network.Connect(OcaUint16(5), OcaConnectParameters(), sessionID));
    EXPECT_EQ(OCA_INVALID_SESSIONID, sessionID);
    EXPECT_EQ(&pool, &network.GetMessageParameterPool());
    // Reaching the writer through the interface still gives the OCP.1 sizes: one byte for an
    // OcaUint8.
    EXPECT_EQ(1u, network.GetWriter().GetSize(OcaUint8(0)));

    OcaMessageSessionID record;
    // Starts true to prove GetFirstPendingMessage clears it.
    OcaBoolean moreComing(true);
    network.GetFirstPendingMessage(record, moreComing);
    EXPECT_EQ(nullptr, record.message);
    EXPECT_FALSE(moreComing);
    pool.Shutdown();
}

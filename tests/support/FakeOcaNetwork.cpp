/*
 * Provides an OCA network object for tests. It reports itself ready and accepts startup, shutdown
 * and statistics resets, but it never sends, connects or delivers messages or sessions. Enabling
 * and disabling control security, setting the reset key, and reading and setting the advertised ID
 * are counted, and each returns a result the test sets in members.
 */
#include "support/FakeOcaNetwork.h"

#include <cstddef>

#include "common/OCA/OCF/OcaConnectParameters.h"

// Built as a wired Ethernet OCP.1 network with a default node ID and an empty list of system
// interfaces. The media protocol is the caller's choice.
FakeOcaNetwork::FakeOcaNetwork(OcaONo objectNumber, OcaNetworkMediaProtocol mediaProtocol)
    : OcaNetwork(objectNumber, true, OcaString("FakeNetwork"), OCANETWORKLINKTYPE_ETHERNET_WIRED, OcaNetworkNodeID(),
                 OCANETWORKCONTROLPROTOCOL_OCP01, mediaProtocol, OcaList<OcaNetworkSystemInterfaceID>())
{
}

OcaStatus FakeOcaNetwork::GetStatus(OcaNetworkStatus& status) const
{
    status = OCANETWORKSTATUS_READY;
    return OCASTATUS_OK;
}

OcaStatus FakeOcaNetwork::GetStatistics(OcaNetworkStatistics& statistics) const
{
    statistics = OcaNetworkStatistics(1, 2);
    return OCASTATUS_OK;
}

OcaStatus FakeOcaNetwork::ResetStatistics()
{
    return OCASTATUS_OK;
}

OcaStatus FakeOcaNetwork::Startup()
{
    return OCASTATUS_OK;
}

OcaStatus FakeOcaNetwork::Shutdown()
{
    return OCASTATUS_OK;
}

OcaUint32 FakeOcaNetwork::GetNumberOfPendingConnections() const
{
    return 0;
}

// Counts the call and returns whatever result the test configured.
OcaBoolean FakeOcaNetwork::EnableControlSecurity()
{
    ++m_enableCalls;
    return m_enableResult;
}

OcaBoolean FakeOcaNetwork::DisableControlSecurity()
{
    ++m_disableCalls;
    return m_disableResult;
}

// The key and address are ignored; only the call count and the last session are kept for the test
// to check.
OcaStatus FakeOcaNetwork::SetResetKey(const OcaBlobFixedLen<16>&, const OcaNetworkAddress&, OcaSessionID sessionID)
{
    ++m_resetKeyCalls;
    m_resetKeySession = sessionID;
    return m_resetKeyStatus;
}

// Sending always fails with OCASTATUS_DEVICE_ERROR, so any path that tries to send through this
// network sees a failure.
OcaStatus FakeOcaNetwork::SendOcaMessage(OcaSessionID, const OcaMessageGeneral&)
{
    return OCASTATUS_DEVICE_ERROR;
}

OcaStatus FakeOcaNetwork::SendOcaMessages(OcaSessionID, OcaHeader::OcaMessageType,
                                          const std::vector<const OcaMessageGeneral*>&)
{
    return OCASTATUS_DEVICE_ERROR;
}

OcaBoolean FakeOcaNetwork::HasPendingMessage()
{
    return false;
}

void FakeOcaNetwork::GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing)
{
    messageSession = OcaMessageSessionID();
    moreComing = false;
}

void FakeOcaNetwork::GetNewConnections(OcaSessionList& sessions)
{
    sessions.clear();
}

void FakeOcaNetwork::GetConnectionsLost(OcaSessionList& sessions)
{
    sessions.clear();
}

void FakeOcaNetwork::GetSessionsWithKeepAliveReceived(OcaSessionList& sessions)
{
    sessions.clear();
}

// Always refuses the connection, and it sets the session to OCA_INVALID_SESSIONID so the caller is
// not left with an old value.
OcaStatus FakeOcaNetwork::Connect(OcaUint16, const OcaConnectParameters&, OcaSessionID& sessionID)
{
    sessionID = OCA_INVALID_SESSIONID;
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaBoolean FakeOcaNetwork::Disconnect(OcaSessionID)
{
    return false;
}

OcaStatus FakeOcaNetwork::SendCommand(OcaBoolean, OcaSessionID, OcaUint32, OcaONo, const OcaMethodID&,
                                      const OcaMessageParameters&)
{
    return OCASTATUS_DEVICE_ERROR;
}

OcaStatus FakeOcaNetwork::SendNotifications(OcaNotificationDeliveryMode, OcaSessionID, const OcaNetworkAddress&,
                                            const std::vector<const OcaMessageNotification*>&)
{
    return OCASTATUS_DEVICE_ERROR;
}

OcaMessageGeneral* FakeOcaNetwork::RetrieveMessage(OcaHeader::OcaMessageType)
{
    return nullptr;
}

// Every read is counted, failing ones included. A m_failReadsAfter of 0 never fails; with 2, the
// first two reads succeed and every later one returns OCASTATUS_PROCESSING_FAILED. Otherwise a
// test-set ID wins over the base class's stored value.
OcaStatus FakeOcaNetwork::GetIDAdvertisedValue(OcaNetworkNodeID& nodeID) const
{
    ++m_idReads;
    if ((0 != m_failReadsAfter) && (m_idReads > m_failReadsAfter))
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    if (m_reportOtherID)
    {
        nodeID = m_reportedID;
        return OCASTATUS_OK;
    }
    return OcaNetwork::GetIDAdvertisedValue(nodeID);
}

// The value is ignored and the base class is not updated, so later reads still return the earlier
// ID unless m_reportOtherID is set.
OcaStatus FakeOcaNetwork::SetIDAdvertisedValue(const OcaNetworkNodeID&)
{
    ++m_setIDCalls;
    return m_setValueStatus;
}

OcaStatus FakeOcaNetwork::SetSystemInterfacesValue(const OcaList<OcaNetworkSystemInterfaceID>&)
{
    return m_setValueStatus;
}

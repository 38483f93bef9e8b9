#ifndef TESTS_SUPPORT_FAKEOCANETWORK_H
#define TESTS_SUPPORT_FAKEOCANETWORK_H

#include <vector>

#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"

// A network agent without a protocol: every protocol operation does nothing,
// and the answers of the security switch, the reset key and the subclass's
// value hooks are set by the test. Calls are counted.
class FakeOcaNetwork : public OcaNetwork
{
public:
    explicit FakeOcaNetwork(OcaONo objectNumber,
                            OcaNetworkMediaProtocol mediaProtocol = OCANETWORKMEDIAPROTOCOL_NONE);

    // Answers set by the test.
    OcaBoolean m_enableResult = true;
    OcaBoolean m_disableResult = true;
    OcaStatus m_resetKeyStatus = OCASTATUS_OK;
    OcaStatus m_setValueStatus = OCASTATUS_OK;
    // Status of reads through GetIDAdvertisedValue after the n-th one (0: never fails).
    int m_failReadsAfter = 0;
    // When set, the node ID the network reports instead of the stored one.
    bool m_reportOtherID = false;
    OcaNetworkNodeID m_reportedID;

    // Calls seen.
    int m_enableCalls = 0;
    int m_disableCalls = 0;
    int m_resetKeyCalls = 0;
    OcaSessionID m_resetKeySession = 0;
    int m_setIDCalls = 0;

    // The protected pool accessor and change hooks, for tests.
    using OcaNetwork::InternalGetMessageParameterPool;
    using OcaNetwork::StatisticsChanged;
    using OcaNetwork::SystemInterfaceIDsChanged;

    OcaStatus GetStatus(OcaNetworkStatus& status) const override;
    OcaStatus GetStatistics(OcaNetworkStatistics& statistics) const override;
    OcaStatus ResetStatistics() override;
    OcaStatus Startup() override;
    OcaStatus Shutdown() override;
    OcaUint32 GetNumberOfPendingConnections() const override;
    OcaBoolean EnableControlSecurity() override;
    OcaBoolean DisableControlSecurity() override;
    OcaStatus SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                          OcaSessionID sessionID) override;

    void AddSelectables(OcfSelectableSet&, OcfSelectableSet&, OcfSelectableSet&) override {}
    void HandleSelectables(const OcfSelectableSet&, const OcfSelectableSet&, const OcfSelectableSet&) override {}
    OcaStatus SendOcaMessage(OcaSessionID, const OcaMessageGeneral&) override;
    OcaStatus SendOcaMessages(OcaSessionID, OcaHeader::OcaMessageType,
                              const std::vector<const OcaMessageGeneral*>&) override;
    OcaBoolean HasPendingMessage() override;
    void GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing) override;
    void GetNewConnections(OcaSessionList& sessions) override;
    void GetConnectionsLost(OcaSessionList& sessions) override;
    void GetSessionsWithKeepAliveReceived(OcaSessionList& sessions) override;
    using OcaNetwork::Connect;
    OcaStatus Connect(OcaUint16, const OcaConnectParameters&, OcaSessionID& sessionID) override;
    OcaBoolean Disconnect(OcaSessionID) override;
    OcaStatus SendCommand(OcaBoolean, OcaSessionID, OcaUint32, OcaONo, const OcaMethodID&,
                          const OcaMessageParameters&) override;
    OcaStatus SendNotifications(OcaNotificationDeliveryMode, OcaSessionID, const OcaNetworkAddress&,
                                const std::vector<const OcaMessageNotification*>&) override;
    OcaMessageGeneral* RetrieveMessage(OcaHeader::OcaMessageType) override;
    void ReturnMessage(OcaMessageGeneral*) override {}

protected:
    OcaStatus GetIDAdvertisedValue(OcaNetworkNodeID& nodeID) const override;
    OcaStatus SetIDAdvertisedValue(const OcaNetworkNodeID& nodeID) override;
    OcaStatus SetSystemInterfacesValue(const OcaList<OcaNetworkSystemInterfaceID>& interfaces) override;

private:
    mutable int m_idReads = 0;
};

#endif

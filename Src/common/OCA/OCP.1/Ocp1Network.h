#ifndef OCP1NETWORK_H
#define OCP1NETWORK_H

#include <map>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/IOcp1Network.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1NetworkHelper.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCF/IOcaDirectResponseNetwork.h"
#include "common/OCA/OCF/OcaMessageSessionID.h"
#include "common/OCA/OCF/OcaSessionList.h"
#include "common/OCA/OCP.1/Ocp1Advertisement.h"
#include "common/OCA/OCP.1/Ocp1BlockingCalls.h"
#include "common/OCA/OCP.1/Ocp1Connector.h"
#include "common/OCA/OCP.1/Ocp1DataTypes.h"
#include "common/OCA/OCP.1/Ocp1DeviceServices.h"
#include "common/OCA/OCP.1/Ocp1DeviceResetSocket.h"
#include "common/OCA/OCP.1/Ocp1LimitedWarning.h"
#include "common/OCA/OCP.1/Ocp1Listener.h"
#include "common/OCA/OCP.1/Ocp1MessageDelivery.h"
#include "common/OCA/OCP.1/Ocp1MessagePools.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "common/OCA/OCP.1/Ocp1NetworkLock.h"
#include "common/OCA/OCP.1/Ocp1NetworkNodeID.h"
#include "common/OCA/OCP.1/Ocp1NetworkSystemInterfaceID.h"
#include "common/OCA/OCP.1/Ocp1NotificationSocket.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1RetiredSockets.h"
#include "common/OCA/OCP.1/Ocp1SessionTable.h"
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"
#include "common/OCA/OCP.1/Ocp1SystemInterfaces.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"

#define OCA_INSECURE_REGISTRATION_TYPE "_oca._tcp"
#define OCA_SECURE_REGISTRATION_TYPE "_ocasec._tcp"
#define OCA_LOCAL_REGISTRATION_DOMAIN "local"

#define OCP1_NETWORK_CLASSID OCA_NETWORK_CLASSID

class OcfSelectableSet;

// The OCP.1 network: the one protocol network of the process. It owns every
// socket and message pool of the binding, accepts and runs the TCP sessions
// the command handler drives through IOcaControlNetwork, makes outgoing
// connections for the controller role, sends and receives fast (UDP)
// notifications, takes device-reset datagrams and advertises itself with
// DNS-SD. Each of these is a part of its own, which the network holds and
// calls under its one lock: the listener (accepting), the session table
// (sessions, their connections and deadlines, the pass over what is ready
// or due), the delivery of the pass's messages, the blocking callers that
// read their own response (IOcaDirectResponseNetwork), the notification
// socket, the device-reset socket, the advertisement, the message pools, and
// the system interfaces with their statistics.
class Ocp1Network : public OcaNetwork,
                    public Ocp1NetworkHelper::INetworkChangedEventHandler,
                    public IOcaDirectResponseNetwork
{
public:
    typedef std::map<OcaSessionID, Ocp1SocketConnection*> OcaSocketList;
    typedef std::vector<OcaMessageSessionID> OcaMessageList;
    typedef std::vector<IOcp1Service*> ServiceList;

    static const char* const INSECURE_REGISTRATION_TYPE;
    static const char* const SECURE_REGISTRATION_TYPE;
    static const char* const LOCAL_REGISTRATION_DOMAIN;
    static const UINT8 SOCKETBACKLOG = 10;
    // Marks a datagram as a device-reset request; every sender uses the same value.
    static constexpr OcaUint64 DEVICE_RESET_SENTINEL = Ocp1DeviceResetSocket::SENTINEL;
    static const OcaUint32 MAX_NUMBER_OF_INTERFACES = Ocp1SystemInterfaces::MAX_NUMBER_OF_INTERFACES;
    static const OcaUint16 RESET_KEY_LENGTH = Ocp1DeviceResetSocket::KEY_LENGTH;
    static const OcaUint32 DEVICE_RESET_MESSAGE_LENGTH = Ocp1DeviceResetSocket::MESSAGE_LENGTH;
    // How long the listen sockets are not watched after an accept failed
    // (as when the process is out of descriptors), in milliseconds.
    static const OcaUint32 ACCEPT_PAUSE_MS = Ocp1Listener::ACCEPT_PAUSE_MS;
    // How long an accepted session without heartbeat may stay without a
    // complete PDU, or hold part of one, before it is closed.
    static const OcaUint32 DEFAULT_SILENT_CONNECTION_TIMEOUT_MS =
        Ocp1SessionTable::DEFAULT_SILENT_CONNECTION_TIMEOUT_MS;
    // Longest single wait of a caller that reads its own response: how soon
    // it sees that it is to stop waiting.
    static const INT32 AWAIT_SLICE_MS = Ocp1BlockingCalls::AWAIT_SLICE_MS;

    // The device's services are kept for the network's whole life.
    Ocp1Network(const Ocp1DeviceServices& device, OcaONo objectNumber, OcaBoolean lockable, const OcaString& role,
                const Ocp1NetworkNodeID& idAdvertised, const OcaList<Ocp1NetworkSystemInterfaceID>& systemInterfaces,
                const std::vector<std::string>& txtRecords, const OcaString& domainName,
                OcaUint16 insecureListenPort = 0, OcaUint16 secureListenPort = 0);
    ~Ocp1Network() override;

    // ---- Life cycle ----
    OcaBoolean Initialize(OcaUint16 maxNrConnections, OcaUint16 maxNrMessages, OcaUint16 maxNrNotifications,
                          OcaUint32 bufferSize) override;
    OcaStatus Startup() override;
    OcaStatus Shutdown() override;
    void Teardown() override;
    OcaStatus GetStatus(OcaNetworkStatus& status) const override;
    OcaUint32 GetNumberOfPendingConnections() const override;

    // ---- The command handler's pass ----
    void AddSelectables(OcfSelectableSet& readSet, OcfSelectableSet& writeSet, OcfSelectableSet& exceptSet) override;
    void HandleSelectables(const OcfSelectableSet& readSet, const OcfSelectableSet& writeSet,
                           const OcfSelectableSet& exceptSet) override;
    OcaBoolean HasPendingMessage() override;
    void GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing) override;
    void GetNewConnections(OcaSessionList& sessions) override;
    void GetConnectionsLost(OcaSessionList& sessions) override;
    void GetSessionsWithKeepAliveReceived(OcaSessionList& sessions) override;
    OcaBoolean HasReceivedDeviceResetRequest() override;

    // ---- Message objects ----
    OcaMessageGeneral* RetrieveMessage(OcaHeader::OcaMessageType messageType) override;
    void ReturnMessage(OcaMessageGeneral* message) override;
    const IOcaWriter& GetWriter() const override;
    const IOcaReader& GetReader() const override;

    // ---- Sessions and sending ----
    OcaStatus Connect(OcaUint16 timeout, const OcaConnectParameters& connectParameters,
                      OcaSessionID& sessionID) override;
    OcaStatus Connect(OcaUint32 timeout, const OcaConnectParameters& connectParameters,
                      OcaSessionID& sessionID) override;
    OcaBoolean Disconnect(OcaSessionID sessionID) override;
    OcaStatus SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                          const OcaMethodID& methodID, const OcaMessageParameters& parmsIn) override;
    // Encodes the parameters straight into the session's send buffer.
    OcaStatus SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                          const OcaMethodID& methodID, const OcaParameterSource& parmsIn) override;
    OcaStatus SendOcaMessage(OcaSessionID sessionID, const OcaMessageGeneral& message) override;
    OcaStatus SendOcaMessages(OcaSessionID sessionID, OcaHeader::OcaMessageType messageType,
                              const std::vector<const OcaMessageGeneral*>& messages) override;
    OcaStatus SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                const OcaNetworkAddress& networkAddress,
                                const std::vector<const OcaMessageNotification*>& messages) override;

    // ---- Blocking callers that read their own response ----
    OcaStatus SendCommandForResponse(OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                                     const OcaMethodID& methodID, const OcaParameterSource& parameters,
                                     bool& reserved) override;
    AwaitOutcome AwaitResponse(OcaSessionID sessionID, OcaUint32 handle, INT32 timeoutMs,
                               const std::atomic<bool>& wake, OcaMessageResponse*& response) override;
    bool IsShutDown() const override;

    // ---- UDP notification socket (controller role) ----
    OcaBoolean OpenUdpNotificationSocket(OcaUint16 port);
    OcaBoolean CloseUdpNotificationSocket();
    OcaUint16 GetUdpNotificationSocketPort() const;
    OcaUint16 GetInsecureListenSocketPort() const;

    // ---- Through the network manager ----
    OcaStatus SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                          OcaSessionID sessionID) override;
    OcaBoolean EnableControlSecurity() override;
    OcaBoolean DisableControlSecurity() override;

    // ---- Platform values ----
    OcaStatus GetStatistics(OcaNetworkStatistics& statistics) const override;
    OcaStatus ResetStatistics() override;

    // ---- Interface changes ----
    void OnInterfaceStatusChanged(UINT32 interfaceIndex, IPParametersType ipParametersType,
                                  const std::string& ipAddress, UINT8 subnetMaskLength,
                                  const std::string& defaultGateway, const std::string& dnsServer,
                                  const std::string& domainName, UINT64 networkSpeed, bool isInterfaceUp) override;
    void OnInterfaceParametersChanged(UINT32 interfaceIndex, const std::string& ipAddress, UINT8 subnetMaskLength,
                                      const std::string& defaultGateway, const std::vector<std::string>& dnsServers,
                                      const std::string& domainName, bool isUp, UINT64 networkSpeed,
                                      IPParametersType ipParametersType, IPNetworkLinkType linkType,
                                      const std::string& adapterName, UINT16 vlanId) override;

    // Whether the host is the peer address of the session's connection.
    bool IsSessionPeer(OcaSessionID sessionID, const std::string& host);
    // What the passes did so far: how many, the connections they ran and
    // the changes of the connections' watches.
    Ocp1SessionTable::Counters GetPassCounters() const;
    // The destination's host must be the peer of the subscribing session.
    bool IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination) override;

    static Ocp1IPParametersType ConvertIPParametersType(IPParametersType type);
    static IPParametersType ConvertIPParametersType(Ocp1IPParametersType type);

protected:
    // Called with the mutex held whenever the number of sessions changed.
    virtual void NumberOfConnectionsChanged(OcaUint16 total);
    virtual OcaStatus RegisterRegistrationServices(bool bSecure);

    OcaStatus GetIDAdvertisedValue(OcaNetworkNodeID& nodeID) const override;
    OcaStatus SetIDAdvertisedValue(const OcaNetworkNodeID& nodeID) override;
    OcaStatus GetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID>& interfaces) const override;
    OcaStatus SetSystemInterfacesValue(const OcaList<OcaNetworkSystemInterfaceID>& interfaces) override;

    OcaStatus FillTxtRecords(std::vector<std::string>& txtRecords);
    void UnregisterFromAllRegistrationServices(bool bInsecureOnly);
    void UnregisterFromRegistrationService(IOcp1Service* service);
    void CloseDeviceResetSocket();

private:
    Ocp1Network(const Ocp1Network&) = delete;
    Ocp1Network& operator=(const Ocp1Network&) = delete;

    // The network's lock, as its parts take it.
    class Lock : public IOcp1NetworkLock
    {
    public:
        explicit Lock(const Ocp1Network& network) : m_network(network) {}
        void lock() const override;
        void unlock() const override;

    private:
        const Ocp1Network& m_network;
    };

    OcaStatus InternalConnect(OcaUint32 timeout, const OcaConnectParameters& connectParameters,
                              bool heartBeatInSeconds, OcaSessionID& sessionID);
    // Hands over one of the pass's report lists.
    void TakeReport(OcaSessionList& sessions, bool (Ocp1SessionTable::*mayHave)() const,
                    void (Ocp1SessionTable::*take)(OcaSessionList&));
    // Whether the parameters can go into a PDU at all.
    bool FitsSendBuffer(const OcaParameterSource& parameters) const;
    bool SetUpSockets();
    void TearDownUnderLock();
    bool CarryOutControlSecurity();
    OcaStatus Reregister(const char* secureFailure, const char* insecureFailure);

    const Ocp1DeviceServices m_device;
    OcaUint32 m_messageBufferSize = 0;
    Ocp1Writer m_ocp1Writer;
    Ocp1Reader m_ocp1Reader;
    OcaNetworkStatus m_status = OCANETWORKSTATUS_UNKNOWN;
    // Shutdown closed the sessions, and no Startup followed.
    bool m_shutDown = false;
    OcaUint16 m_requestedInsecurePort;
    OcaUint16 m_requestedSecurePort;
    OcaUint8 m_maximumReceivedUdpEventMessagesProcessed = 1;
    std::vector<std::string> m_txtRecordList;
    OcaString m_nodeID;
    OcaString m_domainName;
    OcaList<Ocp1NetworkSystemInterfaceID> m_ocp1Interfaces;
    bool m_initialEmptyOcp1Interfaces;
    bool m_enableControlSecurityRequested = false;
    OcaUint32 m_numberOfPendingConnections = 0;

    Lock m_lock;
    // Sockets closed during a pass go back to the host interface when the
    // next pass begins: the pass may still hold them in its ready sets.
    Ocp1RetiredSockets m_retiredSockets;
    Ocp1MessagePools m_pools;
    Ocp1SessionTable m_sessions;
    Ocp1Listener m_listener;
    Ocp1MessageDelivery m_delivery;
    Ocp1BlockingCalls m_blockingCalls;
    Ocp1Connector m_connector;
    Ocp1NotificationSocket m_notifications;
    Ocp1DeviceResetSocket m_deviceReset;
    Ocp1Advertisement m_advertisement;
    // Lines that a full read set could repeat on every pass.
    Ocp1LimitedWarning m_readSetWarning;

public:
    // The bound after which a silent accepted session is closed (setting).
    void SetSilentConnectionTimeout(OcaUint32 milliseconds)
    {
        ScopedMutex lock(*this);
        m_sessions.SetSilentConnectionTimeout(milliseconds);
    }
};

#endif // OCP1NETWORK_H

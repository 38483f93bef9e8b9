#ifndef OCP1NETWORK_H
#define OCP1NETWORK_H

#include <map>
#include <set>
#include <unordered_map>
#include <string>
#include <thread>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableGroup.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Network.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1NetworkHelper.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCF/IOcaDirectResponseNetwork.h"
#include "common/OCA/OCF/OcaMessageSessionID.h"
#include "common/OCA/OCF/OcaSessionList.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageKeepAlive.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageNotification.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageResponse.h"
#include "common/OCA/OCP.1/Ocp1DataTypes.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "common/OCA/OCP.1/Ocp1NetworkNodeID.h"
#include "common/OCA/OCP.1/Ocp1NetworkSystemInterfaceID.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "common/Utilities/LogRateLimiter.h"

#define OCA_INSECURE_REGISTRATION_TYPE "_oca._tcp"
#define OCA_SECURE_REGISTRATION_TYPE "_ocasec._tcp"
#define OCA_LOCAL_REGISTRATION_DOMAIN "local"

#define OCP1_NETWORK_CLASSID OCA_NETWORK_CLASSID

class IOcp1Socket;
class Ocp1ConnectParameters;
class OcfSelectableSet;

// The OCP.1 network: the one protocol network of the process. It owns every
// socket and message pool of the binding, accepts and runs the TCP sessions
// the command handler drives through IOcaControlNetwork, makes outgoing
// connections for the controller role, sends and receives fast (UDP)
// notifications, takes device-reset datagrams and advertises itself with
// DNS-SD.
//
// The caller of a blocking command may read its response from a plain
// session itself (IOcaDirectResponseNetwork): for that while the session's
// connection is reserved to the caller, the pass neither watches nor runs it.
// The caller holds it only as long as the pass would have nothing to do with
// it but read its response. Keep-alives from the device are taken on the way;
// once the connection's supervision is due (a keep-alive of ours to send, the
// device's silence to judge) or a message other than the response is held,
// the connection goes back to the pass, which supervises it as any other,
// delivers what is held and hands the response over through the command
// handler. So nothing is read ahead of the pass: what the caller receives
// besides its response stays in the session's receive buffer, whose size
// bounds it, and the pass takes it from there in order, reading on only as
// it delivers (the device is held back by TCP meanwhile).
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
    static constexpr OcaUint64 DEVICE_RESET_SENTINEL = 0x5AE5F00DC0DE2417ULL;
    static const OcaUint32 MAX_NUMBER_OF_INTERFACES = 10;
    static const OcaUint16 RESET_KEY_LENGTH = 16;
    static const OcaUint32 DEVICE_RESET_MESSAGE_LENGTH = 8 + RESET_KEY_LENGTH;
    // How long the listen sockets are not watched after an accept failed
    // (as when the process is out of descriptors), in milliseconds.
    static const OcaUint32 ACCEPT_PAUSE_MS = 250;
    // How long an accepted session without heartbeat may stay without a
    // complete PDU, or hold part of one, before it is closed.
    static const OcaUint32 DEFAULT_SILENT_CONNECTION_TIMEOUT_MS = 30000;
    // Longest time between two passes that look at every connection; they
    // come sooner whenever a connection's supervision is due.
    static const OcaUint32 SWEEP_INTERVAL_MS = 10000;
    // Longest single wait of a caller that reads its own response: how soon
    // it sees that it is to stop waiting.
    static const INT32 AWAIT_SLICE_MS = 10;

    Ocp1Network(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role,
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
    OcaStatus SendOcaMessage(OcaSessionID sessionID, const OcaMessageGeneral& message) override;
    OcaStatus SendOcaMessages(OcaSessionID sessionID, OcaHeader::OcaMessageType messageType,
                              const std::vector<const OcaMessageGeneral*>& messages) override;
    OcaStatus SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                const OcaNetworkAddress& networkAddress,
                                const std::vector<const OcaMessageNotification*>& messages) override;

    // ---- Blocking callers that read their own response ----
    OcaStatus SendCommandForResponse(OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                                     const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                                     bool& reserved) override;
    AwaitOutcome AwaitResponse(OcaSessionID sessionID, OcaUint32 handle, INT32 timeoutMs,
                               const std::atomic<bool>& wake, OcaMessageResponse*& response) override;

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
    // The subscription manager's check for fast-delivery destinations: the
    // destination's host must be the peer of the subscribing session.
    static bool IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination);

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
    Ocp1SocketConnection* FindSocketConnection(OcaSessionID sessionID);

private:
    Ocp1Network(const Ocp1Network&) = delete;
    Ocp1Network& operator=(const Ocp1Network&) = delete;

    OcaStatus InternalConnect(OcaUint32 timeout, const OcaConnectParameters& connectParameters,
                              bool heartBeatInSeconds, OcaSessionID& sessionID);
    OcaStatus PrepareOutgoingSocket(Ocp1SocketConnection& connection, const Ocp1ConnectParameters& parameters);
    bool ResolveInterface(IOcp1Network& network, UINT32 interfaceIndex, Ocp1NetworkSystemInterfaceID& resolved);
    bool SetUpListenSocket(IOcp1Socket*& socket, OcaUint16 requestedPort, OcaUint16& actualPort,
                           const char* retrieveFailure);
    void CloseAndReleaseSocket(IOcp1Socket*& socket);
    // Returns the (closed) socket and frees its buffer.
    void ReleaseUdpNotificationReceiveSocket();
    void Accept(IOcp1Socket& listenSocket, bool secure);
    // Runs the connections of the list that need it in this pass: those
    // whose socket is ready or that need a run anyway, or all of them when
    // supervision is due (sweep).
    void HandleControllers(OcaSocketList& list, const OcfSelectableSet& readSet, bool sweep);
    // Enters a new connection into the list under its session; false (and
    // nothing entered) when its socket cannot be watched.
    bool EnterConnection(OcaSocketList& list, OcaSessionID sessionID, Ocp1SocketConnection* connection);
    // Forgets what the pass keeps about a connection that leaves its list;
    // called before its socket closes.
    void ForgetConnection(OcaSessionID sessionID, Ocp1SocketConnection* connection);
    // Closes a socket at once and gives it back only at the next pass: a
    // pass that is waiting may still hold it in its sets.
    void RetireSocket(IOcp1Socket*& socket);
    // Sends what the connections queued while their messages were handled.
    void UncorkAll();
    // A corked connection with answers waiting, to be sent with the lock
    // released.
    struct CorkedOutput
    {
        OcaSessionID sessionID;
        Ocp1SocketConnection* connection;
    };
    // Takes the cork off the connections without answers waiting, and hands
    // over the others for SendCorkedOutput.
    void TakeCorkedOutput(std::vector<CorkedOutput>& output);
    // Sends what TakeCorkedOutput handed over with the lock released, so
    // that a peer in this process that the answer wakes does not find the
    // network locked; the lock is taken again only for what the socket did
    // not take at once.
    void SendCorkedOutput(const std::vector<CorkedOutput>& output, ScopedMutex& lock);
    // After a send: what waits is watched for the socket to take it.
    void FinishSend(OcaSessionID sessionID, Ocp1SocketConnection& connection);
    void WatchOutput(OcaSessionID sessionID, Ocp1SocketConnection& connection);
    void ReleaseRetiredSockets();
    void ReceiveNotifications(const OcfSelectableSet& readSet);
    // Queues the notifications of a datagram from the sender.
    void ParseNotificationDatagram(OcaUint32 length, const std::string& sender);
    void ReceiveDeviceReset();
    bool CarryOutControlSecurity();
    OcaStatus RegisterOnInterface(bool bSecure, UINT32 interfaceIndex, const std::string& domain,
                                  const std::vector<std::string>& txtRecords, bool perInterface);
    OcaStatus Reregister(const char* secureFailure, const char* insecureFailure);
    OcaUint16 TotalConnections() const;
    static bool IsPeer(Ocp1SocketConnection* connection, const std::string& host);
    // Fast notifications are taken only from the devices this process
    // connected to itself; any host may open a session to it.
    bool IsPeerOfOutgoingSession(const std::string& host) const;
    // Stops watching the listen sockets for ACCEPT_PAUSE_MS; logs once per
    // burst of failures.
    void PauseAccepting(const char* failure);
    bool IsAcceptingPaused();
    // Shuts every connection down and returns it to the pool.
    void ShutdownConnections(OcaSocketList& list, bool reportLost);

    // A connection reserved to the caller that reads its response from it.
    // A disconnect or shutdown meanwhile leaves closing its socket (and,
    // once it has left its list, giving it back) to the caller.
    struct Reservation
    {
        Ocp1SocketConnection* connection;
        bool closing;
        bool detached;
    };
    typedef std::map<OcaSessionID, Reservation> ReservationList;
    bool IsReserved(OcaSessionID sessionID) const;
    // Takes the response with the handle when it is the next complete
    // message the reserved connection holds. forThePass: another message
    // comes first (or cannot be taken now); it stays held for the pass.
    OcaMessageResponse* TakeResponse(Ocp1SocketConnection& connection, OcaUint32 handle, bool& forThePass);
    // Gives the connection back to the pass (or closes it, as asked).
    void EndReservation(ReservationList::iterator reservation);
    // One slice of a caller's wait for its response, without the lock,
    // ending by the time the connection's supervision is due (dueMs):
    // readable when the socket brought something, read when the wait took
    // it in already (else Run reads it).
    static void WaitForResponseSlice(Ocp1SocketConnection& connection, OcfSelectableSet& readSet, OcaUint32 start,
                                     INT32 timeoutMs, OcaUint32 dueMs, bool& readable, bool& read);

    OcaUint32 m_messageBufferSize;
    Ocp1Writer m_ocp1Writer;
    Ocp1Reader m_ocp1Reader;
    // The sockets come from the host interface and go back to it through
    // m_retiredSockets at the end of a pass, not when closed: the pass may
    // still hold them in its ready sets. Null while not open.
    IOcp1Socket* m_pTcpListenSocket;
    IOcp1Socket* m_pSecureTcpListenSocket;
    IOcp1Socket* m_pUdpNotificationReceiveSocket;
    // Owned (new[] when the receive socket opens, delete[] when it closes);
    // null while there is no receive socket.
    OcaUint8* m_pUdpNotificationReceiveBuffer;
    OcaSocketList m_ocaSocketList;
    OcaSocketList m_ocaSecureSocketList;
    OcaMessageList m_receivedNotificationMessages;
    OcaSessionList m_newConnections;
    OcaSessionList m_lostConnections;
    OcaSessionList m_messageAvailableConnections;
    OcaSessionList m_notifiedLostConnections;
    OcaSessionList m_sessionsWithReceivedKeepAlive;
    OcaNetworkStatus m_status;
    ServiceList m_insecureRegistrationServiceList;
    ServiceList m_secureRegistrationServiceList;
    OcaUint16 m_requestedInsecurePort;
    OcaUint16 m_actualInsecurePort;
    OcaUint16 m_requestedSecurePort;
    OcaUint16 m_actualSecurePort;
    OcaUint8 m_maximumReceivedUdpEventMessagesProcessed;
    std::vector<std::string> m_txtRecordList;
    // Owned from Startup to Teardown; null while stopped, which the
    // datagram send path checks.
    OcaUint8* m_pDataBuffer;
    IOcp1Socket* m_pUdpNotificationSendSocket;
    IOcp1Socket* m_pUdpDeviceResetReceiveSocket;
    Ocp1NetworkAddress m_deviceResetListenAddress;
    OcaBlobFixedLen<16> m_deviceResetKey;
    // Host the device-reset datagram must come from: the peer of the session
    // that set the key.
    std::string m_deviceResetPeer;
    OcaBoolean m_hasReceivedDeviceResetRequest;
    // Owned from Startup to Teardown, which shuts each pool down (every lent
    // object back) before deleting it, the connections first since they
    // hold headers; null while stopped.
    Ocp1MessageHeader::Pool* m_messageHeaderPool;
    Ocp1MessageCommand::Pool* m_messageCommandPool;
    Ocp1MessageKeepAlive::Pool* m_messageKeepAlivePool;
    Ocp1MessageNotification::Pool* m_messageNotificationPool;
    Ocp1MessageResponse::Pool* m_messageResponsePool;
    Ocp1SocketConnection::Pool* m_socketConnectionPool;
    OcaString m_nodeID;
    OcaString m_domainName;
    OcaList<Ocp1NetworkSystemInterfaceID> m_ocp1Interfaces;
    bool m_initialEmptyOcp1Interfaces;
    bool m_enableControlSecurityRequested;
    OcaUint32 m_numberOfPendingConnections;
    bool m_acceptPaused;
    OcaUint32 m_acceptPausedAt;
    // Lines that a peer or a failing system call could repeat on every pass.
    LogRateLimiter m_rejectedLog;
    LogRateLimiter m_unwatchableLog;
    LogRateLimiter m_acceptFailedLog;
    LogRateLimiter m_notificationDroppedLog;
    LogRateLimiter m_readSetLog;
    // What a pass needs to cost what is ready rather than what is open: the
    // session of each connection socket, the sessions to run whatever their
    // socket does, and the tick at which supervision must look at all.
    std::unordered_map<const IOcfSelectable*, OcaSessionID> m_socketSessions;
    // Every connected session socket, watched as one descriptor in the read
    // set, and what it found ready in this pass (sorted).
    OcfSelectableGroup m_sessionGroup;
    std::vector<IOcfSelectable*> m_readySockets;
    std::vector<IOcfSelectable*> m_writableSockets;
    std::set<OcaSessionID> m_activeSessions;
    // Sessions a caller that read its own response gave back, out of the
    // group until a pass takes them back.
    std::set<OcaSessionID> m_parkedSessions;
    OcaUint32 m_sweepAt = 0;
    OcaUint32 m_nextTimerMs = 0;
    std::vector<IOcp1Socket*> m_retiredSockets;
    // Sessions whose answers queue until the pass's messages are handled,
    // and the thread that handles them.
    OcaSessionList m_corkedSessions;
    std::thread::id m_deliveryThread;
    OcaUint32 m_silentConnectionTimeoutMs = DEFAULT_SILENT_CONNECTION_TIMEOUT_MS;
    LogRateLimiter m_silentLog;
    ReservationList m_reservations;

public:
    // The bound after which a silent accepted session is closed (setting).
    void SetSilentConnectionTimeout(OcaUint32 milliseconds)
    {
        ScopedMutex lock(*this);
        m_silentConnectionTimeoutMs = milliseconds;
    }
};

#endif // OCP1NETWORK_H

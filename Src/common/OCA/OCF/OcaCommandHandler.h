#ifndef OCACOMMANDHANDLER_H
#define OCACOMMANDHANDLER_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/IOcaNotificationSink.h"
#include "common/OCA/OCF/IOcaObjectDirectory.h"
#include "common/OCA/OCF/LocalMessageResponse.h"
#include "common/OCA/OCF/LocalReader.h"
#include "common/OCA/OCF/LocalWriter.h"
#include "common/OCA/OCF/OcaDeviceLogLimit.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/OcaNotificationData.h"
#include "common/OCA/OCF/OcaSessionList.h"

class IOcfMutex;
class IOcaReader;
class IOcaWriter;
class OcaMessageCommand;
class OcaMessageGeneral;
class OcaRoot;

// The engine between the protocol networks and the local object tree. It
// keeps the table of network sessions and hands out session IDs, and runs
// the framework in passes, one per RunWithTimeout: every network's sockets
// are waited on once, each network serves its own, their reports of new,
// lost and kept-alive connections become table entries and delegate calls,
// and every received message is dispatched. Commands go to the addressed
// local object; a command that requires a response is always answered.
// Responses and notifications are handed to HandleControllerMessage, which
// the controller role overrides. Local objects send notifications to their
// subscribers through SendNotifications.
//
// Locks: the run mutex is held for a whole pass; the state mutex guards the
// session table, the last session ID, the delegates and the local pools, is
// held only briefly and never while an object executes, a delegate runs or
// a network sends or receives. It is taken before the network manager's
// lock, never after.
class OcaCommandHandler
{
public:
    class IConnectionEstablishedDelegate
    {
    public:
        virtual void OnConnectionEstablished(OcaSessionID sessionID) = 0;
        virtual ~IConnectionEstablishedDelegate() {}
    };

    class IConnectionLostDelegate
    {
    public:
        virtual void OnConnectionLost(OcaSessionID sessionID) = 0;
        virtual ~IConnectionLostDelegate() {}
    };

    class IKeepAliveReceivedDelegate
    {
    public:
        virtual void OnKeepAliveReceived(OcaSessionID sessionID) = 0;
        virtual ~IKeepAliveReceivedDelegate() {}
    };

    // The table's value for one session.
    class NetworkSessionInfo
    {
    public:
        NetworkSessionInfo() : m_networkONo(OCA_INVALID_ONO), m_bActiveConnected(false) {}
        NetworkSessionInfo(OcaONo networkONo, bool bActiveConnected)
            : m_networkONo(networkONo), m_bActiveConnected(bActiveConnected)
        {
        }

        // The network object that carries the session.
        OcaONo m_networkONo;
        // True when this process opened the connection.
        bool m_bActiveConnected;
    };

    typedef std::map<OcaSessionID, NetworkSessionInfo> OcaNetworkSessionMap;
    typedef ::LocalMessageResponse LocalMessageResponse;

    // The wait of a pass. Replaceable so that tests can see the time-out a
    // pass waits with; null restores OcfSelectableSet::Select.
    typedef INT32 (*SelectFunction)(OcfSelectableSet* readSet, OcfSelectableSet* writeSet,
                                    OcfSelectableSet* exceptSet, INT32 timeout, bool handleEvents);
    static void SetSelectFunction(SelectFunction function);

    // The instance; the first call makes a plain handler unless a derived
    // handler has made itself the instance before. It is made with the
    // control classes' object directory and becomes the subscription
    // manager's notification sink.
    static OcaCommandHandler& GetInstance();
    // Deletes the instance, whatever its class; the next GetInstance makes a
    // new one. Shutdown must have run.
    static void FreeInstance();

    // Makes the local pools (5 parameter buffers of maxLocalBufferSize bytes,
    // 2 local responses) unless the size is 0 or they exist; always true.
    virtual OcaBoolean Initialize(OcaUint32 maxLocalBufferSize);
    // Empties the session table and destroys the local pools.
    virtual void Shutdown();
    // One pass, waiting at most timeout milliseconds for socket activity
    // (not at all while a received message waits).
    virtual void RunWithTimeout(OcaUint32 timeout);
    void Run() { RunWithTimeout(0); }

    // A fresh network session ID (rising from 2, wrapping after 65535,
    // skipping those in the table), or 0 when none is free. The ID is not
    // entered in the table here.
    OcaSessionID CreateSessionID();

    // Sends each notification to its subscriber on the session: on the local
    // session by a direct call of the target, otherwise over the session's
    // network. True for an empty list; false when any notification could
    // not be handed over (or the network's send failed).
    OcaBoolean SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                 const std::vector<OcaNotificationData>& notifications,
                                 const OcaNetworkAddress& networkAddress);

    // One delegate of each kind; registering a second fails, unregistering
    // another than the registered one fails and keeps it.
    bool RegisterConnectionEstablishedEventHandler(IConnectionEstablishedDelegate* pDelegate);
    bool UnregisterConnectionEstablishedEventHandler(const IConnectionEstablishedDelegate* pDelegate);
    bool RegisterConnectionLostEventHandler(IConnectionLostDelegate* pDelegate);
    bool UnregisterConnectionLostEventHandler(const IConnectionLostDelegate* pDelegate);

    // The network that carries the session, or null.
    IOcaControlNetwork* FindNetwork(OcaSessionID sessionID);

    // Whether the destination is the peer of the session's connection, as
    // the network that carries the session tells; false for a session no
    // network carries.
    bool IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination);

    // The local object with that number: 100 and 4096 upward through the
    // root block, 1 to 4095 through the device manager; null when none.
    static OcaRoot* GetDeviceObject(OcaONo oNo);

    // This handler as the receiver of local objects' notifications.
    IOcaNotificationSink& GetNotificationSink() { return m_notificationSink; }

    // Runs a method of a local object on the calling thread, as a command
    // on the local session: the inputs are encoded into a local parameter
    // buffer with the local writer, the object answers into a local
    // response, and on status 0 the outputs are decoded into parmsOut
    // (allowPartial and allowOptional as in OcaMessageParameters::
    // ReadParameters) and nrOutParams holds their count. The object's own
    // status, else 2 (no local pools, no such object, no free buffer or
    // response, inputs too large) or 6 (the answer does not read).
    template <class InputTuple, class OutputTuple>
    OcaStatus ExecuteLocalCommandWithResponse(OcaONo targetONo, const OcaMethodID& methodID,
                                              const InputTuple& parmsIn, OutputTuple& parmsOut, bool allowPartial,
                                              bool allowOptional, OcaUint8& nrOutParams)
    {
        nrOutParams = 0;
        LocalCommand command(*this, targetONo, true);
        OcaStatus status(command.GetStatus());
        if (OCASTATUS_OK == status)
        {
            status = command.Execute(methodID, parmsIn);
        }
        if (OCASTATUS_OK == status)
        {
            status = command.ReadOutputs(parmsOut, allowPartial, allowOptional, nrOutParams);
        }
        return status;
    }

    // The same for a method whose answer nobody reads; failures are logged.
    template <class InputTuple>
    void ExecuteLocalCommand(OcaONo targetONo, const OcaMethodID& methodID, const InputTuple& parmsIn)
    {
        LocalCommand command(*this, targetONo, false);
        if (OCASTATUS_OK == command.GetStatus())
        {
            (void)command.Execute(methodID, parmsIn);
        }
    }

protected:
    explicit OcaCommandHandler(IOcaObjectDirectory& directory);
    virtual ~OcaCommandHandler();

    // The network half of a pass: wait, then let every network serve its
    // sockets and turn its session reports into table entries.
    virtual void HandleNetworks(OcaUint32 timeout);
    // A received response or notification. This handler has no controller
    // role: it logs a warning and leaves the message to the caller.
    virtual void HandleControllerMessage(OcaSessionID sessionID, const IOcaControlNetwork& ocaNetwork,
                                         const OcaMessageGeneral& msg, bool& ownsMsg);
    // A network reported the session lost; called on the run thread, before
    // the objects and the delegate hear of it, without the state mutex.
    virtual void OnSessionLost(OcaSessionID sessionID);

    void TakeMutex();
    void ReleaseMutex();
    void TakeRunMutex();
    void ReleaseRunMutex();

    // One command on the local session. Construction takes the state mutex,
    // finds the object and takes a local buffer (and a local response); the
    // destructor gives them back and releases the mutex. The mutex is let go
    // while the object executes, which may itself issue local commands.
    class LocalCommand
    {
    public:
        LocalCommand(OcaCommandHandler& handler, OcaONo targetONo, bool withResponse);
        ~LocalCommand();

        // 0 when the command can run; else why not (already logged).
        OcaStatus GetStatus() const { return m_status; }

        // Writes the inputs and runs the object: its status, or 2 when the
        // inputs do not fit (the buffer logs why).
        template <class InputTuple>
        OcaStatus Execute(const OcaMethodID& methodID, const InputTuple& parmsIn)
        {
            if (!m_pInputs->WriteParameters(parmsIn, m_handler.m_localWriter))
            {
                return OCASTATUS_DEVICE_ERROR;
            }
            return Run(methodID);
        }

        // Decodes the object's answer: 0 with the count of its parameters,
        // or 6 when it does not read into parmsOut.
        template <class OutputTuple>
        OcaStatus ReadOutputs(OutputTuple& parmsOut, bool allowPartial, bool allowOptional, OcaUint8& nrOutParams)
        {
            const OcaMessageParameters& outputs(m_pResponse->GetParameters());
            if (!outputs.ReadParameters(parmsOut, m_handler.m_localReader, allowPartial, allowOptional))
            {
                return UnreadableOutputs();
            }
            nrOutParams = outputs.GetParameterCount();
            return OCASTATUS_OK;
        }

    private:
        LocalCommand(const LocalCommand&) = delete;
        LocalCommand& operator=(const LocalCommand&) = delete;

        OcaStatus Run(const OcaMethodID& methodID);
        OcaStatus UnreadableOutputs() const;

        OcaCommandHandler& m_handler;
        const bool m_withResponse;
        OcaStatus m_status;
        OcaRoot* m_pTarget;
        OcaMessageParameters* m_pInputs;
        LocalMessageResponse* m_pResponse;
    };

    // State mutex held by the caller. FindNetworkONo gives the object number
    // of the network that carries the session, OCA_INVALID_ONO when none.
    NetworkSessionInfo* FindOcaNetworkSession(OcaSessionID sessionID);
    OcaONo FindNetworkONo(OcaSessionID sessionID);
    // The network with that object number, or null. Called with the state
    // mutex released: it takes the network manager's mutex, which a network
    // may hold when it takes a network's, and a network takes the state
    // mutex under its own (a new session's identifier).
    IOcaControlNetwork* GetNetworkByONo(OcaONo networkONo);

    // Delegate calls: the delegate runs without the state mutex.
    void ConnectionEstablished(OcaSessionID sessionID);
    void ConnectionLost(OcaSessionID sessionID);
    void KeepAliveReceived(OcaSessionID sessionID);

    void HandleOcaControlNetwork(IOcaControlNetwork* network, OcaONo networkONo, const OcfSelectableSet& readSet,
                                 const OcfSelectableSet& writeSet, const OcfSelectableSet& exceptSet);
    void HandleMessages();
    void HandleMessagesOcaControlNetwork(IOcaControlNetwork* network);

    // Owned: made by GetInstance, deleted by FreeInstance. Not a unique
    // pointer, so that it is never destroyed at exit while other static
    // objects' destructors may still reach it.
    static OcaCommandHandler* m_pSingleton;

    IOcaObjectDirectory& m_directory;
    OcaNetworkSessionMap m_ocaNetworkSessions;
    OcaSessionID m_sessionId;
    IOcfMutex* m_pMutex;
    IOcfMutex* m_pRunMutex;
    IKeepAliveReceivedDelegate* m_pKeepAliveReceivedDelegate;
    IConnectionEstablishedDelegate* m_pConnectionEstablishedDelegate;
    IConnectionLostDelegate* m_pConnectionLostDelegate;
    std::unique_ptr<OcaMessageParameters::Pool> m_pLocalMessageParameterPool;
    std::unique_ptr<LocalMessageResponse::Pool> m_pLocalResponsePool;
    LocalWriter m_localWriter;
    LocalReader m_localReader;
    std::vector<IOcaControlNetwork*> m_controlNetworkList;
    std::vector<IOcaSelectableNetwork*> m_selectableNetworkList;
    OcaSessionList m_sessionList;
    // The object number of each control network of the list, and the
    // network manager's generation the lists were taken at.
    std::vector<OcaONo> m_controlNetworkONos;
    std::uint32_t m_networksGeneration = 0;
    bool m_networksKnown = false;

private:
    OcaCommandHandler(const OcaCommandHandler&) = delete;
    OcaCommandHandler& operator=(const OcaCommandHandler&) = delete;

    // Whether the network of the lists is still registered.
    template <class Network>
    bool IsCurrentNetwork(const Network* network) const;

    // Hands notifications to SendNotifications, and the peer question to
    // IsFastDestinationOfSession.
    class NotificationSink : public IOcaNotificationSink
    {
    public:
        explicit NotificationSink(OcaCommandHandler& handler) : m_handler(handler) {}
        OcaBoolean SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                     const std::vector<OcaNotificationData>& notifications,
                                     const OcaNetworkAddress& networkAddress) override
        {
            return m_handler.SendNotifications(deliveryMode, sessionID, notifications, networkAddress);
        }
        bool IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination) override
        {
            return m_handler.IsFastDestinationOfSession(sessionID, destination);
        }

    private:
        OcaCommandHandler& m_handler;
    };

    void HandleCommand(IOcaControlNetwork& network, OcaSessionID sessionID, const OcaMessageCommand& command);
    void HandleCommandWithResponse(IOcaControlNetwork& network, OcaSessionID sessionID,
                                   const OcaMessageCommand& command);
    OcaBoolean SendLocalNotifications(const std::vector<OcaNotificationData>& notifications);
    OcaBoolean SendNetworkNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                        const std::vector<OcaNotificationData>& notifications,
                                        const OcaNetworkAddress& networkAddress);

    // The lines that devices' responses and notifications cause.
    OcaDeviceLogLimit m_deviceLogLimit;
    // The three sets of the wait, made on the first pass.
    std::unique_ptr<OcfSelectableSet> m_pReadSet;
    std::unique_ptr<OcfSelectableSet> m_pWriteSet;
    std::unique_ptr<OcfSelectableSet> m_pExceptSet;
    NotificationSink m_notificationSink;
};

#endif // OCACOMMANDHANDLER_H

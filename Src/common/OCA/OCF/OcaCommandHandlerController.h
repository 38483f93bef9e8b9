#ifndef OCACOMMANDHANDLERCONTROLLER_H
#define OCACOMMANDHANDLERCONTROLLER_H

#include <atomic>
#include <map>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCF/OcaCommandHandler.h"
#include "common/OCA/OCF/OcaSessionList.h"

class IOcaDirectResponseNetwork;
class IOcfEventSemaphore;
class IOcfMutex;
class OcaConnectParameters;
class OcaMessageParameters;
class OcaMessageResponse;
class OcaParameterSource;

// The command handler of a process that acts as a controller. On top of the
// device side it opens sessions to devices, closes them (queued, carried out
// by the next pass), sends one-way commands and blocking commands: the
// caller waits until the response with its handle has arrived or the
// response time-out (10 s) has passed. Received responses are matched to the
// waiting caller; notifications go to the local event-handler objects.
//
// Blocking commands: each session that has seen one has a record with a
// sync mutex, a counting event semaphore and a wake flag. The caller whose
// command is in flight holds the sync mutex, so one blocking command per
// session is in flight at a time. Where the session's network lets the
// caller read its own response (IOcaDirectResponseNetwork) it does, and a
// disconnect, a shutdown or a loss ends its wait through the wake flag;
// otherwise, and once such a network takes the session back (its
// supervision is due, or other messages came first), the run thread stores a
// matching response in the record and signals the semaphore.
//
// A command that gets no response ends by one rule, whichever way its caller
// waits or queues: the first of a loss of the session and its closing by
// this side (a disconnect asked for, a shutdown of this handler or of the
// session's network) decides, and stays the session's fate for every later
// caller of the record; FateOf and Settle are that rule. Lock order: a
// record's sync mutex before the state mutex, and no one takes a sync mutex
// while holding the state mutex. The state mutex is never held while a
// caller waits or a network sends, nor while a response goes back to its
// network.
class OcaCommandHandlerController : public OcaCommandHandler
{
public:
    // The heartbeat in seconds that Connect asks for until SetHeartbeatTime.
    static constexpr OcaUint16 DEFAULTHEARTBEATTIMEOUT = 5;
    // No command carries it; a record with this handle has none in flight.
    static constexpr OcaUint32 INVALID_HANDLE = 0;
    // The longest wait for a response, in milliseconds.
    static constexpr INT32 MESSAGERESPONSETIMEOUT = 10000;

    // How the blocking commands of a session end when they get no response:
    // open, they wait on; lost (2, with a line), closed by this side (10).
    enum SessionFate
    {
        SESSION_OPEN,
        SESSION_LOST,
        SESSION_CLOSED
    };

    // The blocking-command record of one session.
    class SynchronousMessageInfo
    {
    public:
        // Takes a mutex and an event semaphore from the OCF host interface.
        explicit SynchronousMessageInfo(IOcaControlNetwork& network);
        // Does not give them back: FreeResources must run first.
        virtual ~SynchronousMessageInfo();

        void FreeResources();

        IOcaControlNetwork& GetNetwork() const { return *m_network; }
        // The same network when it lets a caller read its own response,
        // else null.
        IOcaDirectResponseNetwork* GetDirectResponseNetwork() const { return m_directNetwork; }
        OcaUint32 GetHandle() const { return m_handle; }
        void SetHandle(OcaUint32 handle) { m_handle = handle; }
        OcaMessageResponse* GetResponse() const { return m_response; }
        void SetResponse(OcaMessageResponse* response) { m_response = response; }
        IOcfMutex* GetSyncMutex() const { return m_pSyncMutex; }
        IOcfEventSemaphore* GetEventSemaphore() const { return m_pEventSemaphore; }
        // Ends the wait of the command in flight, whichever way it waits.
        void Wake();
        // Read without the state mutex by a caller that reads its own
        // response; cleared when a command goes out.
        const std::atomic<bool>& GetWakeFlag() const { return m_wake; }
        void ClearWake() { m_wake.store(false, std::memory_order_release); }

        // True while anyone uses the record (callers from before they queue
        // on the sync mutex until they are done); such a record is not freed.
        bool IsCommandWithResponseActive() const { return 0 != m_activeCount; }
        void SetCommandWithResponseActive(bool active);
        // What the session met first, as Settle recorded it; never undone:
        // the record ends with its session.
        SessionFate GetFate() const { return m_fate; }
        void SetFate(SessionFate fate) { m_fate = fate; }

    private:
        SynchronousMessageInfo(const SynchronousMessageInfo&) = delete;
        SynchronousMessageInfo& operator=(const SynchronousMessageInfo&) = delete;

        IOcaControlNetwork* m_network;
        OcaUint32 m_handle;
        OcaUint32 m_activeCount;
        SessionFate m_fate;
        OcaMessageResponse* m_response;
        IOcfMutex* m_pSyncMutex;
        IOcfEventSemaphore* m_pEventSemaphore;
        std::atomic<bool> m_wake{false};
        // Found once: the cast costs more than the rest of a command's
        // bookkeeping, and the record's network never changes.
        IOcaDirectResponseNetwork* m_directNetwork;
    };

    typedef std::map<OcaSessionID, SynchronousMessageInfo> SynchronousMessageInfoList;

    // The instance, made on first use and made the base handler's instance
    // too. Must be called before anything asks for a plain handler.
    static OcaCommandHandlerController& GetInstance();
    // Deletes the instance (if any); Shutdown must have run.
    static void FreeInstance();

    // Heartbeat in seconds for later Connect calls.
    void SetHeartbeatTime(OcaUint16 heartbeatTime);
    // The longest wait for a response (MESSAGERESPONSETIMEOUT until set).
    void SetResponseTimeout(INT32 milliseconds);

    // Opens a session through the control network networkONo of the root
    // block; 0 on failure.
    OcaSessionID Connect(OcaONo networkONo, const OcaConnectParameters& parameters);
    // Queues the session to be closed by the next pass and wakes a caller
    // waiting on it; false only when the session has no network.
    OcaBoolean Disconnect(OcaSessionID sessionID);

    // Sends a command that needs no response; true when sent.
    OcaBoolean SendCommand(OcaSessionID sessionID, OcaONo targetONo, const OcaMethodID& methodID,
                           const OcaMessageParameters& parameters);
    // The same with parameters not yet encoded, which the network encodes
    // where it assembles the command.
    OcaBoolean SendCommand(OcaSessionID sessionID, OcaONo targetONo, const OcaMethodID& methodID,
                           const OcaParameterSource& parameters);
    // Sends a command and waits for its response; the device's status, 13
    // after the time-out, 2 when the session has no network. Without a
    // response, whichever came first of a loss of the session and its
    // closing by this side decides, at once and also for callers still
    // queued on the session: 2 with the line "Message with handle %u lost
    // with session %u" for a loss, 10 for a disconnect or a shutdown.
    // parmsOut (from the session network's pool) receives the response's
    // block only with status 0.
    OcaStatus SendCommandWithResponse(OcaSessionID sessionID, OcaONo targetONo, const OcaMethodID& methodID,
                                      const OcaMessageParameters& parmsIn, OcaMessageParameters& parmsOut);
    // The same with parameters not yet encoded (made with the network's
    // writer).
    OcaStatus SendCommandWithResponse(OcaSessionID sessionID, OcaONo targetONo, const OcaMethodID& methodID,
                                      const OcaParameterSource& parmsIn, OcaMessageParameters& parmsOut);

    // Refuses new blocking commands, wakes the waiting callers and waits
    // until they are done, then shuts the base handler down.
    void Shutdown() override;

protected:
    explicit OcaCommandHandlerController(IOcaObjectDirectory& directory);
    ~OcaCommandHandlerController() override;

    // Carries out the queued disconnects, then the base pass.
    void HandleNetworks(OcaUint32 timeout) override;
    // Responses go to their waiting caller; notifications to local objects.
    void HandleControllerMessage(OcaSessionID sessionID, const IOcaControlNetwork& ocaNetwork,
                                 const OcaMessageGeneral& msg, bool& ownsMsg) override;
    // Settles the session lost (closed, when its network shut down) and
    // ends the blocking command in flight on it.
    void OnSessionLost(OcaSessionID sessionID) override;

    // State mutex held by the caller.
    OcaUint32 GetHandle();
    // Ends the blocking-command record of a session whose network has
    // closed it (state mutex held); false while a caller still uses it.
    OcaBoolean ExecuteDisconnect(OcaSessionID sessionID);

    static OcaCommandHandlerController* m_pSingletonController;

    OcaUint32 m_lastHandle;
    OcaUint16 m_heartBeatTimeOut;
    OcaSessionList m_deviceDisconnectRequests;
    SynchronousMessageInfoList m_synchronousMessageList;
    INT32 m_responseTimeout;
    // Set once Shutdown has begun: no new blocking command starts.
    bool m_bShuttingDown;
    // How many disconnects are queued, readable without the state mutex.
    std::atomic<std::size_t> m_disconnectRequestCount{0};

private:
    OcaCommandHandlerController(const OcaCommandHandlerController&) = delete;
    OcaCommandHandlerController& operator=(const OcaCommandHandlerController&) = delete;

    // The turn of one blocking caller on a session (its sync mutex).
    class SessionTurn;

    // State mutex held by the caller.
    bool IsDisconnectRequested(OcaSessionID sessionID) const;
    // State mutex held: the controller ends the session's commands (it shuts
    // down, or the session's disconnect was asked for).
    bool IsEnding(OcaSessionID sessionID) const
    {
        return m_bShuttingDown || IsDisconnectRequested(sessionID);
    }
    // State mutex held: the session's fate. A closing that this handler was
    // asked for counts from the moment it was asked; it lasts as long as the
    // record (the queued disconnect goes with the record).
    SessionFate FateOf(const SynchronousMessageInfo& record, OcaSessionID sessionID) const
    {
        return ((SESSION_OPEN == record.GetFate()) && IsEnding(sessionID)) ? SESSION_CLOSED : record.GetFate();
    }
    // State mutex held: records what was seen of the session (a loss, a
    // closing by its network), unless its fate is decided already.
    void Settle(SynchronousMessageInfo& record, OcaSessionID sessionID, SessionFate seen) const
    {
        if (SESSION_OPEN == FateOf(record, sessionID))
        {
            record.SetFate(seen);
        }
    }
    // The status of a command that ends without a response on a session
    // whose fate is decided, with the line a loss writes.
    static OcaStatus EndUnanswered(SessionFate fate, OcaUint32 handle, OcaSessionID sessionID);
    // A send the network refused: its status, unless the session's fate is
    // decided (the refusal itself may tell of a loss or a closing); ends
    // the caller's turn.
    OcaStatus EndRefused(OcaSessionID sessionID, OcaUint32 handle, OcaStatus status,
                         IOcaDirectResponseNetwork* pDirect, SessionTurn& turn);
    // Waits for the response to the command in flight on the session, at
    // most timeout ms from the tick count start, and ends the caller's turn
    // on it.
    OcaStatus AwaitResponse(OcaSessionID sessionID, OcaUint32 handle, IOcfEventSemaphore& semaphore, UINT32 start,
                            INT32 timeout, OcaMessageParameters& parmsOut, SessionTurn& turn);
    // The same where the caller reads its own response from the network for
    // as long as the network lets it, and then waits as above.
    OcaStatus AwaitOwnResponse(OcaSessionID sessionID, OcaUint32 handle, IOcaControlNetwork& network,
                               IOcaDirectResponseNetwork& direct, const std::atomic<bool>& wake,
                               IOcfEventSemaphore& semaphore, INT32 timeout, OcaMessageParameters& parmsOut,
                               SessionTurn& turn);
    // State mutex held: the caller's command is over and its turn ends.
    static void FinishTurn(SynchronousMessageInfo& record, SessionTurn& turn);
    void HandleResponse(OcaSessionID sessionID, const IOcaControlNetwork& ocaNetwork, const OcaMessageGeneral& msg,
                        bool& ownsMsg);
    void HandleNotification(OcaSessionID sessionID, const IOcaControlNetwork& ocaNetwork,
                            const OcaMessageGeneral& msg);
};

#endif // OCACOMMANDHANDLERCONTROLLER_H

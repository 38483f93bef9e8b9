#ifndef OCP1BLOCKINGCALLS_H
#define OCP1BLOCKINGCALLS_H

#include <atomic>
#include <functional>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/IOcaDirectResponseNetwork.h"
#include "common/OCA/OCP.1/Ocp1NetworkLock.h"

class OcaParameterSource;
class OcaMessageResponse;
class OcaMethodID;
class OcfSelectableSet;
class Ocp1MessageDelivery;
class Ocp1SessionTable;
class Ocp1SocketConnection;

// Blocking callers that read their own response from a plain session: the
// session's connection is reserved to the caller, so that the pass neither
// watches nor runs it, but only as long as the pass would have nothing to
// do with it but read the response. Keep-alives from the device are taken
// on the way; once the connection's supervision is due (a keep-alive of ours
// to send, the device's silence to judge) or a message other than the
// response is held, the connection goes back to the pass, which supervises
// it as any other, delivers what is held and hands the response over
// through the command handler. Nothing is read ahead of the pass: what the
// caller receives besides its response stays in the session's receive
// buffer, whose size bounds it.
class Ocp1BlockingCalls
{
public:
    // Longest single wait of a caller: how soon it sees that it is to stop
    // waiting.
    static const INT32 AWAIT_SLICE_MS = 10;

    // lock: the network's lock.
    Ocp1BlockingCalls(const IOcp1NetworkLock& lock, IOcaControlNetwork& network, Ocp1SessionTable& table,
                      Ocp1MessageDelivery& delivery);

    // As IOcaDirectResponseNetwork; takes the lock.
    OcaStatus SendCommandForResponse(OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                                     const OcaMethodID& methodID, const OcaParameterSource& parameters,
                                     bool& reserved);
    IOcaDirectResponseNetwork::AwaitOutcome AwaitResponse(OcaSessionID sessionID, OcaUint32 handle, INT32 timeoutMs,
                                                          const std::atomic<bool>& wake,
                                                          OcaMessageResponse*& response);

    // Asks every caller still reading its response to give its connection
    // back, and waits for them (each sees it within a slice of its wait,
    // the whole bounded) as long as wanted holds (asked under the lock).
    void EndAll(const std::function<bool()>& wanted);

private:
    Ocp1BlockingCalls(const Ocp1BlockingCalls&) = delete;
    Ocp1BlockingCalls& operator=(const Ocp1BlockingCalls&) = delete;

    // Sends the command on the session, reserving the connection to the
    // caller when it can be handed over; dueMs: how soon its supervision
    // is due then.
    OcaStatus Send(OcaSessionID sessionID, const OcaMessageGeneral& command, bool& reserved, OcaUint32& dueMs,
                   Ocp1SocketConnection*& reservedConnection);
    // One look at the reserved connection after a slice of the wait; true
    // when the wait ends (outcome set, the reservation over), else waited
    // and dueMs are what the next slice waits on and for how long at most.
    bool Look(OcaSessionID sessionID, OcaUint32 handle, OcaUint32 start, INT32 timeoutMs,
              const std::atomic<bool>& wake, bool readable, bool read, OcaMessageResponse*& response,
              IOcaDirectResponseNetwork::AwaitOutcome& outcome, Ocp1SocketConnection*& waited, OcaUint32& dueMs);
    // Takes the response with the handle when it is the next complete
    // message the reserved connection holds. forThePass: another message
    // comes first (or cannot be taken now); it stays held for the pass.
    static OcaMessageResponse* TakeResponse(Ocp1SocketConnection& connection, OcaUint32 handle, bool& forThePass);
    // One slice of a caller's wait for its response, without the lock,
    // ending by the time the connection's supervision is due (dueMs):
    // readable when the socket brought something, read when the wait took
    // it in already (else a run reads it).
    static void WaitSlice(Ocp1SocketConnection& connection, OcfSelectableSet& readSet, OcaUint32 start,
                          INT32 timeoutMs, OcaUint32 dueMs, bool& readable, bool& read);

    const IOcp1NetworkLock& m_lock;
    IOcaControlNetwork& m_network;
    Ocp1SessionTable& m_table;
    Ocp1MessageDelivery& m_delivery;
};

#endif // OCP1BLOCKINGCALLS_H

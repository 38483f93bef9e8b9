#ifndef IOCADIRECTRESPONSENETWORK_H
#define IOCADIRECTRESPONSENETWORK_H

#include <atomic>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

class OcaParameterSource;
class OcaMessageResponse;
class OcaMethodID;

// A control network on which the caller of a blocking command can read its
// response from the session's connection itself. The response then reaches
// the caller with one wake-up (the caller's own, when the bytes arrive)
// instead of two (the run thread's, then the caller's when the run thread
// hands the response over). A network offers it besides IOcaControlNetwork;
// the controller's command handler uses it where it is offered and falls
// back to the hand-off through the pass otherwise.
class IOcaDirectResponseNetwork
{
public:
    enum AwaitOutcome
    {
        // The response with the handle arrived.
        AWAIT_RESPONSE = 0,
        // The time-out passed first.
        AWAIT_TIMEOUT = 1,
        // The connection broke while the caller read it (the peer closed it
        // or it failed).
        AWAIT_LOST = 2,
        // The caller's wake flag was set.
        AWAIT_WOKEN = 3,
        // The connection went back to the pass before the response came
        // (its supervision was due, or another message came first): the
        // response reaches the command handler through the pass, as on a
        // network without this interface.
        AWAIT_PASS = 4,
        // The connection was closed by a disconnect or a shutdown of the
        // network while the caller read it.
        AWAIT_CLOSED = 5
    };

    // Sends a command that requires a response, as SendCommand does. On 0
    // with reserved true the session's connection is the caller's to read
    // until it calls AwaitResponse, which it then must; with reserved false
    // (the connection is busy, secure, or has output waiting) the response
    // comes through the pass as usual. 10 (OCASTATUS_PROCESSING_FAILED)
    // says that the session's connection is no longer open: it broke, or
    // the network closed it when it shut down (IsShutDown); other refusals
    // have other statuses.
    virtual OcaStatus SendCommandForResponse(OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                                             const OcaMethodID& methodID, const OcaParameterSource& parameters,
                                             bool& reserved) = 0;

    // Reads the reserved connection until the response with the handle has
    // arrived (response holds it; the caller gives it back with the
    // network's ReturnMessage), timeoutMs has passed, the connection is lost
    // or closed, wake is set, or the connection must go back to the pass
    // (AWAIT_PASS); a set wake is seen within a short slice. Nothing but the
    // response and keep-alives is taken from the connection: other messages
    // stay, in their order, for the pass. Ends the reservation on every path.
    virtual AwaitOutcome AwaitResponse(OcaSessionID sessionID, OcaUint32 handle, INT32 timeoutMs,
                                       const std::atomic<bool>& wake, OcaMessageResponse*& response) = 0;

    // Whether the network has shut down since it last started: a session it
    // reports lost, or whose command it refuses as no longer open, was then
    // closed by this side rather than by its device. Not called with the
    // command handler's state mutex held.
    virtual bool IsShutDown() const = 0;

protected:
    IOcaDirectResponseNetwork() {}
    virtual ~IOcaDirectResponseNetwork() {}
};

#endif // IOCADIRECTRESPONSENETWORK_H

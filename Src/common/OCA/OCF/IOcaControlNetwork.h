#ifndef IOCACONTROLNETWORK_H
#define IOCACONTROLNETWORK_H

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCF/IOcaSelectableNetwork.h"
#include "common/OCA/OCF/Messages/OcaHeader.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/OcaMessageSessionID.h"
#include "common/OCA/OCF/OcaParameterSource.h"
#include "common/OCA/OCF/OcaSessionList.h"
#include "common/Utilities/ObjectPool.h"

class IOcaReader;
class IOcaWriter;
class OcaConnectParameters;
class OcaMessageGeneral;
class OcaMessageNotification;
class OcaMethodID;
class OcaNetworkAddress;

// What the command handler needs of a protocol network: sockets to wait on
// (the selectable part), connections that came and went, received messages,
// sending, connecting and disconnecting, message objects and the protocol's
// byte encoding. A protocol network implements it and registers with the
// network manager, which hands the handler its networks on every pass.
//
// Threads and locks. The run thread calls everything during a pass; at the
// same time other threads call Connect, SendCommand, SendNotifications,
// IsFastDestinationOfSession, RetrieveMessage, ReturnMessage, GetWriter and
// GetMessageParameterPool.
// An implementation guards its state with its own lock. Two calls cross the
// command handler's state mutex, and both are allowed only on the run thread:
// - accepting inside HandleSelectables, the network may ask
//   OcaCommandHandler::CreateSessionID (which takes the state mutex) while
//   it holds its own lock;
// - the handler calls Disconnect while it holds its state mutex.
// On every other thread a network creates its session ID without holding
// its own lock (Connect asks CreateSessionID first, then locks to record
// the connection), and no thread calls the network while holding the
// handler's state mutex or calls the handler while holding the network's
// lock. This keeps the two lock orders from ever meeting.
class IOcaControlNetwork : public IOcaSelectableNetwork
{
public:
    // Sends one message on the session's connection; 0 when sent.
    virtual OcaStatus SendOcaMessage(OcaSessionID sessionID, const OcaMessageGeneral& message) = 0;

    // Sends several messages of one kind together.
    virtual OcaStatus SendOcaMessages(OcaSessionID sessionID, OcaHeader::OcaMessageType messageType,
                                      const std::vector<const OcaMessageGeneral*>& messages) = 0;

    // True while at least one received message waits to be taken.
    virtual OcaBoolean HasPendingMessage() = 0;

    // Hands over the next waiting message with its session (message null
    // when none); moreComing false ends the asking for this pass.
    virtual void GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing) = 0;

    // Each report replaces the list's contents with what accumulated since
    // the previous call, and forgets it: every session is reported once.
    virtual void GetNewConnections(OcaSessionList& sessions) = 0;
    virtual void GetConnectionsLost(OcaSessionList& sessions) = 0;
    virtual void GetSessionsWithKeepAliveReceived(OcaSessionList& sessions) = 0;

    // Opens a connection with a heartbeat in seconds or in milliseconds. On
    // 0 sessionID holds the new session (also reported once through
    // GetNewConnections); on failure it is 0. Parameters of another
    // protocol's kind give OCASTATUS_PARAMETER_ERROR.
    virtual OcaStatus Connect(OcaUint16 heartBeatTime, const OcaConnectParameters& parameters,
                              OcaSessionID& sessionID) = 0;
    virtual OcaStatus Connect(OcaUint32 heartBeatTimeInMilliseconds, const OcaConnectParameters& parameters,
                              OcaSessionID& sessionID) = 0;

    // Closes and releases the session's connection; true only if the
    // network still had one for the session.
    virtual OcaBoolean Disconnect(OcaSessionID sessionID) = 0;

    // The protocol's writer and reader; every parameter block of a message
    // on this network is encoded and decoded with them.
    virtual const IOcaWriter& GetWriter() const = 0;
    virtual const IOcaReader& GetReader() const = 0;

    // Sends a command (OCA_MSG_CMD_RRQ when a response is required, else
    // OCA_MSG_CMD) carrying a copy of the parameters; 0 when sent.
    virtual OcaStatus SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle,
                                  OcaONo targetONo, const OcaMethodID& methodID,
                                  const OcaMessageParameters& parameters) = 0;
    // The same with parameters not yet encoded (made with GetWriter). A
    // network that assembles its PDUs itself encodes them there; this one
    // sends them as a block: the source's own block or spare block, else
    // one of its pool (2 without one, 14 when they do not fit it).
    virtual OcaStatus SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle,
                                  OcaONo targetONo, const OcaMethodID& methodID, const OcaParameterSource& parameters)
    {
        const OcaMessageParameters* pBlock(parameters.GetBlock());
        if (nullptr != pBlock)
        {
            return SendCommand(bResponseRequired, sessionID, handle, targetONo, methodID, *pBlock);
        }
        PoolLoan<OcaMessageParameters> block(&GetMessageParameterPool());
        if (nullptr == block.Get())
        {
            return OCASTATUS_DEVICE_ERROR;
        }
        if (!block->WriteParameters(parameters, GetWriter()))
        {
            return OCASTATUS_BUFFER_OVERFLOW;
        }
        return SendCommand(bResponseRequired, sessionID, handle, targetONo, methodID, *block);
    }

    // Delivers filled notifications: reliable over the session, fast as
    // datagrams to destination. The objects stay the caller's.
    virtual OcaStatus SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                        const OcaNetworkAddress& destination,
                                        const std::vector<const OcaMessageNotification*>& notifications) = 0;

    // Whether destination, in this protocol's address form, names the peer
    // of the session's connection: the only host that fast notifications for
    // the session may go to. A network that cannot tell refuses.
    virtual bool IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination)
    {
        static_cast<void>(sessionID);
        static_cast<void>(destination);
        return false;
    }

    // The network's parameter buffers, sized for its encoding.
    virtual OcaMessageParameters::Pool& GetMessageParameterPool() = 0;

    // Lends an empty message object of the given kind, or null.
    virtual OcaMessageGeneral* RetrieveMessage(OcaHeader::OcaMessageType messageType) = 0;
    // Takes a message object back into the pool of its kind; null is ignored.
    virtual void ReturnMessage(OcaMessageGeneral* message) = 0;

    // True once after a valid device-reset request arrived; asking clears it.
    virtual OcaBoolean HasReceivedDeviceResetRequest() = 0;

    virtual ~IOcaControlNetwork() {}

protected:
    IOcaControlNetwork() {}
};

#endif // IOCACONTROLNETWORK_H

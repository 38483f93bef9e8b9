#ifndef OCP1MESSAGEPOOLS_H
#define OCP1MESSAGEPOOLS_H

#include <memory>

#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageKeepAlive.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageNotification.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageResponse.h"
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"

// The network's pools of OCP.1 message objects and of socket connections,
// from Initialize to Teardown. A capacity of 0 makes an object on every
// retrieve and destroys it on every return.
class Ocp1MessagePools
{
public:
    // The capacities the network was initialised with.
    struct Capacities
    {
        OcaUint16 headers;
        OcaUint16 connections;
        OcaUint16 messages;
        OcaUint16 notifications;
        OcaUint32 bufferSize;
    };

    Ocp1MessagePools() = default;
    ~Ocp1MessagePools();

    // Makes every pool; the message pools draw their parameter buffers from
    // the parameter pool, the connections belong to the network.
    void Create(const Capacities& capacities, OcaMessageParameters::Pool& parameterPool, IOcaControlNetwork& network);
    // Shuts every pool down (every lent object back) and deletes it, the
    // connections first since they hold headers.
    void Destroy();
    bool Exist() const
    {
        return nullptr != m_headers;
    }

    // A message object of the type; none when its pool is out, or for an
    // unknown type (logged).
    OcaMessageGeneral* Retrieve(OcaHeader::OcaMessageType messageType);
    void Return(OcaMessageGeneral* message);

    Ocp1MessageHeader::Pool& Headers()
    {
        return *m_headers;
    }
    Ocp1SocketConnection::Pool& Connections()
    {
        return *m_connections;
    }

private:
    Ocp1MessagePools(const Ocp1MessagePools&) = delete;
    Ocp1MessagePools& operator=(const Ocp1MessagePools&) = delete;

    std::unique_ptr<Ocp1MessageHeader::Pool> m_headers;
    std::unique_ptr<Ocp1MessageCommand::Pool> m_commands;
    std::unique_ptr<Ocp1MessageKeepAlive::Pool> m_keepAlives;
    std::unique_ptr<Ocp1MessageNotification::Pool> m_notifications;
    std::unique_ptr<Ocp1MessageResponse::Pool> m_responses;
    std::unique_ptr<Ocp1SocketConnection::Pool> m_connections;
};

#endif // OCP1MESSAGEPOOLS_H

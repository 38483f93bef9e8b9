/*
 * Create builds six pools and initialises each one right after constructing it. Retrieve and
 * Return route a message object to its pool by its message type, and commands with and without a
 * response request share one pool. The connection pool is built on the header pool, so Destroy
 * removes the pools in the reverse order of creation. The destructor only asserts that Destroy has
 * already run.
 */
#include "common/OCA/OCP.1/Ocp1MessagePools.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/ObjectPool.h"
#include "common/Utilities/OcaAssert.h"

Ocp1MessagePools::~Ocp1MessagePools()
{
    OCA_ASSERT(nullptr == m_headers);
    OCA_ASSERT(nullptr == m_commands);
    OCA_ASSERT(nullptr == m_keepAlives);
    OCA_ASSERT(nullptr == m_notifications);
    OCA_ASSERT(nullptr == m_responses);
    OCA_ASSERT(nullptr == m_connections);
}

void Ocp1MessagePools::Create(const Capacities& capacities, OcaMessageParameters::Pool& parameterPool,
                              IOcaControlNetwork& network)
{
    // The header pool uses capacities.headers, which the network fills from GetNrGeneralMessages
    // rather than from a count passed to Initialize.
    m_headers.reset(new Ocp1MessageHeader::Pool(capacities.headers));
    m_headers->Initialize();
    // Commands and responses are both sized by capacities.messages, and notifications draw from
    // the same parameter pool. Keep-alives are sized by the connection count.
    m_commands.reset(new Ocp1MessageCommand::Pool(capacities.messages, parameterPool));
    m_commands->Initialize();
    m_keepAlives.reset(new Ocp1MessageKeepAlive::Pool(capacities.connections));
    m_keepAlives->Initialize();
    m_notifications.reset(new Ocp1MessageNotification::Pool(capacities.notifications, parameterPool));
    m_notifications->Initialize();
    m_responses.reset(new Ocp1MessageResponse::Pool(capacities.messages, parameterPool));
    m_responses->Initialize();
    // Created last because every connection takes a reference to the header pool and is given the
    // buffer size.
    m_connections.reset(
        new Ocp1SocketConnection::Pool(capacities.connections, network, *m_headers, capacities.bufferSize));
    m_connections->Initialize();
}

void Ocp1MessagePools::Destroy()
{
    // The header pool goes last, and Exist reads only the header pool, so Exist keeps reporting
    // true until the final step.
    ShutdownAndDeletePool(m_connections);
    ShutdownAndDeletePool(m_responses);
    ShutdownAndDeletePool(m_notifications);
    ShutdownAndDeletePool(m_keepAlives);
    ShutdownAndDeletePool(m_commands);
    ShutdownAndDeletePool(m_headers);
}

OcaMessageGeneral* Ocp1MessagePools::Retrieve(OcaHeader::OcaMessageType messageType)
{
    switch (messageType)
    {
    case OcaHeader::OCA_MSG_CMD:
    // Both command types share one pool. Unlike the other pools, RetrieveCommand is given the
    // requested type.
    case OcaHeader::OCA_MSG_CMD_RRQ:
        OCA_ASSERT(nullptr != m_commands);
        return m_commands->RetrieveCommand(messageType);
    case OcaHeader::OCA_MSG_NTF:
        OCA_ASSERT(nullptr != m_notifications);
        return m_notifications->RetrieveObject();
    case OcaHeader::OCA_MSG_RSP:
        OCA_ASSERT(nullptr != m_responses);
        return m_responses->RetrieveObject();
    case OcaHeader::OCA_MSG_KEEP_ALIVE:
        OCA_ASSERT(nullptr != m_keepAlives);
        return m_keepAlives->RetrieveObject();
    default:
        // An unknown type yields null. Callers such as SendCommand treat null the same as an empty
        // pool.
        OCA_LOG_ERROR_PARAMS("Unknown message type %d requested", static_cast<int>(messageType));
        return nullptr;
    }
}

void Ocp1MessagePools::Return(OcaMessageGeneral* message)
{
    // Null is accepted and ignored, so a failed Retrieve can be handed back without a check.
    if (nullptr == message)
    {
        return;
    }
    // The object's own type picks the pool, and the static_cast relies on that type matching the
    // pool the object came from.
    switch (message->GetMessageType())
    {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        OCA_ASSERT(nullptr != m_commands);
        m_commands->ReturnObject(static_cast<Ocp1MessageCommand*>(message));
        break;
    case OcaHeader::OCA_MSG_NTF:
        OCA_ASSERT(nullptr != m_notifications);
        m_notifications->ReturnObject(static_cast<Ocp1MessageNotification*>(message));
        break;
    case OcaHeader::OCA_MSG_RSP:
        OCA_ASSERT(nullptr != m_responses);
        m_responses->ReturnObject(static_cast<Ocp1MessageResponse*>(message));
        break;
    case OcaHeader::OCA_MSG_KEEP_ALIVE:
        OCA_ASSERT(nullptr != m_keepAlives);
        m_keepAlives->ReturnObject(static_cast<Ocp1MessageKeepAlive*>(message));
        break;
    default:
        // An unknown type only trips the assertion, and the object goes to no pool.
        OCA_ASSERT(false);
        break;
    }
}

/*
 * Keeps network sockets that were closed or failed to open until ReleaseAll gives them back to the
 * host interface. OpenUdp retrieves, opens and, when asked, binds a UDP socket, retiring it on
 * failure.
 */
#include "common/OCA/OCP.1/Ocp1RetiredSockets.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"

void Ocp1RetiredSockets::Retire(IOcp1Socket*& socket)
{
    m_sockets.push_back(socket);
    socket = nullptr;
}

void Ocp1RetiredSockets::CloseAndRetire(IOcp1Socket*& socket)
{
    if (nullptr != socket)
    {
        static_cast<void>(socket->Close());
        Retire(socket);
    }
}

void Ocp1RetiredSockets::ReleaseAll()
{
    if (m_sockets.empty())
    {
        return;
    }
    for (IOcp1Socket* socket : m_sockets)
    {
        Ocp1HostInterface::GetInstance().ReleaseSocket(socket);
    }
    // Emptied so that a later call does not release the same sockets again.
    m_sockets.clear();
}

IOcp1Socket* Ocp1RetiredSockets::OpenUdp(bool bind, OcaUint16 port, const char* retrieveFailure)
{
    IOcp1Socket* pSocket(Ocp1HostInterface::GetInstance().RetrieveSocket(IPV4, PROTOCOL_UDP));
    if (nullptr == pSocket)
    {
        OCA_LOG_ERROR_PARAMS("%s", retrieveFailure);
        return nullptr;
    }
    // Bind is tried only once Open succeeded.
    if (!pSocket->Open() || (bind && !pSocket->Bind(port)))
    {
        if (bind)
        {
            OCA_LOG_ERROR_PARAMS("Unable to bind socket to port %u", static_cast<unsigned>(port));
        }
        // This nulls pSocket, so the failure returns null.
        CloseAndRetire(pSocket);
    }
    return pSocket;
}

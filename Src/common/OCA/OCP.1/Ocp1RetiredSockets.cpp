#include "common/OCA/OCP.1/Ocp1RetiredSockets.h"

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
    m_sockets.clear();
}

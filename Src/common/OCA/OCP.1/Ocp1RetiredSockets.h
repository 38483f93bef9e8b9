#ifndef OCP1RETIREDSOCKETS_H
#define OCP1RETIREDSOCKETS_H

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

class IOcp1Socket;

// Sockets of the network that were closed while a pass may still hold them
// in its ready sets: they go back to the host interface only when the next
// pass begins, so that no other socket takes their place meanwhile.
class Ocp1RetiredSockets
{
public:
    Ocp1RetiredSockets() = default;

    // Takes the socket (closed already) and clears the caller's pointer.
    void Retire(IOcp1Socket*& socket);
    // Closes the socket, when there is one, and retires it.
    void CloseAndRetire(IOcp1Socket*& socket);
    // Gives every retired socket back to the host interface.
    void ReleaseAll();

    // An open UDP socket from the host interface, bound to the port unless
    // bind is false; null (with the failure logged, retrieveFailure when
    // there is no socket to have) when it cannot be had. A socket that did
    // not open or bind is retired.
    IOcp1Socket* OpenUdp(bool bind, OcaUint16 port, const char* retrieveFailure);

private:
    Ocp1RetiredSockets(const Ocp1RetiredSockets&) = delete;
    Ocp1RetiredSockets& operator=(const Ocp1RetiredSockets&) = delete;

    std::vector<IOcp1Socket*> m_sockets;
};

#endif // OCP1RETIREDSOCKETS_H

#ifndef OCP1RETIREDSOCKETS_H
#define OCP1RETIREDSOCKETS_H

#include <vector>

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

private:
    Ocp1RetiredSockets(const Ocp1RetiredSockets&) = delete;
    Ocp1RetiredSockets& operator=(const Ocp1RetiredSockets&) = delete;

    std::vector<IOcp1Socket*> m_sockets;
};

#endif // OCP1RETIREDSOCKETS_H

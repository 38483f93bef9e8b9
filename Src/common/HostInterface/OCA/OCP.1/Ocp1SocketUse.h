#ifndef OCP1_SOCKET_USE_H
#define OCP1_SOCKET_USE_H

// Brackets the process's use of the socket library: one static instance
// starts the library at program load and cleans it up at exit.
class Ocp1SocketUse
{
public:
    Ocp1SocketUse();
    ~Ocp1SocketUse();

private:
    Ocp1SocketUse(const Ocp1SocketUse&) = delete;
    Ocp1SocketUse& operator=(const Ocp1SocketUse&) = delete;
};

#endif // OCP1_SOCKET_USE_H

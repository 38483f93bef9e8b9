/*
 * Maps the host interface's portable socket calls onto POSIX, with int descriptors and void
 * pointers for addresses. Connect gets a bounded time-out from a non-blocking connect and a poll.
 * Name lookup and host name go through swappable function pointers, held atomically so that a swap
 * and a call on different threads do not race; passing null restores the system call. A
 * process-wide flag records whether binding should be loopback only; it is only stored here.
 * Closing a descriptor first notifies the select layer.
 */
#include "common/HostInterface/OCA/OCP.1/Ocp1SocketFunctions.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfSelect.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Adapts getaddrinfo to the hook's signature. The list starts null, so a failed lookup writes null
// to *result. Callers free it with HostInterfaceFreeAddrInfo.
int SystemGetAddrInfo(const char* node, const char* service, const void* hints, void** result)
{
    addrinfo* list = nullptr;
    int rc = ::getaddrinfo(node, service, static_cast<const addrinfo*>(hints), &list);
    *result = list;
    return rc;
}

int SystemGetHostName(char* buffer, std::size_t length)
{
    return ::gethostname(buffer, length);
}

std::atomic<HostInterfaceGetAddrInfoFunction> gs_getAddrInfo(&SystemGetAddrInfo);
std::atomic<HostInterfaceGetHostNameFunction> gs_getHostName(&SystemGetHostName);
std::atomic<bool> gs_bindLoopbackOnly(false);
} // namespace

// Linux needs no socket library setup; this and the cleanup always return 0.
int HostInterfaceSocketLibraryStartup()
{
    return 0;
}

int HostInterfaceSocketLibraryCleanup()
{
    return 0;
}

// errno is per thread, so read it before any other call that may overwrite it.
int HostInterfaceGetLastSocketError()
{
    return errno;
}

int HostInterfaceSocket(int af, int type, int protocol)
{
    return ::socket(af, type, protocol);
}

int HostInterfaceSetSockOpt(int s, int level, int name, const void* value, unsigned int length)
{
    return ::setsockopt(s, level, name, value, length);
}

int HostInterfaceBind(int s, const void* address, unsigned int length)
{
    return ::bind(s, static_cast<const sockaddr*>(address), length);
}

int HostInterfaceListen(int s, int backlog)
{
    return ::listen(s, backlog);
}

int HostInterfaceAccept(int s, void* address, unsigned int* length)
{
    return ::accept(s, static_cast<sockaddr*>(address), length);
}

int HostInterfaceConnect(int s, const void* address, unsigned int length)
{
    return HostInterfaceConnectWithin(s, address, length, HOST_INTERFACE_CONNECT_TIMEOUT_MS);
}

// Returns 0, or -1 with errno set, for example ETIMEDOUT. The descriptor's original blocking mode
// is restored afterwards.
int HostInterfaceConnectWithin(int s, const void* address, unsigned int length, int timeoutMs)
{
    const int flags = ::fcntl(s, F_GETFL);
    if (flags < 0)
    {
        return -1;
    }
    // Non-blocking for the connect only: the wait for it is bounded below.
    if ((0 == (flags & O_NONBLOCK)) && (0 != ::fcntl(s, F_SETFL, flags | O_NONBLOCK)))
    {
        return -1;
    }
    int result = ::connect(s, static_cast<const sockaddr*>(address), length);
    // errno is saved at once because the clock and fcntl calls below may change it.
    int error = (0 == result) ? 0 : errno;
    // An interrupted connect goes on in the background, so it is awaited like EINPROGRESS.
    if ((EINPROGRESS == error) || (EINTR == error))
    {
        // The outcome comes when the socket becomes writable.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;)
        {
            // The time left is recomputed on each pass, so polls restarted after EINTR do not
            // stretch the total. For example, with 5000 ms and a poll interrupted at 1200 ms, the
            // next poll waits 3800 ms.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0)
            {
                error = ETIMEDOUT;
                break;
            }
            pollfd entry{s, POLLOUT, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(left));
            // An interrupted poll loops again; any other poll failure ends the wait.
            if ((ready < 0) && (EINTR != errno))
            {
                error = errno;
                break;
            }
            if (ready > 0)
            {
                // SO_ERROR holds the connect's outcome: 0, or an error such as ECONNREFUSED.
                socklen_t size = sizeof(error);
                if (0 != ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size))
                {
                    error = errno;
                }
                break;
            }
        }
    }
    // The mode is restored only if this call changed it. A restore failure is reported only when
    // the connect itself succeeded, so the connect's error wins.
    if ((0 == (flags & O_NONBLOCK)) && (0 != ::fcntl(s, F_SETFL, flags)) && (0 == error))
    {
        error = errno;
    }
    if (0 != error)
    {
        // Callers read the error through HostInterfaceGetLastSocketError.
        errno = error;
        return -1;
    }
    return 0;
}

int HostInterfaceSend(int s, const void* buffer, std::size_t length, int flags)
{
    return static_cast<int>(::send(s, buffer, length, flags));
}

int HostInterfaceSendTo(int s, const void* buffer, std::size_t length, int flags, const void* to,
                        unsigned int toLength)
{
    return static_cast<int>(
        ::sendto(s, buffer, length, flags, static_cast<const sockaddr*>(to), toLength));
}

int HostInterfaceReceive(int s, void* buffer, std::size_t length, int flags)
{
    return static_cast<int>(::recv(s, buffer, length, flags));
}

int HostInterfaceReceiveFrom(int s, void* buffer, std::size_t length, int flags, void* from,
                             unsigned int* fromLength)
{
    return static_cast<int>(
        ::recvfrom(s, buffer, length, flags, static_cast<sockaddr*>(from), fromLength));
}

int HostInterfaceShutdown(int s, int how)
{
    return ::shutdown(s, how);
}

int HostInterfaceCloseSocket(int s)
{
    // The select waits register the next descriptor of this number anew.
    NoteDescriptorClosing(s);
    // The select layer is notified before close, while the number still names this descriptor;
    // after close the kernel may reuse it.
    return ::close(s);
}

int HostInterfaceGetAddrInfo(const char* node, const char* service, const void* hints,
                             void** result)
{
    // The hook is loaded on every call, so a swap applies from the next lookup.
    return gs_getAddrInfo.load()(node, service, hints, result);
}

void HostInterfaceFreeAddrInfo(void* list)
{
    // Accepting null lets callers free the result of a failed lookup without a check.
    if (nullptr != list)
    {
        ::freeaddrinfo(static_cast<addrinfo*>(list));
    }
}

int HostInterfaceGetHostName(char* buffer, std::size_t length)
{
    return gs_getHostName.load()(buffer, length);
}

HostInterfaceGetAddrInfoFunction HostInterfaceSetGetAddrInfo(HostInterfaceGetAddrInfoFunction function)
{
    // Returns the previous hook, so the caller can put it back later.
    return gs_getAddrInfo.exchange((nullptr != function) ? function : &SystemGetAddrInfo);
}

HostInterfaceGetHostNameFunction HostInterfaceSetGetHostName(HostInterfaceGetHostNameFunction function)
{
    return gs_getHostName.exchange((nullptr != function) ? function : &SystemGetHostName);
}

void HostInterfaceSetBindLoopbackOnly(bool loopbackOnly)
{
    gs_bindLoopbackOnly = loopbackOnly;
}

bool HostInterfaceIsBindLoopbackOnly()
{
    return gs_bindLoopbackOnly;
}

int HostInterfaceGetSockName(int s, void* address, unsigned int* length)
{
    return ::getsockname(s, static_cast<sockaddr*>(address), length);
}

// Returns the bound local port in host byte order. It returns 0 if getsockname fails, if the
// family is neither IPv4 nor IPv6, or if the socket is unbound. sockaddr_storage is large enough
// for both families.
UINT16 HostInterfaceGetPort(int s)
{
    sockaddr_storage address = {};
    socklen_t length = sizeof(address);
    if (0 != ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length))
    {
        return 0;
    }
    if (AF_INET6 == address.ss_family)
    {
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    }
    if (AF_INET == address.ss_family)
    {
        return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    }
    return 0;
}

// Returns 0 or errno, for example ENOSPC when the buffer is too small. *length is read but not
// updated.
int HostInterfaceAddressToString(const void* address, int family, char* buffer,
                                 unsigned int* length)
{
    if (nullptr == ::inet_ntop(family, address, buffer, *length))
    {
        return errno;
    }
    return 0;
}

// inet_pton gives 1 on success, 0 for text that is not valid in that family, and -1 with errno for
// an unknown family.
int HostInterfaceStringToAddress(const char* text, int family, void* address)
{
    return ::inet_pton(family, text, address);
}

// A zero time-out makes this a check that never blocks. It returns 1 if the socket is writable, 0
// if not, and -1 if poll fails.
int HostInterfaceTestWritable(int s)
{
    pollfd entry = {};
    entry.fd = s;
    entry.events = POLLOUT;
    int rc = ::poll(&entry, 1, 0);
    if (rc <= 0)
    {
        return rc;
    }
    // An error or hang-up is reported as writable, so the send that follows
    // reports it.
    return (0 != (entry.revents & (POLLOUT | POLLERR | POLLHUP))) ? 1 : 0;
}

int SSLAccept(int /*socket*/)
{
    return -1;
}

int SSLConnect(int /*socket*/, const std::string& /*pskIdentity*/)
{
    return -1;
}

int SSLConnect(int /*socket*/, const std::string& /*pskIdentity*/, UINT16 /*pskLength*/,
               const UINT8* /*psk*/)
{
    return -1;
}

int SSLSend(int /*connection*/, const char* /*buffer*/, int /*length*/)
{
    return 0;
}

int SSLReceivePending(int /*connection*/, int* /*pending*/)
{
    return 0;
}

int SSLReceive(int /*connection*/, char* /*buffer*/, int /*length*/, unsigned int /*flags*/)
{
    return 0;
}

int SSLClose(int /*connection*/)
{
    return -1;
}

#ifndef TESTS_LOOPBACKSOCKETS_H
#define TESTS_LOOPBACKSOCKETS_H

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/DirectoryEntries.h"

// Bounded reads on the plain sockets that stand for peers in the OCP.1 tests.

const int LOOPBACK_WAIT_MS = 5000;
// More messages than any test queues: a drain loop stops there.
const int MAX_PENDING_MESSAGES = 100000;

inline bool WaitReadable(int fd, int waitMs = LOOPBACK_WAIT_MS)
{
    pollfd entry{fd, POLLIN, 0};
    return 1 == ::poll(&entry, 1, waitMs);
}

// Reads exactly count bytes (bounded wait); fewer when the peer closed.
inline std::vector<std::uint8_t> ReadBytes(int fd, std::size_t count)
{
    std::vector<std::uint8_t> bytes;
    while ((bytes.size() < count) && WaitReadable(fd))
    {
        std::uint8_t buffer[512];
        const ssize_t got(::recv(fd, buffer, std::min(sizeof(buffer), count - bytes.size()), 0));
        if (got <= 0)
        {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

// A plain TCP client connected to the port on 127.0.0.1; -1 on failure.
inline int ConnectLoopbackClient(std::uint16_t port)
{
    const int fd(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if ((fd >= 0) && (0 != ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address))))
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits until every byte the sockets sent has left their send queues (on
// loopback: reached the peer's socket); false after about 5 s.
inline bool WaitUntilSent(const std::vector<int>& fds)
{
    for (int fd : fds)
    {
        int unsent(1);
        for (int round(0); (round < 500) && (0 != unsent); ++round)
        {
            if ((0 != ::ioctl(fd, SIOCOUTQ, &unsent)) || (0 == unsent))
            {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (0 != unsent)
        {
            return false;
        }
    }
    return true;
}

// True when the peer closed the connection within the bound.
inline bool PeerClosed(int fd)
{
    std::uint8_t byte(0);
    return WaitReadable(fd) && (0 == ::recv(fd, &byte, 1, 0));
}

// Shuts down every connected TCP socket of this process on loopback, the
// stack's as well as the test's: a thread blocked reading one of them (told
// it was readable when it was not) returns, sees the connection end, and the
// test goes on to fail instead of hanging. Listening sockets stay open.
inline void ShutDownLoopbackConnections()
{
    // The walk's own descriptor is no socket and is passed over with the rest.
    ForEachEntry("/proc/self/fd", [](const char* name) {
        const int fd(std::atoi(name));
        int type(0);
        socklen_t typeLength(sizeof(type));
        sockaddr_storage peer{};
        socklen_t peerLength(sizeof(peer));
        if ((0 != ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength)) || (SOCK_STREAM != type) ||
            (0 != ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength)))
        {
            return;
        }
        const bool loopback(
            ((AF_INET == peer.ss_family) &&
             (0x7F == (ntohl(reinterpret_cast<const sockaddr_in&>(peer).sin_addr.s_addr) >> 24))) ||
            ((AF_INET6 == peer.ss_family) &&
             (0 != IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr))));
        if (loopback)
        {
            static_cast<void>(::shutdown(fd, SHUT_RDWR));
        }
    });
}

#endif

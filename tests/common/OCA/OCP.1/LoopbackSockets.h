#ifndef TESTS_LOOPBACKSOCKETS_H
#define TESTS_LOOPBACKSOCKETS_H

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

// True when the peer closed the connection within the bound.
inline bool PeerClosed(int fd)
{
    std::uint8_t byte(0);
    return WaitReadable(fd) && (0 == ::recv(fd, &byte, 1, 0));
}

#endif

/*
 * A blocking test client for a simulated device. SimPeer opens a TCP connection to a loopback
 * port, sends encoded commands and reads whole PDUs using the size in their 10-byte header. It
 * skips keep-alives, which it counts, and parses responses at fixed offsets. Call numbers each
 * command with the next handle and waits for one response, so it assumes responses come back in
 * order. SimUdpReceiver binds a loopback UDP port picked by the system and hands back one datagram
 * per call. Every wait is bounded, and a timeout gives an empty result instead of an error.
 */
#ifndef TESTS_SIMPEER_H
#define TESTS_SIMPEER_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "simulator/SimCodec.h"
#include "support/BoundedWait.h"

// Default bound, in milliseconds, for each wait below.
const int SIM_WAIT_MS = 5000;

// A plain OCP.1 peer of a simulated device over loopback: sends commands and
// reads whole PDUs with bounded waits.
class SimPeer
{
public:
    // What a wait returned. received stays false and status stays 0xFF when no response arrived.
    struct Response
    {
        bool received = false;
        OcaUint32 handle = 0;
        OcaUint8 status = 0xFF;
        OcaUint8 count = 0;
        SimBytes parameters;
    };

    explicit SimPeer(OcaUint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        m_connected = (0 == ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    }
    ~SimPeer() { Close(); }
    SimPeer(const SimPeer&) = delete;
    SimPeer& operator=(const SimPeer&) = delete;

    bool Connected() const { return m_connected; }
    // Idempotent, because m_fd is set to -1 after closing.
    void Close()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
            m_fd = -1;
        }
    }

    // Loops because send may take only part of the buffer. MSG_NOSIGNAL turns a write to a closed
    // connection into an error return instead of a signal. On error it stops silently with the
    // rest unsent.
    void SendBytes(const SimBytes& bytes)
    {
        std::size_t sent(0);
        while (sent < bytes.size())
        {
            const ssize_t done(::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL));
            if (done <= 0)
            {
                return;
            }
            sent += static_cast<std::size_t>(done);
        }
    }

    SimBytes CommandBytes(OcaUint32 handle, OcaONo target, OcaUint16 level, OcaUint16 index, OcaUint8 count = 0,
                          const SimBytes& parameters = SimBytes(), bool responseRequired = true)
    {
        SimCommand command;
        command.responseRequired = responseRequired;
        command.handle = handle;
        command.targetONo = target;
        command.methodLevel = level;
        command.methodIndex = index;
        command.parameterCount = count;
        command.parameters = parameters;
        return m_codec.EncodeCommand(command);
    }

    // Reads one whole PDU; empty after the bound or when the peer closed.
    SimBytes NextPdu(int boundMs = SIM_WAIT_MS)
    {
        // Every PDU starts with 10 header bytes, and bytes 3 to 6 hold the size, high byte first.
        SimBytes head(Read(10, boundMs));
        if (head.size() < 10)
        {
            return SimBytes();
        }
        const std::uint32_t size((std::uint32_t(head[3]) << 24) | (std::uint32_t(head[4]) << 16) |
                                 (std::uint32_t(head[5]) << 8) | std::uint32_t(head[6]));
        // The size counts every byte after the first, and 9 of those were in the header. For
        // example, a keep-alive with size 11 has 2 more bytes, 12 in total. If time runs out
        // partway, the result is short.
        const SimBytes rest(Read(size - 9, boundMs));
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    }

    // The next PDU that is no keep-alive.
    SimBytes NextMessagePdu(int boundMs = SIM_WAIT_MS)
    {
        // The bound holds for the whole wait, keep-alives or not.
        const auto end(std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs));
        for (;;)
        {
            const auto left(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
            if (left.count() <= 0)
            {
                return SimBytes();
            }
            SimBytes pdu(NextPdu(static_cast<int>(left.count())));
            // Byte 7 holds the message type, where 4 marks a keep-alive. Short or empty reads are
            // returned as they are, so a timeout ends the loop.
            if (pdu.size() < 8 || (4 != pdu[7]))
            {
                return pdu;
            }
            ++m_keepAlives;
        }
    }

    Response NextResponse(int boundMs = SIM_WAIT_MS)
    {
        Response response;
        const SimBytes pdu(NextMessagePdu(boundMs));
        // Type 3 is a response. The handle is at bytes 14 to 17, the status at 18, the count at
        // 19, and the parameters follow. For example, "... 00 00 00 07 00 01 3F 80 00 00" gives
        // handle 7, status 0, count 1 and parameters 3F 80 00 00.
        if ((pdu.size() < 20) || (3 != pdu[7]))
        {
            return response;
        }
        response.received = true;
        response.handle = (std::uint32_t(pdu[14]) << 24) | (std::uint32_t(pdu[15]) << 16) |
                          (std::uint32_t(pdu[16]) << 8) | std::uint32_t(pdu[17]);
        response.status = pdu[18];
        response.count = pdu[19];
        response.parameters.assign(pdu.begin() + 20, pdu.end());
        return response;
    }

    Response Call(OcaONo target, OcaUint16 level, OcaUint16 index, OcaUint8 count = 0,
                  const SimBytes& parameters = SimBytes())
    {
        // The handle is raised before the send, so the first command carries 1, and LastHandle
        // matches the command just sent.
        SendBytes(CommandBytes(++m_handle, target, level, index, count, parameters));
        return NextResponse();
    }

    // True when the simulator closed the connection within the bound.
    bool PeerClosed(int boundMs = SIM_WAIT_MS)
    {
        // The poll is the pause between two looks.
        return WaitUntil(
            [this]() {
                // Waits up to 50 ms per look. A readable socket whose recv returns 0 or less
                // counts as closed.
                pollfd entry{m_fd, POLLIN, 0};
                if (1 != ::poll(&entry, 1, 50))
                {
                    return false;
                }
                // Data that is still arriving is read and thrown away, so later looks can reach
                // the end of the stream.
                std::uint8_t byte[256];
                return ::recv(m_fd, byte, sizeof(byte), 0) <= 0;
            },
            std::chrono::milliseconds(boundMs), []() {});
    }

    OcaUint32 LastHandle() const { return m_handle; }
    int KeepAlivesSeen() const { return m_keepAlives; }
    int Fd() const { return m_fd; }

private:
    SimBytes Read(std::size_t count, int boundMs)
    {
        SimBytes bytes;
        while (bytes.size() < count)
        {
            pollfd entry{m_fd, POLLIN, 0};
            // The bound applies to each wait for more bytes, not to the whole read.
            if (1 != ::poll(&entry, 1, boundMs))
            {
                break;
            }
            std::uint8_t buffer[4096];
            // Reads no more than is still missing, so bytes of the next PDU stay in the socket for
            // the next call.
            const ssize_t got(::recv(m_fd, buffer, std::min(sizeof(buffer), count - bytes.size()), 0));
            if (got <= 0)
            {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }

    int m_fd = -1;
    bool m_connected = false;
    OcaUint32 m_handle = 0;
    int m_keepAlives = 0;
    SimCodec m_codec;
};

// A UDP socket on 127.0.0.1 that receives fast notifications.
class SimUdpReceiver
{
public:
    SimUdpReceiver()
    {
        // The port is left at zero from value-initialisation, so bind gets a free port from the
        // system, and getsockname reads back which one.
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        socklen_t length(sizeof(address));
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SimUdpReceiver() { ::close(m_fd); }
    SimUdpReceiver(const SimUdpReceiver&) = delete;
    SimUdpReceiver& operator=(const SimUdpReceiver&) = delete;

    OcaUint16 Port() const { return m_port; }

    // One datagram; empty after the bound.
    SimBytes Next(int boundMs = SIM_WAIT_MS)
    {
        pollfd entry{m_fd, POLLIN, 0};
        if (1 != ::poll(&entry, 1, boundMs))
        {
            return SimBytes();
        }
        // 64 KiB holds any UDP datagram, so recv never truncates one.
        std::uint8_t buffer[65536];
        const ssize_t got(::recv(m_fd, buffer, sizeof(buffer), 0));
        return (got > 0) ? SimBytes(buffer, buffer + got) : SimBytes();
    }

private:
    int m_fd = -1;
    OcaUint16 m_port = 0;
};

#endif // TESTS_SIMPEER_H

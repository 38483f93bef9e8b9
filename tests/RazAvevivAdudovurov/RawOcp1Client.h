#ifndef TESTS_RAZAVEVIVADUDOVUROV_RAWOCP1CLIENT_H
#define TESTS_RAZAVEVIVADUDOVUROV_RAWOCP1CLIENT_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/OCA/OCP.1/LoopbackSockets.h"
#include "support/HexBytes.h"

// A bare OCP.1 peer on loopback: sends PDU bytes and reads answers with a
// bounded wait, so a test sees exactly what the controller puts on the wire.
class RawOcp1Client
{
public:
    explicit RawOcp1Client(std::uint16_t port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = (m_fd >= 0) && (0 == ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    }
    ~RawOcp1Client()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
    }
    bool Connected() const { return m_connected; }

    // Sends the hex bytes and returns the hex of the next count bytes.
    std::string Exchange(const std::string& hex, std::size_t count)
    {
        const std::vector<std::uint8_t> bytes(HexBytes(hex));
        if (static_cast<ssize_t>(bytes.size()) != ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL))
        {
            return "(send failed)";
        }
        return ToHex(ReadBytes(m_fd, count));
    }

private:
    RawOcp1Client(const RawOcp1Client&) = delete;
    RawOcp1Client& operator=(const RawOcp1Client&) = delete;

    int m_fd;
    bool m_connected = false;
};

// The controller's firmware manager over the wire: component versions are
// an empty list, an update start is not implemented.
const char* const GET_COMPONENT_VERSIONS_COMMAND =
    "3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 01 00 00 00 03 00 03 00 01 00";
const char* const GET_COMPONENT_VERSIONS_RESPONSE =
    "3B 00 01 00 00 00 15 03 00 01 00 00 00 0C 00 00 00 01 00 01 00 00";
const char* const START_UPDATE_PROCESS_COMMAND =
    "3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 02 00 00 00 03 00 03 00 02 00";
const char* const START_UPDATE_PROCESS_RESPONSE = "3B 00 01 00 00 00 13 03 00 01 00 00 00 0A 00 00 00 02 08 00";

// A remote SetResetKey on the controller's device manager (handle 3, key
// 01..10, reset address with an empty host and port 9999): changing how the
// host can be reset is refused to remote sessions (15) unless allowed.
const char* const SET_RESET_KEY_COMMAND = "3B 00 01 00 00 00 30 01 00 01 00 00 00 27 00 00 00 03 00 00 00 01 00 03 00 0E 02"
                                          " 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 00 04 00 00 27 0F";
const char* const SET_RESET_KEY_REFUSED_RESPONSE = "3B 00 01 00 00 00 13 03 00 01 00 00 00 0A 00 00 00 03 0F 00";

// The controller-network agent 0x30000B00 is in the root block: its role.
const char* const CTRLR_NETWORK_GET_ROLE_COMMAND =
    "3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 04 30 00 0B 00 00 01 00 05 00";
const char* const CTRLR_NETWORK_GET_ROLE_RESPONSE = "3B 00 01 00 00 00 2F 03 00 01 00 00 00 26 00 00 00 04 00 01 00 1A"
                                                    " 4B 6F 72 76 65 6C 6C 20 43 6F 6E 74 72 6F 6C 6C 65 72 20 4E 65 74 77 6F 72 6B";

// The local event handlers are in the root block: the roles of the clip
// handler 9979 and of the device-manager handler 9500.
const char* const CLIP_HANDLER_GET_ROLE_COMMAND =
    "3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 05 00 00 26 FB 00 01 00 05 00";
const char* const CLIP_HANDLER_GET_ROLE_RESPONSE = "3B 00 01 00 00 00 25 03 00 01 00 00 00 1C 00 00 00 05 00 01 00 10"
                                                   " 43 6C 69 70 45 76 65 6E 74 48 61 6E 64 6C 65 72";
const char* const DEVICE_MANAGER_HANDLER_GET_ROLE_COMMAND =
    "3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 06 00 00 25 1C 00 01 00 05 00";
const char* const DEVICE_MANAGER_HANDLER_GET_ROLE_RESPONSE =
    "3B 00 01 00 00 00 2E 03 00 01 00 00 00 25 00 00 00 06 00 01 00 19"
    " 44 65 76 69 63 65 4D 61 6E 61 67 65 72 45 76 65 6E 74 48 61 6E 64 6C 65 72";

#endif

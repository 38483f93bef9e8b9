/*
 * Keeps a UDP socket that listens for one device-reset datagram per key set. SetKey closes any
 * previous socket and opens a new one through Ocp1RetiredSockets, joining the address's multicast
 * group when it names a host. The network's pass adds the socket to its read set with AddTo and
 * hands the set to Receive, which filters by length and sender before Judge unmarshals the
 * sentinel and key. A match raises an atomic flag, which TakeRequest reads from any thread, and
 * closes the socket.
 */
#include "common/OCA/OCP.1/Ocp1DeviceResetSocket.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCP.1/Ocp1RetiredSockets.h"

// Out-of-class definitions of the static members, for uses that bind them by reference.
constexpr OcaUint64 Ocp1DeviceResetSocket::SENTINEL;
const OcaUint16 Ocp1DeviceResetSocket::KEY_LENGTH;
const OcaUint32 Ocp1DeviceResetSocket::MESSAGE_LENGTH;

Ocp1DeviceResetSocket::Ocp1DeviceResetSocket(const IOcaReader& reader, Ocp1RetiredSockets& retired)
    : m_reader(reader), m_retired(retired), m_listenAddress(OcaString(), 0), m_key()
{
}

OcaStatus Ocp1DeviceResetSocket::SetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                                        const std::string& peer, OcaSessionID sessionID)
{
    OcaString host;
    OcaUint16 port(0);
    // Fails before Close, so the previous key and socket stay in force.
    if (!Ocp1NetworkAddress::GetValuesFromBase(address, host, port))
    {
        // Nothing changes, and the caller must learn that.
        return OCASTATUS_PARAMETER_ERROR;
    }
    // Closed before the port check, so a port of 0 leaves no socket listening.
    Close();
    if (0 == port)
    {
        OCA_LOG_ERROR_PARAMS("%s", "Specific port should be given");
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return Open(host, port, key, peer, sessionID);
}

OcaStatus Ocp1DeviceResetSocket::Open(const OcaString& host, OcaUint16 port, const OcaBlobFixedLen<16>& key,
                                      const std::string& peer, OcaSessionID sessionID)
{
    IOcp1Socket* pSocket(m_retired.OpenUdp(true, port, "Unable to retrieve socket from pool"));
    if (nullptr == pSocket)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    m_pSocket = pSocket;
    m_listenAddress = Ocp1NetworkAddress(host, port);
    m_key = key;
    m_peer = peer;
    if (m_peer.empty())
    {
        OCA_LOG_WARNING_PARAMS("Session %u has no peer on this network: device-reset datagrams will be ignored",
                               static_cast<unsigned>(sessionID));
    }
    // With no host the socket takes unicast only; a failed join falls back to that, with the host
    // cleared so that Close does not try to leave a group it never joined.
    if (!host.GetString().empty() && !pSocket->JoinMulticastGroup(host.GetString()))
    {
        OCA_LOG_WARNING_PARAMS("Unable to join multicast group %s, will accept unicast message on port %u",
                               host.GetString().c_str(), static_cast<unsigned>(port));
        m_listenAddress = Ocp1NetworkAddress(OcaString(), port);
    }
    return OCASTATUS_OK;
}

void Ocp1DeviceResetSocket::Close()
{
    if (nullptr == m_pSocket)
    {
        return;
    }
    // Empty when the socket listens for unicast, in which case no group is left.
    const std::string group(m_listenAddress.GetDestHostOrIPAddress().GetString());
    if (!group.empty() && !m_pSocket->LeaveMulticastGroup(group))
    {
        OCA_LOG_ERROR_PARAMS("%s", "Unable to leave multicast group for receiving DeviceReset messages");
    }
    if (!m_pSocket->Close())
    {
        OCA_LOG_ERROR_PARAMS("%s", "Unable to close socket for receiving DeviceReset messages");
    }
    m_retired.Retire(m_pSocket);
    // With the peer cleared, Receive rejects every sender until a new key is set.
    m_peer.clear();
}

void Ocp1DeviceResetSocket::AddTo(OcfSelectableSet& readSet, Ocp1LimitedWarning& readSetWarning)
{
    readSetWarning.AddToReadSet(readSet, m_pSocket, "Failed to add UDP device reset receive socket to read SelectableSet");
}

void Ocp1DeviceResetSocket::Receive(const OcfSelectableSet& readSet)
{
    if ((nullptr == m_pSocket) || !readSet.Contains(*m_pSocket))
    {
        return;
    }
    // One byte more than a valid datagram, so that a longer one shows.
    OcaUint8 buffer[MESSAGE_LENGTH + 1] = {};
    std::string sender;
    UINT16 senderPort(0);
    const INT32 length(m_pSocket->ReceiveFrom(buffer, static_cast<INT32>(sizeof(buffer)), sender, senderPort));
    // Only exactly 24 bytes are accepted: 8 of sentinel followed by 16 of key.
    if (static_cast<INT32>(MESSAGE_LENGTH) != length)
    {
        OCA_LOG_ERROR_PARAMS("Invalid length (%d) message received on DeviceReset socket", static_cast<int>(length));
        return;
    }
    // The sender's host must equal the stored peer as a string; an empty peer rejects every
    // datagram.
    if (m_peer.empty() || (sender != m_peer))
    {
        OCA_LOG_WARNING_PARAMS("DeviceReset message from %s ignored: it is not the peer that set the reset key",
                               sender.c_str());
        return;
    }
    Judge(buffer);
}

void Ocp1DeviceResetSocket::Judge(const OcaUint8* datagram)
{
    OCA_LOG_INFO_PARAMS("%s", "Received DeviceReset message");
    OcaUint32 bytesLeft(MESSAGE_LENGTH);
    const OcaUint8* source(datagram);
    OcaUint64 sentinel(0);
    OcaBlobFixedLen<16> key;
    // Reads the 8-byte sentinel, then the 16-byte key, each read taking its bytes from bytesLeft.
    if (!m_reader.Read(bytesLeft, &source, sentinel) || !key.Unmarshal(bytesLeft, &source, m_reader))
    {
        OCA_LOG_ERROR_PARAMS("%s", "Incorrectly formatted DeviceReset message received");
    }
    else if (SENTINEL != sentinel)
    {
        OCA_LOG_ERROR_PARAMS("%s", "Incorrect sentinel received");
    }
    else if (!(key == m_key))
    {
        OCA_LOG_INFO_PARAMS("%s", "Reset key did not match set key");
    }
    else
    {
        // The release store pairs with the exchange in TakeRequest, so the thread that takes the
        // flag sees everything written before it.
        m_requested.store(true, std::memory_order_release);
        // One request per key set.
        Close();
    }
}

/*
 * Turns the platform's network-interface status event into one call on the single registered
 * receiver. Initialize registers the static delegate with the host-interface event helper for each
 * ID from GetOcp1NetworkPlatformEventIDs, and Shutdown unregisters it for the same list. The
 * delegate passes each event on to HandleOcp1NetworkEvent with the static receiver pointer that
 * RegisterEventHandler sets. That function reads the record field by field through RecordCursor
 * and calls OnInterfaceStatusChanged only when every field lay inside the record.
 */
#include "common/HostInterface/OCA/OCP.1/Ocp1NetworkHelper.h"

#include "common/HostInterface/OCA/OCF/OcfHostInterfaceBinaryReader.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/OcaAssert.h"

// Null until a receiver registers; events that arrive before then are dropped undecoded.
Ocp1NetworkHelper::INetworkChangedEventHandler* Ocp1NetworkHelper::m_eventHandler = nullptr;
Ocp1NetworkHelper::EventHandlerDelegate Ocp1NetworkHelper::m_delegate;

namespace
{
// Reads of one fixed-size record: every read first checks that its bytes lie
// inside the record, so a bad string length cannot read past it.
class RecordCursor
{
public:
    // The start is kept so that Fits can measure each read's offset from the record's first byte.
    explicit RecordCursor(const UINT8* record)
        : m_start(record),
          m_position(record),
          m_ok(true)
    {
    }

    template <typename T>
    void Read(T& value, UINT32 size)
    {
        // After one failed read every later read is skipped and m_ok stays false, so the caller
        // checks Ok once at the end; size is the number of bytes the value takes in the record.
        if (m_ok && Fits(size))
        {
            m_ok = OcfHostInterfaceBinaryReader::Read(&m_position, value);
        }
        else
        {
            m_ok = false;
        }
    }

    void ReadText(std::string& value)
    {
        UINT32 length = 0;
        // Peeks at the two-byte big-endian length prefix without moving, so that prefix plus text
        // is checked as one read: bytes 0x00 0x0B give length 11, so 13 bytes must fit. If the
        // prefix itself does not fit, length stays 0 and Read fails the same check.
        if (m_ok && Fits(2))
        {
            length = (static_cast<UINT32>(m_position[0]) << 8) | m_position[1];
        }
        Read(value, 2 + length);
    }

    bool Ok() const
    {
        return m_ok;
    }

private:
    bool Fits(UINT32 size) const
    {
        // The offset plus the size must stay within MAX_EVENT_SIZE; at offset 100, a 13-byte text
        // fits only when MAX_EVENT_SIZE is at least 113.
        return static_cast<UINT32>(m_position - m_start) + size <= MAX_EVENT_SIZE;
    }

    const UINT8* m_start;
    const UINT8* m_position;
    bool m_ok;
};
}

void Ocp1NetworkHelper::EventHandlerDelegate::HandleEvent(INT32 eventId, const UINT8* eventData)
{
    // The static pointer is read at each event, so a receiver registered after Initialize still
    // gets events.
    HandleOcp1NetworkEvent(m_eventHandler, eventId, eventData);
}

std::vector<INT32> Ocp1NetworkHelper::GetOcp1NetworkPlatformEventIDs()
{
    return std::vector<INT32>{OCF_PLATFORM_EVENT_NETWORK_INTERFACE_STATUS};
}

bool Ocp1NetworkHelper::Initialize()
{
    // Returns false at the first refused registration, and the IDs after it are not registered.
    for (INT32 eventId : GetOcp1NetworkPlatformEventIDs())
    {
        if (!OcfHostInterfaceEventHelper::RegisterEventHandler(eventId, m_delegate))
        {
            return false;
        }
    }
    return true;
}

void Ocp1NetworkHelper::Shutdown()
{
    // Uses the same ID list as Initialize, so each registration it made is undone.
    for (INT32 eventId : GetOcp1NetworkPlatformEventIDs())
    {
        OcfHostInterfaceEventHelper::UnregisterEventHandler(eventId, m_delegate);
    }
}

bool Ocp1NetworkHelper::RegisterEventHandler(INetworkChangedEventHandler& eventHandler)
{
    return RegisterSoleHandler(m_eventHandler, eventHandler);
}

void Ocp1NetworkHelper::UnregisterEventHandler(const INetworkChangedEventHandler& eventHandler)
{
    UnregisterSoleHandler(m_eventHandler, eventHandler);
}

void Ocp1NetworkHelper::HandleOcp1NetworkEvent(INetworkChangedEventHandler* handler, INT32 eventId,
                                               const UINT8* eventData)
{
    if (nullptr == handler)
    {
        // Without a receiver the record is not decoded at all.
        return;
    }
    OCA_ASSERT(OCF_PLATFORM_EVENT_NETWORK_INTERFACE_STATUS == eventId);
    OCA_ASSERT(nullptr != eventData);

    UINT32 interfaceIndex = 0;
    UINT8 ipParametersType = 0;
    std::string ipAddress;
    UINT8 subnetMaskLength = 0;
    std::string defaultGateway;
    std::string dnsServer;
    std::string domainName;
    UINT64 networkSpeed = 0;
    bool isInterfaceUp = false;

    // Record order: 4-byte index, 1-byte type, address text, 1-byte mask length, gateway, DNS
    // server and domain texts, 8-byte speed, 1-byte up flag.
    RecordCursor cursor(eventData);
    cursor.Read(interfaceIndex, 4);
    cursor.Read(ipParametersType, 1);
    cursor.ReadText(ipAddress);
    cursor.Read(subnetMaskLength, 1);
    cursor.ReadText(defaultGateway);
    cursor.ReadText(dnsServer);
    cursor.ReadText(domainName);
    cursor.Read(networkSpeed, 8);
    cursor.Read(isInterfaceUp, 1);
    if (!cursor.Ok())
    {
        OCA_LOG_ERROR("Network interface event does not fit its record, ignored");
        return;
    }
    // Only raw values up to NETWORK_CONFIGURATION_STATIC are cast to the enum; any larger value
    // becomes NETWORK_CONFIGURATION_UNKNOWN.
    IPParametersType type = (ipParametersType <= NETWORK_CONFIGURATION_STATIC)
                                ? static_cast<IPParametersType>(ipParametersType)
                                : NETWORK_CONFIGURATION_UNKNOWN;
    handler->OnInterfaceStatusChanged(interfaceIndex, type, ipAddress, subnetMaskLength,
                                      defaultGateway, dnsServer, domainName, networkSpeed,
                                      isInterfaceUp);
}

/*
 * Implements an interface ID that marshals its two members by hand rather than through a record.
 * Equality, Marshal, Unmarshal and GetSize each take the handle first and the address second, so a
 * member added later must go into every one of them in the same place. A failed Unmarshal puts
 * both members back to their default-constructed values, matching a freshly built ID.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkSystemInterfaceID.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaNetworkSystemInterfaceID::OcaNetworkSystemInterfaceID()
    : m_systemInterfaceHandle(),
      m_myNetworkAddress()
{
}

OcaNetworkSystemInterfaceID::OcaNetworkSystemInterfaceID(const OcaBlob& systemInterfaceHandle,
                                                         const OcaNetworkAddress& myNetworkAddress)
    : m_systemInterfaceHandle(systemInterfaceHandle),
      m_myNetworkAddress(myNetworkAddress)
{
}

bool OcaNetworkSystemInterfaceID::operator==(const OcaNetworkSystemInterfaceID& rhs) const
{
    return (m_systemInterfaceHandle == rhs.m_systemInterfaceHandle) &&
           (m_myNetworkAddress == rhs.m_myNetworkAddress);
}

bool OcaNetworkSystemInterfaceID::operator!=(const OcaNetworkSystemInterfaceID& rhs) const
{
    return !(*this == rhs);
}

void OcaNetworkSystemInterfaceID::SetSystemInterfaceHandle(const OcaBlob& systemInterfaceHandle)
{
    m_systemInterfaceHandle = systemInterfaceHandle;
}

void OcaNetworkSystemInterfaceID::SetNetworkAddress(const OcaNetworkAddress& myNetworkAddress)
{
    m_myNetworkAddress = myNetworkAddress;
}

void OcaNetworkSystemInterfaceID::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    MarshalFields(destination, writer, m_systemInterfaceHandle, m_myNetworkAddress);
}

bool OcaNetworkSystemInterfaceID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                                            const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // The handle may already be overwritten when the address read fails, which is why both members
    // are reset below.
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_systemInterfaceHandle, m_myNetworkAddress));
    if (!result)
    {
        m_systemInterfaceHandle = OcaBlob();
        m_myNetworkAddress = OcaNetworkAddress();
    }
    return result;
}

OcaUint32 OcaNetworkSystemInterfaceID::GetSize(const IOcaWriter& writer) const
{
    // Sums the same two fields Marshal writes, in the same order.
    return GetSizeFields(writer, m_systemInterfaceHandle, m_myNetworkAddress);
}

OcaString OcaNetworkSystemInterfaceID::ToString() const
{
    // Each part's own text is wrapped in braces, as in systemInterfaceHandle:
    // {...},myNetworkAddress: {...}.
    return OcaString(std::string("systemInterfaceHandle: {") + m_systemInterfaceHandle.ToString().GetString() +
                     "},myNetworkAddress: {" + m_myNetworkAddress.ToString().GetString() + "}");
}

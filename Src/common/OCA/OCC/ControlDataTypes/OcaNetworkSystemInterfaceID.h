/*
 * Declares an interface ID made of an opaque handle blob and a network address, with getters,
 * setters, equality, text and wire methods. It implements IOcaMarshal directly instead of deriving
 * from OcaRecord, so its wire methods list both fields themselves.
 */
#ifndef OCANETWORKSYSTEMINTERFACEID_H
#define OCANETWORKSYSTEMINTERFACEID_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// One host interface a network runs on: an opaque handle whose content the
// protocol binding defines, and the interface's own network address.
class OcaNetworkSystemInterfaceID : public IOcaMarshal
{
public:
    OcaNetworkSystemInterfaceID();
    OcaNetworkSystemInterfaceID(const OcaBlob& systemInterfaceHandle, const OcaNetworkAddress& myNetworkAddress);

    // Equal only when both the handle and the address are equal.
    bool operator==(const OcaNetworkSystemInterfaceID& rhs) const;
    bool operator!=(const OcaNetworkSystemInterfaceID& rhs) const;

    const OcaBlob& GetSystemInterfaceHandle() const { return m_systemInterfaceHandle; }
    const OcaNetworkAddress& GetMyNetworkAddress() const { return m_myNetworkAddress; }
    void SetSystemInterfaceHandle(const OcaBlob& systemInterfaceHandle);
    void SetNetworkAddress(const OcaNetworkAddress& myNetworkAddress);

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // On a failed read both fields go back to their defaults.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;
    virtual OcaString ToString() const;

private:
    OcaBlob m_systemInterfaceHandle;
    OcaNetworkAddress m_myNetworkAddress;
};

#endif // OCANETWORKSYSTEMINTERFACEID_H

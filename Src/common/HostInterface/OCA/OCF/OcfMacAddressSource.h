#ifndef OCF_MAC_ADDRESS_SOURCE_H
#define OCF_MAC_ADDRESS_SOURCE_H

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Where the configuration store gets a hardware address for the serial
// number. The owner of the platform network object installs a lookup while
// that object exists; without one there is no address.
class OcfMacAddressSource
{
public:
    // Fills the six address bytes of the first interface that answers; sets
    // nrInterfaces to the number of interfaces found. False when none answers.
    typedef bool (*Lookup)(UINT8 (&macAddress)[6], UINT32& nrInterfaces);

    // Null removes the lookup.
    static void SetLookup(Lookup lookup);
    static bool GetMacAddress(UINT8 (&macAddress)[6], UINT32& nrInterfaces);
};

#endif // OCF_MAC_ADDRESS_SOURCE_H

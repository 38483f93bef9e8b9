/*
 * Holds the installed lookup in an atomic so it can be set and read from different threads; with
 * no lookup installed, GetMacAddress fails and reports zero interfaces.
 */
#include "common/HostInterface/OCA/OCF/OcfMacAddressSource.h"

#include <atomic>

namespace
{
std::atomic<OcfMacAddressSource::Lookup> gs_lookup(nullptr);
}

void OcfMacAddressSource::SetLookup(Lookup lookup)
{
    gs_lookup = lookup;
}

bool OcfMacAddressSource::GetMacAddress(UINT8 (&macAddress)[6], UINT32& nrInterfaces)
{
    nrInterfaces = 0;
    Lookup lookup = gs_lookup.load();
    return (nullptr != lookup) && lookup(macAddress, nrInterfaces);
}

/*
 * The copy-construction, destruction and assignment of the manager descriptor list, each passed
 * straight to OcaList<OcaManagerDescriptor>, so the list's own rules for these apply unchanged.
 */
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxyManagerDescriptorList.h"

OcaDeviceManagerProxyManagerDescriptorList::OcaDeviceManagerProxyManagerDescriptorList()
    : OcaList<OcaManagerDescriptor>()
{
}

OcaDeviceManagerProxyManagerDescriptorList::OcaDeviceManagerProxyManagerDescriptorList(const OcaDeviceManagerProxyManagerDescriptorList& source)
    : OcaList<OcaManagerDescriptor>(source)
{
}

OcaDeviceManagerProxyManagerDescriptorList::~OcaDeviceManagerProxyManagerDescriptorList()
{
}

OcaDeviceManagerProxyManagerDescriptorList& OcaDeviceManagerProxyManagerDescriptorList::operator=(const OcaDeviceManagerProxyManagerDescriptorList& source)
{
    // The type adds no state, so the base list's assignment is the whole copy.
    OcaList<OcaManagerDescriptor>::operator=(source);
    return *this;
}

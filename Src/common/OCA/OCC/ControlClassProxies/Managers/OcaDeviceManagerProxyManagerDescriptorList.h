#ifndef OCADEVICEMANAGERPROXYMANAGERDESCRIPTORLIST_H
#define OCADEVICEMANAGERPROXYMANAGERDESCRIPTORLIST_H

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"

// Value type of a device manager's manager list.
// It marshals, compares and prints exactly as its list.
class OcaDeviceManagerProxyManagerDescriptorList : public OcaList<OcaManagerDescriptor>
{
public:
    OcaDeviceManagerProxyManagerDescriptorList();
    OcaDeviceManagerProxyManagerDescriptorList(const OcaDeviceManagerProxyManagerDescriptorList& source);
    virtual ~OcaDeviceManagerProxyManagerDescriptorList();

    OcaDeviceManagerProxyManagerDescriptorList& operator=(const OcaDeviceManagerProxyManagerDescriptorList& source);
};

#endif // OCADEVICEMANAGERPROXYMANAGERDESCRIPTORLIST_H

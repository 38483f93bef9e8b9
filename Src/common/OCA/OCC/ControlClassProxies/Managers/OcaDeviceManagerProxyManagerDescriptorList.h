#ifndef OCADEVICEMANAGERPROXYMANAGERDESCRIPTORLIST_H
#define OCADEVICEMANAGERPROXYMANAGERDESCRIPTORLIST_H

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"

// Value type of a device manager's manager list.
// It marshals, compares and prints exactly as its list; constructors,
// copies and moves are the list's.
class OcaDeviceManagerProxyManagerDescriptorList : public OcaList<OcaManagerDescriptor>
{
};

#endif // OCADEVICEMANAGERPROXYMANAGERDESCRIPTORLIST_H

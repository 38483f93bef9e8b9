/*
 * Defines the port list's default and copy constructors, destructor and copy assignment, each
 * forwarding to the OcaList<OcaPort> base.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxyPortList.h"

OcaWorkerProxyPortList::OcaWorkerProxyPortList()
    : OcaList<OcaPort>()
{
}

OcaWorkerProxyPortList::OcaWorkerProxyPortList(const OcaWorkerProxyPortList& source)
    : OcaList<OcaPort>(source)
{
}

OcaWorkerProxyPortList::~OcaWorkerProxyPortList()
{
}

OcaWorkerProxyPortList& OcaWorkerProxyPortList::operator=(const OcaWorkerProxyPortList& source)
{
    // Returning *this lets assignments chain.
    OcaList<OcaPort>::operator=(source);
    return *this;
}

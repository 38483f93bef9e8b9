/*
 * Defines the position-name list's default and copy constructors, destructor and copy assignment,
 * each forwarding to the OcaList<OcaString> base.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxyStringList.h"

OcaSwitchProxyStringList::OcaSwitchProxyStringList()
    : OcaList<OcaString>()
{
}

OcaSwitchProxyStringList::OcaSwitchProxyStringList(const OcaSwitchProxyStringList& source)
    : OcaList<OcaString>(source)
{
}

OcaSwitchProxyStringList::~OcaSwitchProxyStringList()
{
}

OcaSwitchProxyStringList& OcaSwitchProxyStringList::operator=(const OcaSwitchProxyStringList& source)
{
    // Returning *this lets assignments chain.
    OcaList<OcaString>::operator=(source);
    return *this;
}

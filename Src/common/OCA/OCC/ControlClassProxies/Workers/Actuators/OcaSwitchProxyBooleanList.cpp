/*
 * Defines the enable-flag list's default and copy constructors, destructor and copy assignment,
 * each forwarding to the OcaList<OcaBoolean> base.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxyBooleanList.h"

OcaSwitchProxyBooleanList::OcaSwitchProxyBooleanList()
    : OcaList<OcaBoolean>()
{
}

OcaSwitchProxyBooleanList::OcaSwitchProxyBooleanList(const OcaSwitchProxyBooleanList& source)
    : OcaList<OcaBoolean>(source)
{
}

OcaSwitchProxyBooleanList::~OcaSwitchProxyBooleanList()
{
}

OcaSwitchProxyBooleanList& OcaSwitchProxyBooleanList::operator=(const OcaSwitchProxyBooleanList& source)
{
    // Returning *this lets assignments chain.
    OcaList<OcaBoolean>::operator=(source);
    return *this;
}

/*
 * Gives the base an out-of-line virtual destructor and an empty ToString.
 */
#include "common/OCA/OCF/OcaConnectParameters.h"

OcaConnectParameters::~OcaConnectParameters()
{
}

OcaString OcaConnectParameters::ToString() const
{
    return OcaString();
}

#ifndef OCASWITCHPROXYBOOLEANLIST_H
#define OCASWITCHPROXYBOOLEANLIST_H

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"

// Value type of a switch's position enable flags.
// It marshals, compares and prints exactly as its list.
class OcaSwitchProxyBooleanList : public OcaList<OcaBoolean>
{
public:
    OcaSwitchProxyBooleanList();
    OcaSwitchProxyBooleanList(const OcaSwitchProxyBooleanList& source);
    virtual ~OcaSwitchProxyBooleanList();

    OcaSwitchProxyBooleanList& operator=(const OcaSwitchProxyBooleanList& source);
};

#endif // OCASWITCHPROXYBOOLEANLIST_H

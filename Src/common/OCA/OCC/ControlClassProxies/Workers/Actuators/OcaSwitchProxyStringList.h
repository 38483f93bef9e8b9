#ifndef OCASWITCHPROXYSTRINGLIST_H
#define OCASWITCHPROXYSTRINGLIST_H

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Value type of a switch's position names.
// It marshals, compares and prints exactly as its list.
class OcaSwitchProxyStringList : public OcaList<OcaString>
{
public:
    OcaSwitchProxyStringList();
    OcaSwitchProxyStringList(const OcaSwitchProxyStringList& source);
    virtual ~OcaSwitchProxyStringList();

    OcaSwitchProxyStringList& operator=(const OcaSwitchProxyStringList& source);
};

#endif // OCASWITCHPROXYSTRINGLIST_H

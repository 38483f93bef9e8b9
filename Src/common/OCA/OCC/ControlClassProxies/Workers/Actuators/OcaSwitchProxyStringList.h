#ifndef OCASWITCHPROXYSTRINGLIST_H
#define OCASWITCHPROXYSTRINGLIST_H

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Value type of a switch's position names.
// It marshals, compares and prints exactly as its list; constructors,
// copies and moves are the list's.
class OcaSwitchProxyStringList : public OcaList<OcaString>
{
};

#endif // OCASWITCHPROXYSTRINGLIST_H

#ifndef OCASWITCHPROXYBOOLEANLIST_H
#define OCASWITCHPROXYBOOLEANLIST_H

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"

// Value type of a switch's position enable flags.
// It marshals, compares and prints exactly as its list; constructors,
// copies and moves are the list's.
class OcaSwitchProxyBooleanList : public OcaList<OcaBoolean>
{
};

#endif // OCASWITCHPROXYBOOLEANLIST_H

#ifndef OCASESSIONLIST_H
#define OCASESSIONLIST_H

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

// Sessions reported by a network (new, lost, keep-alive received), in the
// order in which the network found them.
typedef std::vector<OcaSessionID> OcaSessionList;

#endif // OCASESSIONLIST_H

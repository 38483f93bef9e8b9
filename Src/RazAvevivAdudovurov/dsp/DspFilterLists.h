#ifndef RAZAVEVIVADUDOVUROV_DSPFILTERLISTS_H
#define RAZAVEVIVADUDOVUROV_DSPFILTERLISTS_H

// The endpoint metadata answers a filter list as two lists, filter IDs and
// filter kinds, that belong together position by position. What the list
// functions and the clear functions read of such an answer.

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

struct EndpointFilterEntry
{
    OcaString filterID;
    OcaString kind;
};

// The entries of an answer, up to the shorter of the two lists; complete
// is false when the device sent lists of different length.
struct EndpointFilterList
{
    std::vector<EndpointFilterEntry> entries;
    bool complete = true;
};

EndpointFilterList PairFilterList(const OcaList<OcaString>& filterIDs, const OcaList<OcaString>& kinds);

// "IIR" marks an IIR filter (a parametric one, or the IIR kind of
// crossover); any other kind is a FIR filter.
bool IsIirKind(const OcaString& kind);

#endif // RAZAVEVIVADUDOVUROV_DSPFILTERLISTS_H

#ifndef RAZAVEVIVADUDOVUROV_DSPFILTERTYPES_H
#define RAZAVEVIVADUDOVUROV_DSPFILTERTYPES_H

// The filter types as the host names them against the codes the devices'
// metadata stores (1 to 37). Names match as whole OcaStrings: same bytes
// and the same validity flag, case-sensitive, nothing trimmed. Every
// function is pure and may run on any thread.

#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// The display name of a code; the empty text outside 1 to 37.
OcaString getStrFilterType(int fType);

// The code of a display name; 0 for a name that is not in the table.
int getIntFilterType(OcaString fType);

// "LP" or "HP" for the crossover codes 10 to 37 (low-pass even, high-pass
// odd), the empty text for every other code. Decided by the code alone.
OcaString getLPorHPFilterType(int fType);

// The eight FIR types (codes 5, 6 and 24 to 29).
bool isFirFilter(OcaString fType);

// The 28 crossover types (codes 10 to 37).
bool isCrossOverFilter(OcaString fType);

// The parametric-EQ shape a parametric IIR filter is created with: all-pass,
// high shelf and low shelf by their names, band-pass for any other text.
// The peaking filter travels as band-pass, not as the PEQ shape.
OcaParametricEQShape GetParametricShape(const OcaString& fType);

// The display name of a shape read back from a device: the inverse of the
// rule above, the empty text for any other shape (the PEQ shape included).
OcaString GetParametricFilterType(OcaParametricEQShape shape);

#endif // RAZAVEVIVADUDOVUROV_DSPFILTERTYPES_H

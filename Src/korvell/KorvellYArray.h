#ifndef KORVELLYARRAY_H
#define KORVELLYARRAY_H

#include "korvell/KorvellArrayRecord.h"

// A line array, flown or stacked.
class KorvellYArray : public KorvellArrayRecord<KorvellYArray>
{
};

#endif // KORVELLYARRAY_H

#ifndef KORVELLSUB_H
#define KORVELLSUB_H

#include "korvell/KorvellArrayRecord.h"

// A subwoofer array; the same fields and wire form as a line array.
class KorvellSub : public KorvellArrayRecord<KorvellSub>
{
};

#endif // KORVELLSUB_H

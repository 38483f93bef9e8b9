/*
 * Empty body, so the start-up call does nothing here.
 */
#include "common/Utilities/MemCheck.h"

void MemCheck::deactivateHeapCorruptionDetection()
{
}

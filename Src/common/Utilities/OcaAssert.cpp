/*
 * Reports a failed OCA_ASSERT on standard error, then stops the program.
 */
#include "common/Utilities/OcaAssert.h"

#include <cstdio>
#include <cstdlib>

void OcaAssertFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", condition, file, line);
    // Flushed before abort, which need not flush streams, so the message is not lost.
    std::fflush(stderr);
    std::abort();
}

#ifndef THREADSANITIZERSKIP_H
#define THREADSANITIZERSKIP_H

#include <gtest/gtest.h>

#include "support/Sanitizers.h"

// Skips a test in the ThreadSanitizer build only, saying why; elsewhere it
// does nothing. Only for what ThreadSanitizer cannot run, never to hide a
// report.
#if defined(OCA_UNDER_TSAN)
#define OCA_SKIP_UNDER_TSAN(why) GTEST_SKIP() << "not run under ThreadSanitizer: " << why
#else
#define OCA_SKIP_UNDER_TSAN(why) static_cast<void>(0)
#endif

// A thread cancelled while it runs unwinds past ThreadSanitizer's
// bookkeeping, which then reports races on memory the thread no longer uses.
#define OCA_TSAN_CANNOT_FOLLOW_CANCEL "cancels a running thread, which ThreadSanitizer cannot follow"

// A timer that notifies through SIGEV_THREAD runs its callback on threads
// that the C library starts past ThreadSanitizer's interceptors; it crashes
// on the first one.
#define OCA_TSAN_CANNOT_RUN_TIMER_THREADS "fires a SIGEV_THREAD timer, whose threads ThreadSanitizer cannot follow"

#endif // THREADSANITIZERSKIP_H

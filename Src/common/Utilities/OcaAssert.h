#ifndef OCA_ASSERT_H
#define OCA_ASSERT_H

// Programming errors stop the program. The failure text is the failed
// condition exactly as written, so that death tests can match it. The check
// stays on in every build type: a broken invariant must never run on.
#define OCA_ASSERT(condition)                                                  \
    ((condition) ? static_cast<void>(0)                                        \
                 : ::OcaAssertFailed(#condition, __FILE__, __LINE__))

[[noreturn]] void OcaAssertFailed(const char* condition, const char* file, int line);

#endif // OCA_ASSERT_H

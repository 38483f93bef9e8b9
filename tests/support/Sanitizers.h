#ifndef TESTS_SUPPORT_SANITIZERS_H
#define TESTS_SUPPORT_SANITIZERS_H

// Which sanitizer the program is built with. GCC says so with
// __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, clang only through
// __has_feature; tests ask these two instead.
#if defined(__SANITIZE_ADDRESS__)
#define OCA_UNDER_ASAN 1
#endif
#if defined(__SANITIZE_THREAD__)
#define OCA_UNDER_TSAN 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(OCA_UNDER_ASAN)
#define OCA_UNDER_ASAN 1
#endif
#if __has_feature(thread_sanitizer) && !defined(OCA_UNDER_TSAN)
#define OCA_UNDER_TSAN 1
#endif
#endif

#endif // TESTS_SUPPORT_SANITIZERS_H

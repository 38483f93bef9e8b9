#ifndef TESTS_SUPPORT_BOUNDEDWAIT_H
#define TESTS_SUPPORT_BOUNDEDWAIT_H

#include <chrono>
#include <functional>

// Checks condition until it holds, running step between two checks (by
// default a pause of a few milliseconds), and gives up once bound has
// passed: a test that waits for something that never comes fails instead of
// hanging. True when the condition held. The condition is checked again
// after every step, so a step that did the work counts even at the bound;
// it is not checked again once it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound,
               const std::function<void()>& step = nullptr);

#endif // TESTS_SUPPORT_BOUNDEDWAIT_H

#ifndef TESTS_SUPPORT_ON_EXIT_H
#define TESTS_SUPPORT_ON_EXIT_H

#include <functional>
#include <utility>

// Runs its action when the scope ends, on every path: a test that fails
// half-way still joins its threads and gives back what it borrowed.
class OnExit
{
public:
    explicit OnExit(std::function<void()> action) : m_action(std::move(action)) {}
    ~OnExit() { m_action(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    std::function<void()> m_action;
};

#endif // TESTS_SUPPORT_ON_EXIT_H

/*
 * Polls the condition against a steady-clock deadline, which changes to the wall clock cannot
 * move.
 */
#include "support/BoundedWait.h"

#include <thread>

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound,
               const std::function<void()>& step)
{
    const std::chrono::steady_clock::time_point end(std::chrono::steady_clock::now() + bound);
    while (!condition())
    {
        // Reached only after a failed check, so the last step before the bound still gets its
        // check.
        if (std::chrono::steady_clock::now() > end)
        {
            return false;
        }
        if (step)
        {
            step();
        }
        else
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return true;
}

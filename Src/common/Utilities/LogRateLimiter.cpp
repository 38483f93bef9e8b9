/*
 * Implements the single-key limiter: Admit both decides and updates the state, while IsIdle only
 * reads it, so the keyed table can prune without side effects.
 */
#include "common/Utilities/LogRateLimiter.h"

const std::uint32_t LogRateLimiter::DEFAULT_INTERVAL_MS;

LogRateLimiter::LogRateLimiter(std::uint32_t intervalMs)
    : m_intervalMs(intervalMs), m_lastWrittenMs(0), m_suppressed(0), m_anyWritten(false)
{
}

bool LogRateLimiter::Admit(std::uint32_t nowMs, std::uint32_t& suppressed)
{
    suppressed = 0;
    // Unsigned subtraction keeps elapsed time right across tick wrap-around: last 0xFFFFFFF0 and
    // now 0x10 give 0x20, which is 32 ms.
    if (m_anyWritten && (static_cast<std::uint32_t>(nowMs - m_lastWrittenMs) < m_intervalMs))
    {
        // Saturates instead of wrapping to 0, which would report no suppressed lines.
        if (m_suppressed < UINT32_MAX)
        {
            ++m_suppressed;
        }
        return false;
    }
    suppressed = m_suppressed;
    m_suppressed = 0;
    m_lastWrittenMs = nowMs;
    m_anyWritten = true;
    return true;
}

bool LogRateLimiter::IsIdle(std::uint32_t nowMs) const
{
    return !m_anyWritten ||
           ((0 == m_suppressed) && (static_cast<std::uint32_t>(nowMs - m_lastWrittenMs) >= m_intervalMs));
}

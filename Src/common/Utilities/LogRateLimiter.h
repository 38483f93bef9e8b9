#ifndef LOG_RATE_LIMITER_H
#define LOG_RATE_LIMITER_H

#include <cstdint>

// Decides which occurrences of one repeated log line are written, so that a
// peer or a stuck loop cannot flood the log: the first occurrence is written,
// the following ones within the interval are only counted, and the first one
// after the interval is written again together with that count.
// Not thread-safe: each user keeps its own under its own lock.
class LogRateLimiter
{
public:
    explicit LogRateLimiter(std::uint32_t intervalMs = DEFAULT_INTERVAL_MS);

    // nowMs is a millisecond tick count (wrap-around is handled). True when
    // this occurrence is to be written; suppressed is then the number left
    // out since the last written one.
    bool Admit(std::uint32_t nowMs, std::uint32_t& suppressed);

    // Occurrences counted but not written yet.
    std::uint32_t Pending() const { return m_suppressed; }

    static const std::uint32_t DEFAULT_INTERVAL_MS = 10000;

private:
    std::uint32_t m_intervalMs;
    std::uint32_t m_lastWrittenMs;
    std::uint32_t m_suppressed;
    bool m_anyWritten;
};

#endif // LOG_RATE_LIMITER_H

#ifndef LOG_RATE_LIMITER_H
#define LOG_RATE_LIMITER_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>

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
    // Whether the next occurrence is written as if none had come before:
    // the interval has passed and nothing is held back.
    bool IsIdle(std::uint32_t nowMs) const;

    static const std::uint32_t DEFAULT_INTERVAL_MS = 10000;

private:
    std::uint32_t m_intervalMs;
    std::uint32_t m_lastWrittenMs;
    std::uint32_t m_suppressed;
    bool m_anyWritten;
};

// One limiter per key (a peer, a kind of line), so that one peer's flood
// neither fills the log nor hides the lines of another. Idle limiters are
// dropped as the table grows, so it holds about as many as are busy. Not
// thread-safe, as LogRateLimiter.
template <class Key>
class KeyedLogRateLimiter
{
public:
    explicit KeyedLogRateLimiter(std::uint32_t intervalMs = LogRateLimiter::DEFAULT_INTERVAL_MS)
        : m_intervalMs(intervalMs)
    {
    }

    // As LogRateLimiter::Admit, for the occurrences of the key.
    bool Admit(const Key& key, std::uint32_t nowMs, std::uint32_t& suppressed)
    {
        typename std::map<Key, LogRateLimiter>::iterator found(m_limiters.find(key));
        if (m_limiters.end() == found)
        {
            if (m_limiters.size() >= m_pruneAt)
            {
                Prune(nowMs);
            }
            found = m_limiters.emplace(key, LogRateLimiter(m_intervalMs)).first;
        }
        return found->second.Admit(nowMs, suppressed);
    }

    std::size_t Size() const { return m_limiters.size(); }

private:
    static constexpr std::size_t MIN_PRUNE_AT = 64;

    void Prune(std::uint32_t nowMs)
    {
        for (typename std::map<Key, LogRateLimiter>::iterator it(m_limiters.begin()); it != m_limiters.end();)
        {
            it = it->second.IsIdle(nowMs) ? m_limiters.erase(it) : std::next(it);
        }
        m_pruneAt = std::max(MIN_PRUNE_AT, 2 * m_limiters.size());
    }

    std::uint32_t m_intervalMs;
    std::size_t m_pruneAt = MIN_PRUNE_AT;
    std::map<Key, LogRateLimiter> m_limiters;
};

#endif // LOG_RATE_LIMITER_H

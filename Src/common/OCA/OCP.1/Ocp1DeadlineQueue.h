#ifndef OCP1DEADLINEQUEUE_H
#define OCP1DEADLINEQUEUE_H

#include <cstdint>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

// The next moment at which each session needs a look (a keep-alive of ours
// to send, the peer's silence to judge, a silent connection to close), in
// one binary heap indexed by session: the earliest is found at once and a
// deadline moves in logarithmic time, so that a pass finds what is due
// without looking at the sessions that are not. Times are milliseconds of a
// clock that does not wrap (Ocp1PassClock).
class Ocp1DeadlineQueue
{
public:
    Ocp1DeadlineQueue() = default;

    // Sets the session's deadline, or moves the one it has.
    void Schedule(OcaSessionID sessionID, std::uint64_t due);
    // The session has no deadline any more (nothing when it had none).
    void Cancel(OcaSessionID sessionID);
    bool Contains(OcaSessionID sessionID) const;
    // The session's deadline; false when it has none.
    bool DeadlineOf(OcaSessionID sessionID, std::uint64_t& due) const;
    // Removes the sessions due at now or before and appends them to due,
    // earliest first.
    void TakeDue(std::uint64_t now, std::vector<OcaSessionID>& due);
    // The earliest deadline; false when there is none.
    bool Earliest(std::uint64_t& due) const;
    std::size_t Size() const
    {
        return m_heap.size();
    }
    void Clear();

private:
    struct Entry
    {
        std::uint64_t due;
        OcaSessionID sessionID;
    };

    // Earlier deadlines first; the lower session breaks a tie, so that the
    // order never depends on the history of the heap.
    static bool Before(const Entry& left, const Entry& right)
    {
        return (left.due < right.due) || ((left.due == right.due) && (left.sessionID < right.sessionID));
    }
    void Place(std::size_t index, const Entry& entry);
    void SiftUp(std::size_t index);
    void SiftDown(std::size_t index);
    void RemoveAt(std::size_t index);

    static const std::uint32_t ABSENT = 0xFFFFFFFFu;

    std::vector<Entry> m_heap;
    // Index in the heap by session; ABSENT where a session has no deadline.
    std::vector<std::uint32_t> m_position;
};

// Milliseconds since an arbitrary start, from the 32-bit tick count, so
// that deadlines compare without regard to its wrap. A tick that went back
// counts as a wrap: every deadline is then due once, which only makes the
// next pass look at the sessions early.
class Ocp1PassClock
{
public:
    // Takes the tick of this pass and answers the time.
    std::uint64_t Advance(std::uint32_t tick)
    {
        if (!m_started)
        {
            m_started = true;
            m_lastTick = tick;
        }
        m_now += static_cast<std::uint32_t>(tick - m_lastTick);
        m_lastTick = tick;
        return m_now;
    }
    std::uint64_t Now() const
    {
        return m_now;
    }
    std::uint32_t LastTick() const
    {
        return m_lastTick;
    }

private:
    bool m_started = false;
    std::uint32_t m_lastTick = 0;
    // Starts far from 0, so that "due at once" (0) is always in the past.
    std::uint64_t m_now = 1;
};

#endif // OCP1DEADLINEQUEUE_H

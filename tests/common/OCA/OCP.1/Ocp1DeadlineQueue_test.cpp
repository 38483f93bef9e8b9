/*
 * Tests Ocp1DeadlineQueue, which keeps at most one deadline per session. It hands back every
 * session whose deadline is at or before a given time, earliest first, with ties going to the
 * lower session ID. A long random run cross-checks it against a std::map reference. Ocp1PassClock
 * is also tested: it extends a 32-bit millisecond tick into a 64-bit count that keeps rising
 * across the wrap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "common/OCA/OCP.1/Ocp1DeadlineQueue.h"

namespace
{
// TakeDue appends the due sessions to an output vector, so this wrapper returns them for a single
// comparison.
std::vector<OcaSessionID> TakeDue(Ocp1DeadlineQueue& queue, std::uint64_t now)
{
    std::vector<OcaSessionID> due;
    queue.TakeDue(now, due);
    return due;
}
} // namespace

TEST(Ocp1DeadlineQueue, GivesWhatIsDueEarliestFirstAndKeepsTheRest)
{
    Ocp1DeadlineQueue queue;
    queue.Schedule(9, 300);
    queue.Schedule(4, 100);
    queue.Schedule(7, 200);
    // A tie goes to the lower session.
    queue.Schedule(2, 200);
    std::uint64_t earliest(0);
    ASSERT_TRUE(queue.Earliest(earliest));
    EXPECT_EQ(100u, earliest);
    EXPECT_TRUE(TakeDue(queue, 99).empty());
    // At 250 the deadlines 100, 200 and 200 are due: 4 comes first, then the tie at 200 in session
    // order, 2 before 7. Session 9 at 300 stays.
    EXPECT_EQ((std::vector<OcaSessionID>{4, 2, 7}), TakeDue(queue, 250));
    EXPECT_EQ(1u, queue.Size());
    EXPECT_FALSE(queue.Contains(7));
    EXPECT_TRUE(queue.Contains(9));
    EXPECT_EQ((std::vector<OcaSessionID>{9}), TakeDue(queue, 1000));
    EXPECT_FALSE(queue.Earliest(earliest));
}

TEST(Ocp1DeadlineQueue, ASessionHasOneDeadlineThatMovesBothWaysOrGoes)
{
    Ocp1DeadlineQueue queue;
    for (OcaSessionID session(2); session < 12; ++session)
    {
        // Sessions 2 to 11 get deadlines 1002 to 1011.
        queue.Schedule(session, 1000 + session);
    }
    // Rescheduling replaces the old deadline in either direction: 11 moves earlier to 5, and 2
    // moves later to 5000.
    queue.Schedule(11, 5);
    queue.Schedule(2, 5000);
    // Cancelling twice, or cancelling a session never scheduled, changes nothing.
    queue.Cancel(3);
    queue.Cancel(3);
    queue.Cancel(60000);
    std::uint64_t due(0);
    ASSERT_TRUE(queue.DeadlineOf(2, due));
    EXPECT_EQ(5000u, due);
    EXPECT_FALSE(queue.DeadlineOf(3, due));
    EXPECT_EQ(9u, queue.Size());
    // Nine remain after cancelling 3. At 2000 all but 2 (now at 5000) are due, and 11 comes first
    // because of its deadline of 5.
    EXPECT_EQ((std::vector<OcaSessionID>{11, 4, 5, 6, 7, 8, 9, 10}), TakeDue(queue, 2000));
    // Clear empties the queue, yet it stays usable, and a deadline equal to now counts as due.
    queue.Clear();
    EXPECT_EQ(0u, queue.Size());
    EXPECT_FALSE(queue.Contains(2));
    queue.Schedule(2, 1);
    EXPECT_EQ((std::vector<OcaSessionID>{2}), TakeDue(queue, 1));
}

// The heap against a plain map under a long run of random changes: the
// same sessions come due, in the same order.
TEST(Ocp1DeadlineQueue, AgreesWithAPlainMapUnderRandomChanges)
{
    std::mt19937 random(20261215);
    Ocp1DeadlineQueue queue;
    std::map<OcaSessionID, std::uint64_t> reference;
    std::uint64_t now(0);
    for (int step(0); step < 20000; ++step)
    {
        // Only 300 session IDs are drawn, so schedules often overwrite and cancels often hit
        // existing entries.
        const OcaSessionID session(static_cast<OcaSessionID>(2 + (random() % 300)));
        // Half the steps schedule, a quarter cancel, and a quarter advance time and drain what is
        // due.
        switch (random() % 4)
        {
        case 0:
        case 1:
        {
            const std::uint64_t due(now + (random() % 5000));
            queue.Schedule(session, due);
            reference[session] = due;
            break;
        }
        case 2:
            queue.Cancel(session);
            reference.erase(session);
            break;
        default:
        {
            now += random() % 200;
            // Keying by (deadline, session) makes iteration follow the order the queue must use,
            // tie break included.
            std::multimap<std::pair<std::uint64_t, OcaSessionID>, int> expectedOrder;
            for (auto it(reference.begin()); it != reference.end();)
            {
                if (it->second <= now)
                {
                    expectedOrder.emplace(std::make_pair(it->second, it->first), 0);
                    it = reference.erase(it);
                }
                else
                {
                    ++it;
                }
            }
            std::vector<OcaSessionID> expected;
            for (const auto& entry : expectedOrder)
            {
                expected.push_back(entry.first.second);
            }
            ASSERT_EQ(expected, TakeDue(queue, now)) << "step " << step;
            break;
        }
        }
        // Sizes must match after every step, so a reschedule never leaves a second entry for a
        // session.
        ASSERT_EQ(reference.size(), queue.Size());
    }
}

TEST(Ocp1PassClock, CountsOnAcrossTheWrapOfTheTickAndTakesATickThatWentBackForAWrap)
{
    Ocp1PassClock clock;
    // Starts just below the 32-bit wrap, and the first Advance yields a nonzero base.
    const std::uint64_t start(clock.Advance(0xFFFFFF00u));
    EXPECT_LT(0u, start);
    // Going from 0xFFFFFF00 across the wrap to 0x100 is 0x200 ms.
    EXPECT_EQ(start + 0x200u, clock.Advance(0x100u));
    EXPECT_EQ(start + 0x200u, clock.Now());
    // Back by one: as if 2^32 - 1 ms had passed, so that every deadline is
    // due once rather than never.
    EXPECT_EQ(start + 0x200u + 0xFFFFFFFFu, clock.Advance(0xFFu));
}

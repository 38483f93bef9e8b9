/*
 * Checks OcfSelectableSet, a list of IOcfSelectable objects that Select waits on for reading,
 * writing and exceptions. Add refuses an object with a negative descriptor and keeps duplicates
 * out by object rather than by descriptor number, so order, twins and changed descriptors are each
 * checked. Select is driven with loopback UDP sockets: after a wait, each set holds only the
 * objects found ready, and the return value counts ready entries across all sets. Objects that
 * report pending data stay in the read set without being counted, and a timeout or a failed wait
 * empties every set.
 */
#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Socket.h"
#include "support/FakeSelectable.h"

namespace
{
// A UDP socket on loopback with a system-chosen port.
std::unique_ptr<LinuxOcp1Socket> MakeUdpSocket()
{
    // Binding to port 0 lets the system pick the port; senders reach the socket through GetPort.
    std::unique_ptr<LinuxOcp1Socket> socket(std::make_unique<LinuxOcp1Socket>());
    EXPECT_TRUE(socket->SetTransportProtocolType(PROTOCOL_UDP));
    EXPECT_TRUE(socket->Open());
    EXPECT_TRUE(socket->Bind(0));
    return socket;
}

void SendDatagramTo(LinuxOcp1Socket& target)
{
    // A fresh sender is made for each call and destroyed on return; one byte is enough to make the
    // target readable.
    std::unique_ptr<LinuxOcp1Socket> sender = MakeUdpSocket();
    const char data[] = "x";
    // SendTo must report the one byte sent; an ASSERT in a void helper ends only this helper, not
    // the calling test.
    ASSERT_EQ(1, sender->SendTo(data, 1, "127.0.0.1", target.GetPort()));
}
}

TEST(OcfSelectableSet, AddRemoveKeepOrderWithoutDuplicates)
{
    // Descriptors 3, 4 and 5 are never waited on here, so they need not be open.
    FakeSelectable a(3), b(4), c(5);
    OcfSelectableSet set;
    EXPECT_TRUE(set.Add(a));
    // Adding the same object again still returns true, but the count stays at 1.
    EXPECT_TRUE(set.Add(a));
    EXPECT_EQ(1, set.GetCount());
    EXPECT_TRUE(set.Add(b));
    EXPECT_TRUE(set.Add(c));
    EXPECT_TRUE(set.Contains(b));

    EXPECT_TRUE(set.Remove(b));
    EXPECT_FALSE(set.Remove(b));
    EXPECT_FALSE(set.Contains(b));
    // Remove keeps the order of what remains, so once b goes, c moves to index 1 and the list is
    // {a, c}.
    EXPECT_EQ((std::vector<IOcfSelectable*>{&a, &c}), Members(set));
    // Index 2 and index GetCount() are both past the end and give null.
    EXPECT_EQ(nullptr, set.GetSelectable(2));
    EXPECT_EQ(nullptr, set.GetSelectable(set.GetCount()));

    set.Clear();
    EXPECT_EQ(0, set.GetCount());
    EXPECT_EQ(nullptr, set.GetSelectable(0));
}

TEST(OcfSelectableSet, GrowsBeyond1024ObjectsWithoutDuplicates)
{
    std::vector<std::unique_ptr<FakeSelectable>> objects;
    OcfSelectableSet set;
    // The loop adds three times OCA_SELECTABLE_SET_SIZE objects with descriptors 0 upward, so the
    // set must hold more than OCA_SELECTABLE_SET_SIZE entries while each Add still checks for
    // duplicates.
    for (INT32 i = 0; i < 3 * OCA_SELECTABLE_SET_SIZE; i++)
    {
        objects.emplace_back(std::make_unique<FakeSelectable>(i));
        ASSERT_TRUE(set.Add(*objects.back()));
    }
    EXPECT_EQ(3 * OCA_SELECTABLE_SET_SIZE, set.GetCount());
    // Already there: still true, and nothing added.
    EXPECT_TRUE(set.Add(*objects.front()));
    EXPECT_TRUE(set.Add(*objects.back()));
    EXPECT_EQ(3 * OCA_SELECTABLE_SET_SIZE, set.GetCount());
    // Two objects may report the same descriptor; both are kept, once.
    FakeSelectable twin(7);
    EXPECT_TRUE(set.Add(twin));
    EXPECT_TRUE(set.Add(twin));
    EXPECT_EQ(3 * OCA_SELECTABLE_SET_SIZE + 1, set.GetCount());
    EXPECT_TRUE(set.Contains(twin));
    EXPECT_TRUE(set.Contains(*objects[7]));
    // An object whose descriptor changed since is still found.
    objects[100]->m_descriptor = 90000;
    EXPECT_TRUE(set.Contains(*objects[100]));
    EXPECT_TRUE(set.Remove(*objects[100]));
    EXPECT_FALSE(set.Contains(*objects[100]));
    // Removal shifts later entries down: the object that was at index 101 is now at 100.
    EXPECT_EQ(objects[101].get(), set.GetSelectable(100));
}

TEST(OcfSelectableSet, RefusesAnObjectWithoutDescriptor)
{
    OcfSelectableSet set;
    // Descriptor -1 marks an object with nothing open; Add prints an error naming it to standard
    // output and adds nothing.
    FakeSelectable closed(-1);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(set.Add(closed));
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, ::testing::HasSubstr("Error:"));
    EXPECT_THAT(output, ::testing::HasSubstr("descriptor -1"));
    EXPECT_EQ(0, set.GetCount());
    // Zero and descriptors well above 1024 are all accepted; Clear after each one leaves the set
    // empty for the next.
    for (INT32 descriptor : {0, 1024, 5000})
    {
        FakeSelectable object(descriptor);
        EXPECT_TRUE(set.Add(object)) << descriptor;
        set.Clear();
    }
}

TEST(OcfSelectableSet, SelectWithoutSetsWaitsAndReturnsZero)
{
    // With all three sets null there is nothing to watch, and even a 50 ms wait returns 0.
    EXPECT_EQ(0, OcfSelectableSet::Select(nullptr, nullptr, nullptr, 50, true));
    // Nothing to wait for: a blocking wait returns at once.
    EXPECT_EQ(0, OcfSelectableSet::Select(nullptr, nullptr, nullptr, TIMEOUT_BLOCK, true));
    OcfSelectableSet empty;
    // One empty set passed in all three places also gives 0.
    EXPECT_EQ(0, OcfSelectableSet::Select(&empty, &empty, &empty, 0, false));
}

TEST(OcfSelectableSet, SelectKeepsOnlyTheReadableSocket)
{
    std::unique_ptr<LinuxOcp1Socket> idle = MakeUdpSocket();
    std::unique_ptr<LinuxOcp1Socket> busy = MakeUdpSocket();
    SendDatagramTo(*busy);

    OcfSelectableSet readSet;
    ASSERT_TRUE(readSet.Add(*idle));
    ASSERT_TRUE(readSet.Add(*busy));
    // Only busy has a datagram queued, so one object is counted and idle is dropped from the read
    // set.
    EXPECT_EQ(1, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 1000, true));
    EXPECT_EQ((std::vector<IOcfSelectable*>{busy.get()}), Members(readSet));
}

TEST(OcfSelectableSet, SelectCountsASocketReadyInBothSets)
{
    std::unique_ptr<LinuxOcp1Socket> socket = MakeUdpSocket();
    SendDatagramTo(*socket);

    OcfSelectableSet readSet, writeSet, exceptSet;
    ASSERT_TRUE(readSet.Add(*socket));
    ASSERT_TRUE(writeSet.Add(*socket));
    ASSERT_TRUE(exceptSet.Add(*socket));
    // A bound UDP socket is writable at once and readable once the datagram arrives, so it counts
    // once in each of those sets for a total of 2; nothing is exceptional, so the except set ends
    // empty.
    EXPECT_EQ(2, OcfSelectableSet::Select(&readSet, &writeSet, &exceptSet, 1000, true));
    EXPECT_EQ((std::vector<IOcfSelectable*>{socket.get()}), Members(readSet));
    EXPECT_EQ((std::vector<IOcfSelectable*>{socket.get()}), Members(writeSet));
    EXPECT_EQ(0, exceptSet.GetCount());
}

TEST(OcfSelectableSet, ObjectWithPendingDataStaysWithoutBeingCounted)
{
    std::unique_ptr<LinuxOcp1Socket> idle = MakeUdpSocket();
    std::unique_ptr<LinuxOcp1Socket> busy = MakeUdpSocket();
    SendDatagramTo(*busy);
    // pending shares idle's descriptor, which has no data, but the second constructor argument
    // makes it report data pending.
    FakeSelectable pending(idle->GetDescriptor(), true);

    OcfSelectableSet readSet;
    ASSERT_TRUE(readSet.Add(pending));
    ASSERT_TRUE(readSet.Add(*busy));
    // Only busy's readiness is counted, giving 1, yet pending stays in the set in its place before
    // busy.
    EXPECT_EQ(1, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 1000, false));
    EXPECT_EQ((std::vector<IOcfSelectable*>{&pending, busy.get()}), Members(readSet));
}

TEST(OcfSelectableSet, TimeoutEmptiesAllSets)
{
    std::unique_ptr<LinuxOcp1Socket> socket = MakeUdpSocket();
    OcfSelectableSet readSet, exceptSet;
    ASSERT_TRUE(readSet.Add(*socket));
    ASSERT_TRUE(exceptSet.Add(*socket));
    // A zero timeout with nothing readable returns 0 and empties both sets that were passed, the
    // except set included.
    EXPECT_EQ(0, OcfSelectableSet::Select(&readSet, nullptr, &exceptSet, 0, true));
    EXPECT_EQ(0, readSet.GetCount());
    EXPECT_EQ(0, exceptSet.GetCount());
}

TEST(OcfSelectableSet, FailedWaitIsLoggedAndEmptiesTheSets)
{
    // A descriptor that was just closed, behind the socket layer's back, is
    // refused by the wait (one the socket layer closed is left out of it).
    std::unique_ptr<LinuxOcp1Socket> socket = MakeUdpSocket();
    // dup gives a second number for the same socket; closing only that number below leaves the
    // socket itself open.
    FakeSelectable closed(::dup(socket->GetDescriptor()));
    ASSERT_LE(0, closed.m_descriptor);
    OcfSelectableSet readSet;
    ASSERT_TRUE(readSet.Add(closed));
    // Capturing opens a file of its own: start it before the descriptor is
    // freed so that it cannot take that number.
    ::testing::internal::CaptureStdout();
    ::close(closed.m_descriptor);
    // The wait fails on the closed number and returns SELECT_ERROR; the log line checked next
    // carries the system error code.
    EXPECT_EQ(SELECT_ERROR, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 0, true));
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, ::testing::HasSubstr("Select failed, errorcode=9"));
    EXPECT_EQ(0, readSet.GetCount());
}

TEST(OcfSelectableSet, WatchesDescriptorsAbove1024)
{
    std::unique_ptr<LinuxOcp1Socket> busy = MakeUdpSocket();
    SendDatagramTo(*busy);
    // The same socket under a high descriptor number.
    const int high = ::fcntl(busy->GetDescriptor(), F_DUPFD_CLOEXEC, 3000);
    // fcntl returns -1 when no descriptor at or above 3000 is free, so the test is skipped rather
    // than failed.
    if (high < 0)
    {
        GTEST_SKIP() << "the descriptor limit is below 3000";
    }
    FakeSelectable moved(high);
    std::unique_ptr<LinuxOcp1Socket> idle = MakeUdpSocket();
    OcfSelectableSet readSet;
    ASSERT_TRUE(readSet.Add(*idle));
    ASSERT_TRUE(readSet.Add(moved));
    // The high number refers to the busy socket, so its queued datagram makes moved readable while
    // idle stays unready.
    EXPECT_EQ(1, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 1000, false));
    EXPECT_EQ((std::vector<IOcfSelectable*>{&moved}), Members(readSet));
    ::close(high);
}

// A set waited on pass after pass keeps its descriptors registered; a
// socket closed and opened again under the same number in between is still
// watched, and one that left the set no longer wakes the wait.
TEST(OcfSelectableSet, RepeatedWaitsFollowClosedReopenedAndRemovedSockets)
{
    std::unique_ptr<LinuxOcp1Socket> socket = MakeUdpSocket();
    std::unique_ptr<LinuxOcp1Socket> other = MakeUdpSocket();
    OcfSelectableSet readSet;
    // Three waits on the same two sockets, each rebuilding the set with Clear and Add as a looping
    // caller does, and each timing out with 0.
    for (int pass = 0; pass < 3; pass++)
    {
        readSet.Clear();
        ASSERT_TRUE(readSet.Add(*socket));
        ASSERT_TRUE(readSet.Add(*other));
        EXPECT_EQ(0, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 0, false)) << pass;
    }
    const INT32 number = socket->GetDescriptor();
    ASSERT_TRUE(socket->Close());
    ASSERT_TRUE(socket->Open());
    ASSERT_TRUE(socket->Bind(0));
    // The system hands out the lowest free number, so the reopened socket gets the old one back;
    // that is what lets the test check that a reused number is still watched.
    ASSERT_EQ(number, socket->GetDescriptor());
    SendDatagramTo(*socket);
    readSet.Clear();
    ASSERT_TRUE(readSet.Add(*socket));
    ASSERT_TRUE(readSet.Add(*other));
    // Only the reopened socket has data, so it alone is counted and kept.
    EXPECT_EQ(1, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 1000, false));
    EXPECT_EQ((std::vector<IOcfSelectable*>{socket.get()}), Members(readSet));

    // Data waits on the socket, but it is no longer in the set.
    readSet.Clear();
    ASSERT_TRUE(readSet.Add(*other));
    // The datagram is still queued on socket, but with only other in the set, the 50 ms wait times
    // out and leaves the set empty.
    EXPECT_EQ(0, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 50, false));
    EXPECT_EQ(0, readSet.GetCount());
}

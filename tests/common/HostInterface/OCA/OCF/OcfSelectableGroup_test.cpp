#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableGroup.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "support/StreamPairEnd.h"

namespace
{
bool GroupReadable(OcfSelectableGroup& group, INT32 waitMs)
{
    OcfSelectableSet readSet;
    EXPECT_TRUE(readSet.Add(group));
    return OcfSelectableSet::Select(&readSet, nullptr, nullptr, waitMs, false) > 0;
}
} // namespace

TEST(OcfSelectableGroup, ReportsOnlyItsReadyMembersThroughOneDescriptor)
{
    OcfSelectableGroup group;
    StreamPairEnd idle, busy, gone;
    ASSERT_TRUE(group.Join(idle, false));
    ASSERT_TRUE(group.Join(busy, false));
    ASSERT_TRUE(group.Join(busy, false));
    ASSERT_TRUE(group.Join(gone, false));
    EXPECT_EQ(3u, group.GetCount());
    EXPECT_FALSE(GroupReadable(group, 0));

    busy.Feed();
    gone.Feed();
    group.Leave(gone);
    EXPECT_TRUE(GroupReadable(group, 1000));
    std::vector<IOcfSelectable*> readable, writable;
    group.Collect(readable, writable);
    EXPECT_EQ((std::vector<IOcfSelectable*>{&busy}), readable);
    EXPECT_TRUE(writable.empty());

    // Watched for writing too: an idle stream can take data.
    ASSERT_TRUE(group.Join(idle, true));
    group.Collect(readable, writable);
    EXPECT_EQ((std::vector<IOcfSelectable*>{&busy}), readable);
    EXPECT_EQ((std::vector<IOcfSelectable*>{&idle}), writable);
}

TEST(OcfSelectableGroup, RefusesAClosedObjectAndWatchesHighDescriptors)
{
    OcfSelectableGroup group;
    StreamPairEnd closed;
    closed.Close();
    EXPECT_FALSE(group.Join(closed, false));
    EXPECT_EQ(0u, group.GetCount());

    StreamPairEnd end;
    const int high(::fcntl(end.GetDescriptor(), F_DUPFD_CLOEXEC, 3000));
    if (high < 0)
    {
        GTEST_SKIP() << "the descriptor limit is below 3000";
    }
    class Moved : public IOcfSelectable
    {
    public:
        explicit Moved(int fd) : m_fd(fd) {}
        INT32 GetDescriptor() const override { return m_fd; }
        bool ReceiveDataPending() const override { return false; }
        int m_fd;
    } moved(high);
    ASSERT_TRUE(group.Join(moved, false));
    end.Feed();
    EXPECT_TRUE(GroupReadable(group, 1000));
    std::vector<IOcfSelectable*> readable, writable;
    group.Collect(readable, writable);
    EXPECT_EQ((std::vector<IOcfSelectable*>{&moved}), readable);
    group.Leave(moved);
    ::close(high);
}

namespace
{
// One pass as a network's owner makes it: the set watches the group and
// another object; what the wait found stays in the set, and the group's
// ready members are collected.
struct Pass
{
    INT32 result = 0;
    bool groupReady = false;
    bool otherReady = false;
    std::vector<IOcfSelectable*> readable;
};

Pass RunPass(OcfSelectableSet& readSet, OcfSelectableGroup* group, IOcfSelectable& other, INT32 waitMs)
{
    Pass pass;
    readSet.Clear();
    EXPECT_TRUE(readSet.Add(other));
    if (nullptr != group)
    {
        EXPECT_TRUE(readSet.Add(*group));
    }
    pass.result = OcfSelectableSet::Select(&readSet, nullptr, nullptr, waitMs, false);
    pass.otherReady = readSet.Contains(other);
    if ((nullptr != group) && readSet.Contains(*group))
    {
        pass.groupReady = true;
        std::vector<IOcfSelectable*> writable;
        group->Collect(pass.readable, writable);
    }
    return pass;
}
} // namespace

// A set waited on pass after pass waits in the group it watches: members and
// the set's other objects are still told apart, a member that leaves between
// the wait and the collection is neither reported nor taken for a stale
// registration, and neither a group that leaves the set nor one that goes
// keeps anything of the set's.
TEST(OcfSelectableGroup, ASetThatWaitsInItsGroupTellsMembersAndOtherObjectsApart)
{
    OcfSelectableSet readSet;
    StreamPairEnd other, first, second;
    std::unique_ptr<OcfSelectableGroup> group(std::make_unique<OcfSelectableGroup>());
    ASSERT_TRUE(group->Join(first, false));
    ASSERT_TRUE(group->Join(second, false));
    const std::uint64_t generation(group->GetGeneration());

    for (int round = 0; round < 3; round++)
    {
        SCOPED_TRACE(round);
        Pass pass(RunPass(readSet, group.get(), other, 0));
        EXPECT_EQ(0, pass.result);

        first.Feed();
        pass = RunPass(readSet, group.get(), other, 1000);
        EXPECT_EQ(1, pass.result);
        EXPECT_TRUE(pass.groupReady);
        EXPECT_FALSE(pass.otherReady);
        EXPECT_EQ((std::vector<IOcfSelectable*>{&first}), pass.readable);
        first.Drain();

        other.Feed();
        pass = RunPass(readSet, group.get(), other, 1000);
        EXPECT_EQ(1, pass.result);
        EXPECT_TRUE(pass.otherReady);
        EXPECT_FALSE(pass.groupReady);
        other.Drain();

        first.Feed();
        other.Feed();
        pass = RunPass(readSet, group.get(), other, 1000);
        EXPECT_EQ(2, pass.result);
        EXPECT_TRUE(pass.otherReady);
        EXPECT_EQ((std::vector<IOcfSelectable*>{&first}), pass.readable);
        first.Drain();
        other.Drain();
    }

    // Ready when the wait ends, gone before the collection.
    second.Feed();
    readSet.Clear();
    ASSERT_TRUE(readSet.Add(other));
    ASSERT_TRUE(readSet.Add(*group));
    ASSERT_EQ(1, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 1000, false));
    ASSERT_TRUE(readSet.Contains(*group));
    group->Leave(second);
    std::vector<IOcfSelectable*> readable, writable;
    group->Collect(readable, writable);
    EXPECT_TRUE(readable.empty());
    EXPECT_EQ(generation, group->GetGeneration());

    // The group out of the set: what is ready for the set no longer makes
    // the group's descriptor readable.
    other.Feed();
    Pass pass(RunPass(readSet, nullptr, other, 1000));
    EXPECT_TRUE(pass.otherReady);
    EXPECT_FALSE(GroupReadable(*group, 0));
    group->Collect(readable, writable);
    EXPECT_TRUE(readable.empty());
    other.Drain();

    // A group that goes while the set waits in it, and a new one.
    pass = RunPass(readSet, group.get(), other, 0);
    EXPECT_EQ(0, pass.result);
    group = std::make_unique<OcfSelectableGroup>();
    EXPECT_NE(generation, group->GetGeneration());
    ASSERT_TRUE(group->Join(second, false));
    pass = RunPass(readSet, group.get(), other, 1000);
    EXPECT_EQ((std::vector<IOcfSelectable*>{&second}), pass.readable);
    other.Feed();
    pass = RunPass(readSet, group.get(), other, 1000);
    EXPECT_TRUE(pass.otherReady);
}

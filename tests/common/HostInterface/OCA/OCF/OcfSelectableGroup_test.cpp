#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableGroup.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"

namespace
{
// One end of a connected stream pair, the other end kept for the test.
class PairEnd : public IOcfSelectable
{
public:
    PairEnd() { EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds)); }
    ~PairEnd() override
    {
        Close();
        ::close(m_fds[1]);
    }
    INT32 GetDescriptor() const override { return m_fds[0]; }
    bool ReceiveDataPending() const override { return false; }
    void Feed() { ASSERT_EQ(1, ::write(m_fds[1], "x", 1)); }
    void Close()
    {
        if (m_fds[0] >= 0)
        {
            ::close(m_fds[0]);
            m_fds[0] = -1;
        }
    }

private:
    int m_fds[2] = {-1, -1};
};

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
    PairEnd idle, busy, gone;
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
    PairEnd closed;
    closed.Close();
    EXPECT_FALSE(group.Join(closed, false));
    EXPECT_EQ(0u, group.GetCount());

    PairEnd end;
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

#ifndef TESTS_SUPPORT_STREAMPAIREND_H
#define TESTS_SUPPORT_STREAMPAIREND_H

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "common/HostInterface/OCA/OCF/IOcfSelectable.h"

// A selectable object on one end of a connected stream pair, the other end
// kept for the test to make it readable; both closed at the end of the scope.
class StreamPairEnd : public IOcfSelectable
{
public:
    StreamPairEnd() { EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds)); }
    ~StreamPairEnd() override
    {
        Close();
        ::close(m_fds[1]);
    }
    INT32 GetDescriptor() const override { return m_fds[0]; }
    bool ReceiveDataPending() const override { return false; }
    void Feed() { ASSERT_EQ(1, ::write(m_fds[1], "x", 1)); }
    void Drain()
    {
        char byte;
        ASSERT_EQ(1, ::read(m_fds[0], &byte, 1));
    }
    // Our end only: the object has no descriptor from now on.
    void Close()
    {
        if (m_fds[0] >= 0)
        {
            ::close(m_fds[0]);
            m_fds[0] = -1;
        }
    }

private:
    StreamPairEnd(const StreamPairEnd&) = delete;
    StreamPairEnd& operator=(const StreamPairEnd&) = delete;

    int m_fds[2] = {-1, -1};
};

#endif // TESTS_SUPPORT_STREAMPAIREND_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/OCA/OCF/OcaDeviceLogLimit.h"
#include "support/RecordingLogSink.h"
#include "support/ScopedHostInterface.h"

namespace
{
void LineA(unsigned number)
{
    OCA_LOG_WARNING_FROM_DEVICE("line A %u", number);
}

void LineB(unsigned number)
{
    OCA_LOG_ERROR_FROM_DEVICE("line B %u", number);
}
} // namespace

TEST(OcaDeviceLogLimitTest, LinesADeviceCausesAreLimitedPerDeviceAndKindAndLocalOnesAreNot)
{
    ScopedHostInterface host;
    OcaDeviceLogLimit limit;
    const std::string none;
    const std::string first("127.0.0.2");
    const std::string second("127.0.0.3");

    // Outside the handling of a device's message every line is written.
    LineA(1);
    LineA(2);
    {
        const OcaDeviceLogLimit::Scope session(limit, 2, none);
        LineA(3);
        LineA(4);
        // Another kind of line is limited on its own.
        LineB(5);
        {
            const OcaDeviceLogLimit::Scope another(limit, 3, none);
            LineA(6);
        }
        LineA(7);
    }
    {
        // Datagrams are told apart by their sender.
        const OcaDeviceLogLimit::Scope datagram(limit, OCA_INVALID_SESSIONID, first);
        LineA(8);
        LineA(9);
    }
    {
        const OcaDeviceLogLimit::Scope datagram(limit, OCA_INVALID_SESSIONID, second);
        LineA(10);
    }
    {
        const OcaDeviceLogLimit::Scope datagram(limit, OCA_INVALID_SESSIONID, first);
        LineA(11);
    }
    {
        // A session names its device whatever else is known.
        const OcaDeviceLogLimit::Scope session(limit, 2, first);
        LineA(12);
    }
    LineA(13);
    {
        // A handler of its own starts afresh.
        OcaDeviceLogLimit other;
        const OcaDeviceLogLimit::Scope session(other, 2, none);
        LineA(14);
    }

    std::vector<std::string> messages;
    for (const RecordingLogSink::Line& line : host.Sink().Lines())
    {
        messages.push_back(RecordingLogSink::MessageOf(line.text));
    }
    const std::vector<std::string> expected{"line A 1", "line A 2", "line A 3", "line B 5", "line A 6",
                                            "line A 8", "line A 10", "line A 13", "line A 14"};
    EXPECT_EQ(expected, messages);
}

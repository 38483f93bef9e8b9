/*
 * Tests the Linux logger through recording sinks. A line is a local time stamp with milliseconds,
 * the level header, the file and its line number in parentheses, then the formatted text, cut to
 * 1023 characters. The tests cover level filtering, the time stamp under a fake wall clock,
 * fan-out to several sinks in order, removing sinks, and that nothing goes to standard output when
 * there is no sink.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfLogger.h"
#include "support/FakeClockSource.h"
#include "support/RecordingLogSink.h"

namespace
{
class LinuxOcfLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test in this fixture logs into m_sink.
        m_logger.AddLogger(m_sink);
    }

    void LogAllLevels()
    {
        // One call per level, each with a one-letter text, so Messages shows which levels passed
        // the filter.
        m_logger.LogMessage(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, "f.cpp", 1, "%s", "e");
        m_logger.LogMessage(OCA_LOG_LVL_WARNING, OCA_WARNING_MESSAGE_HEADER, "f.cpp", 2, "%s", "w");
        m_logger.LogMessage(OCA_LOG_LVL_INFO, OCA_INFO_MESSAGE_HEADER, "f.cpp", 3, "%s", "i");
        m_logger.LogMessage(OCA_LOG_LVL_TRACE, OCA_TRACE_MESSAGE_HEADER, "f.cpp", 4, "%s", "t");
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const std::string& line : m_sink.Texts())
        {
            // MessageOf strips the stamp, header and location, leaving only the text.
            messages.push_back(RecordingLogSink::MessageOf(line));
        }
        return messages;
    }

    LinuxOcfLogger m_logger;
    RecordingLogSink m_sink;
};
}

TEST_F(LinuxOcfLoggerTest, LineHasTimeStampPrefixFileLineAndText)
{
    m_logger.LogMessage(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, "src/Thing.cpp", 42, "value %d", 17);
    ASSERT_EQ(1u, m_sink.Count());
    const RecordingLogSink::Line line = m_sink.Lines()[0];
    EXPECT_EQ(OCA_LOG_LVL_ERROR, line.level);
    // The month is limited to 01 to 12, the milliseconds have three digits, and "Error:" is
    // directly followed by the file.
    const std::regex form(
        "^\\d{4}-(0[1-9]|1[0-2])-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3} Error:src/Thing\\.cpp\\(42\\) value 17$");
    EXPECT_TRUE(std::regex_match(line.text, form)) << line.text;
}

TEST_F(LinuxOcfLoggerTest, LevelFiltersDetail)
{
    LogAllLevels();  // default level 10: errors only
    EXPECT_EQ((std::vector<std::string>{"e"}), Messages());

    m_sink.Clear();
    m_logger.SetLogLevel(OCA_LOG_LVL_INFO);
    LogAllLevels();
    // At INFO level error, warning and info pass; trace does not.
    EXPECT_EQ((std::vector<std::string>{"e", "w", "i"}), Messages());

    m_sink.Clear();
    m_logger.SetLogLevel(OCA_LOG_LVL_NONE);
    // NONE lets nothing through, not even errors.
    LogAllLevels();
    EXPECT_EQ(0u, m_sink.Count());
}

TEST_F(LinuxOcfLoggerTest, LongMessageIsCutTo1023Characters)
{
    const std::string text(1500, 'x');
    m_logger.LogMessage(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, "f.cpp", 9, "%s", text.c_str());
    ASSERT_EQ(1u, m_sink.Count());
    // 1500 characters go in, 1023 come out.
    EXPECT_EQ(std::string(1023, 'x'), RecordingLogSink::MessageOf(m_sink.Texts()[0]));
}

TEST_F(LinuxOcfLoggerTest, TimeStampComesFromTheWallClock)
{
    struct Case
    {
        UINT64 seconds;  // mid-month noon UTC: the same calendar day in every time zone
        UINT32 nanoSeconds;
        const char* expectedPrefix;
    };
    const Case cases[] = {
        {1705320000u, 7000000u, "2024-01-15T"},    // 2024-01-15 12:00 UTC
        {1734264000u, 999999999u, "2024-12-15T"},  // 2024-12-15 12:00 UTC
    };
    FakeClockSource clock;
    for (const Case& c : cases)
    {
        m_sink.Clear();
        // The logger takes its wall-clock time from this fake clock.
        clock.SetRealTime(c.seconds, c.nanoSeconds);
        m_logger.LogMessage(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, "f.cpp", 1, "%s", "m");
        const std::string line = m_sink.Texts().at(0);
        EXPECT_EQ(0u, line.find(c.expectedPrefix)) << line;
        const std::string milliseconds = line.substr(line.find('.') + 1, 3);
        // 7000000 ns is 7 ms, printed as "007"; 999999999 ns gives "999", cut rather than rounded
        // up to the next second.
        EXPECT_EQ((c.nanoSeconds == 7000000u) ? "007" : "999", milliseconds) << line;
    }
}

TEST_F(LinuxOcfLoggerTest, SinksGetLinesInOrderAndRemovalOfUnknownSinkIsHarmless)
{
    RecordingLogSink second;
    RecordingLogSink never;
    m_logger.AddLogger(second);
    // Removing a sink that was never added still returns true.
    EXPECT_TRUE(m_logger.RemoveLogger(never));
    m_logger.LogMessage(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, "f.cpp", 1, "%s", "one");
    m_logger.LogMessage(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, "f.cpp", 1, "%s", "two");
    // Both sinks received the same lines in the same order.
    EXPECT_EQ(m_sink.Texts(), second.Texts());
    EXPECT_EQ(2u, second.Count());

    EXPECT_TRUE(m_logger.RemoveLogger(second));
    m_logger.LogMessage(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, "f.cpp", 1, "%s", "three");
    // After removal the second sink gets nothing more, while m_sink gets the third line.
    EXPECT_EQ(2u, second.Count());
    EXPECT_EQ(3u, m_sink.Count());
}

TEST(LinuxOcfLoggerNoSinkTest, WritesNothingToStandardOutput)
{
    LinuxOcfLogger logger;
    ::testing::internal::CaptureStdout();
    logger.LogMessage(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, "f.cpp", 1, "%s", "nowhere");
    // With no sink the logger does not fall back to standard output.
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
}

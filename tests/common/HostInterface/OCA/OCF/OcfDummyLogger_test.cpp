/*
 * Checks the logger used while no host interface is set up, plus soft reset. The logger prints
 * "Level:file(line) text" to standard output, filters by log level and accepts no extra sinks.
 * SoftReset must reach SoftResetRecorder instead of the machine.
 */
#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCF/OcfDummyLogger.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "support/RecordingLogSink.h"
#include "support/SoftResetRecorder.h"

namespace
{
class OcfDummyLoggerTest : public ::testing::Test
{
protected:
    // The logger is a singleton shared by all tests. One test lowers its level, so TearDown puts
    // trace back before the next test runs.
    void TearDown() override
    {
        OcfDummyLogger::GetInstance().SetLogLevel(OCA_LOG_LVL_TRACE);
    }
};
}

TEST_F(OcfDummyLoggerTest, GetLoggerWithoutHostInterfaceIsTheFallback)
{
    EXPECT_EQ(&OcfHostInterface::GetLogger(), static_cast<IOcfLog*>(&OcfDummyLogger::GetInstance()));
}

TEST_F(OcfDummyLoggerTest, PrintsPrefixFileLineAndTextUpToTrace)
{
    ::testing::internal::CaptureStdout();
    OcfHostInterface::GetLogger().LogMessage(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, "a.cpp", 12,
                                             "value %d of %s", 7, "x");
    OcfHostInterface::GetLogger().LogMessage(OCA_LOG_LVL_TRACE, OCA_TRACE_MESSAGE_HEADER, "b.cpp", 3,
                                             "%s", "deep");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Error:a.cpp(12) value 7 of x\nTrace:b.cpp(3) deep\n");
}

TEST_F(OcfDummyLoggerTest, FormsPassLevelPrefixFileAndLine)
{
    ::testing::internal::CaptureStdout();
    // Taken one line above the first macro, so the three log lines are line, line + 1 and line +
    // 2.
    const int line = __LINE__ + 1;
    // A percent sign in the plain form is printed as written, not read as a format.
    OCA_LOG_WARNING("plain 100% text");
    OCA_LOG_INFO_PARAMS("n=%u", 5u);
    OCA_LOG_TRACE_PARAMS("no arguments");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string file = __FILE__;
    EXPECT_EQ(out, "Warning:" + file + "(" + std::to_string(line) + ") plain 100% text\n" +
                       "Info:" + file + "(" + std::to_string(line + 1) + ") n=5\n" +
                       "Trace:" + file + "(" + std::to_string(line + 2) + ") no arguments\n");
}

TEST_F(OcfDummyLoggerTest, LevelTenDropsWarningsAndSinksAreRefused)
{
    RecordingLogSink sink;
    IOcfLog& logger = OcfHostInterface::GetLogger();
    EXPECT_FALSE(logger.AddLogger(sink));
    // Only errors pass now, so the warning below must not appear.
    logger.SetLogLevel(OCA_LOG_LVL_ERROR);
    ::testing::internal::CaptureStdout();
    OCA_LOG_WARNING("dropped");
    OCA_LOG_ERROR("kept");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string::npos, out.find("dropped"));
    EXPECT_NE(std::string::npos, out.find(") kept\n"));
    EXPECT_EQ(0u, sink.Count());
    EXPECT_FALSE(logger.RemoveLogger(sink));
}

TEST(OcfHostInterfaceSoftResetTest, ReachesTheRecorderNeverTheMachine)
{
    SoftResetRecorder::Clear();
    OcfHostInterface::SoftReset();
    OcfHostInterface::SoftReset();
    // Each call counts once; no call is merged with another.
    EXPECT_EQ(2, SoftResetRecorder::Count());
}

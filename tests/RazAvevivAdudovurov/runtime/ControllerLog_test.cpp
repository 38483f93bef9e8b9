/*
 * Checks text logging. OneLogLine flattens inner line breaks, printToLogFile appends one prefixed
 * line per call to the controller log, and the framework logger writes to standard output and a
 * framework log. ScenarioDirectory sets up a working folder with or without the log folder and
 * reads the files back, so most tests begin by truncating the log with clearLogFile.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ControllerTestSupport.h"
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"

TEST(ControllerLogTest, OnlyInnerLineBreaksBecomeBlanks)
{
    // Each \r and each \n inside the text becomes one blank, so \r\n gives two blanks; a trailing
    // run of breaks is kept as it is.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a\nb", "a b"},
        {"a\r\nb\rc", "a  b c"},
        {"ends\n", "ends\n"},
        {"x\ny\r\n\n", "x y\r\n\n"},
        {"\n", "\n"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.out, OneLogLine(c.in)) << c.in;
    }
}

TEST(ControllerLogTest, ControllerLogStartsEmptyAndAppendsWholePrefixedLines)
{
    ScenarioDirectory directory(true);
    printToLogFile("before the truncation");
    clearLogFile();
    // Truncation leaves one newline, which is why every read-back starts with an empty line.
    EXPECT_EQ("\n", directory.ControllerLog());
    printToLogFile("+++ startOcaController +++");
    SetControllerName(OcaString("OcaController-1"));
    // The kept trailing newline plus the newline appended to every call leaves an empty line after
    // this entry.
    printToLogFile("Press q to quit\n");
    // Format specifiers are written literally, and the inner break is flattened.
    printToLogFile("%s %n injected\nline");
    // An empty controller name leaves only the blank as prefix, as on the first logged line.
    SetControllerName(OcaString());
    EXPECT_EQ("\n +++ startOcaController +++\nOcaController-1 Press q to quit\n\n"
              "OcaController-1 %s %n injected line\n",
              directory.ControllerLog());
}

TEST(ControllerLogTest, ConcurrentAppendsNeverInterleaveWithinALine)
{
    ScenarioDirectory directory(true);
    clearLogFile();
    const std::string a(300, 'a');
    const std::string b(300, 'b');
    std::thread first([&]() {
        for (int i(0); i < 200; ++i)
        {
            printToLogFile(a.c_str());
        }
    });
    for (int i(0); i < 200; ++i)
    {
        printToLogFile(b.c_str());
    }
    first.join();
    const std::vector<std::string> lines(SplitLines(directory.ControllerLog()));
    // 400 lines, plus the empty first line from clearLogFile and the empty piece after the final
    // newline.
    ASSERT_EQ(402u, lines.size());
    for (std::size_t i(1); i + 1 < lines.size(); ++i)
    {
        ASSERT_TRUE((" " + a == lines[i]) || (" " + b == lines[i])) << i;
    }
}

TEST(ControllerLogTest, WithoutTheLogFolderNothingIsWritten)
{
    ScenarioDirectory directory(false);
    clearLogFile();
    printToLogFile("line");
    QuentaControllerLogger().LogInternal(20, "warning");
    // Without a log folder, no controller log is created and the framework log reads empty.
    EXPECT_FALSE(directory.HasControllerLog());
    EXPECT_EQ("", directory.FrameworkLog());
}

TEST(ControllerLogTest, FrameworkLinesGoToStandardOutputAndTheFrameworkLog)
{
    ScenarioDirectory directory(true);
    QuentaControllerLogger logger;
    ::testing::internal::CaptureStdout();
    // Standard output separates level and text with a colon, the framework log with a blank; both
    // flatten the inner break.
    logger.LogInternal(20, "2026-12-14T20:00:00.000 Warning:file.cpp(12) remote\nname");
    logger.LogInternal(30, "info");
    EXPECT_EQ("20:2026-12-14T20:00:00.000 Warning:file.cpp(12) remote name\n30:info\n",
              ::testing::internal::GetCapturedStdout());
    EXPECT_EQ("20 2026-12-14T20:00:00.000 Warning:file.cpp(12) remote name\n30 info\n", directory.FrameworkLog());
}

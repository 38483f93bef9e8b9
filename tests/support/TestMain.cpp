#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>

#include "support/LoopbackResolver.h"
#include "support/SoftResetRecorder.h"
#include "support/TemporaryDirectory.h"

namespace
{
// Set for the processes a test program starts (death-test children, the
// two-process test's device): they make their temporary folders in the
// folder of the program that started them.
const char* const RUN_FOLDER_VARIABLE = "OCA_TEST_RUN_FOLDER";
}

int main(int argc, char** argv)
{
    // No test may ever restart the machine: the soft reset only records from
    // the first moment on (death-test children run through here as well).
    SoftResetRecorder::Install();
    // Nor reach beyond it: names resolve to loopback without the machine's
    // resolver, and what the tests open listens on loopback only.
    LoopbackResolver::Install();
    // A death-test child dies before it can remove its temporary folders, so
    // every folder of this run lies in one folder that is removed at the end.
    std::unique_ptr<TemporaryDirectory> runFolder;
    if (nullptr == std::getenv(RUN_FOLDER_VARIABLE))
    {
        runFolder = std::make_unique<TemporaryDirectory>();
        ::setenv(RUN_FOLDER_VARIABLE, runFolder->Path().c_str(), 1);
        ::setenv("TMPDIR", runFolder->Path().c_str(), 1);
    }
    else
    {
        // A process started by a test runs the one test it was started for,
        // whichever share of the program (CTest's shards) its parent ran.
        ::unsetenv("GTEST_TOTAL_SHARDS");
        ::unsetenv("GTEST_SHARD_INDEX");
    }
    ::testing::InitGoogleMock(&argc, argv);
    // Death tests fork; "threadsafe" re-executes the binary so that threads
    // started by the stack do not upset the child.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    return RUN_ALL_TESTS();
}

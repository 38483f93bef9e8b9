#include <gmock/gmock.h>

#include "support/SoftResetRecorder.h"

int main(int argc, char** argv)
{
    // No test may ever restart the machine: the soft reset only records from
    // the first moment on (death-test children run through here as well).
    SoftResetRecorder::Install();
    ::testing::InitGoogleMock(&argc, argv);
    // Death tests fork; "threadsafe" re-executes the binary so that threads
    // started by the stack do not upset the child.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    return RUN_ALL_TESTS();
}

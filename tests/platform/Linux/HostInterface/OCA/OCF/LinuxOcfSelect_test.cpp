#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfSelect.h"

// The set is exactly 128 bytes: a bit outside it would be a heap overflow,
// which the address sanitizer reports.
TEST(LinuxOcfSelect, SetHoldsDescriptorsBelow1024Only)
{
    void* set = CreateSelectableSet();
    AddToSelectableSet(set, 0);
    AddToSelectableSet(set, 65);
    AddToSelectableSet(set, 1023);
    ::testing::internal::CaptureStdout();
    AddToSelectableSet(set, 1024);
    AddToSelectableSet(set, -1);
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, ::testing::HasSubstr("Unable to watch descriptor 1024"));
    EXPECT_THAT(output, ::testing::HasSubstr("Unable to watch descriptor -1"));

    const std::uint64_t* words = static_cast<const std::uint64_t*>(set);
    EXPECT_EQ(std::uint64_t(1), words[0]);
    EXPECT_EQ(std::uint64_t(2), words[1]);
    EXPECT_EQ(std::uint64_t(1) << 63, words[15]);
    EXPECT_TRUE(SelectableSetContains(set, 65));
    EXPECT_FALSE(SelectableSetContains(set, 64));
    EXPECT_FALSE(SelectableSetContains(set, 1024));
    DestroySelectableSet(set);
}

TEST(LinuxOcfSelect, SelectWithoutSetsReportsNoEvents)
{
    unsigned int nrEvents = 99;
    EXPECT_EQ(0, SelectObjects(0, nullptr, nullptr, nullptr, 0, nrEvents));
    EXPECT_EQ(0u, nrEvents);
}

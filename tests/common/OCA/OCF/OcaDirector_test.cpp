/*
 * Tests how OcaDirector drives an OcaBuilder. RecordingBuilder logs each step the director calls,
 * with its arguments as text, and can fail any one step. Each test compares that log against the
 * full build or destroy order, or against a leading part of it. The director's three settings are
 * checked as they reach the steps that take them. A run is shown to stop at the first step that
 * fails. FirmwareOnlyBuilder shows that the base builder's steps succeed on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/OCA/OCF/OcaDirector.h"

namespace
{

// Records every step it is asked for, with its arguments, and fails the one
// step named in m_failAt.
class RecordingBuilder : public OcaBuilder
{
public:
    // Every step name, with its arguments rendered as text, in call order; tests compare the whole
    // vector against the expected orders.
    std::vector<std::string> m_calls;
    // Prefix of the step names to fail; empty means every step succeeds. "BuildSecurityManager"
    // fails that step whatever its argument.
    std::string m_failAt;

    bool BuildDeviceManager() override { return Step("BuildDeviceManager"); }
    bool BuildSecurityManager(OcaBoolean allow) override
    {
        // The flag is rendered so a test can see which value the director passed, e.g.
        // "BuildSecurityManager(true)".
        return Step(std::string("BuildSecurityManager(") + (allow ? "true" : "false") + ")");
    }
    bool BuildFirmwareManager() override { return Step("BuildFirmwareManager"); }
    bool BuildSubscriptionManager(OcaUint16 nrEvents, OcaUint16 nrDestinations) override
    {
        // Both counts go into the name, so a director made with 17 events records
        // "BuildSubscriptionManager(17,0)".
        return Step("BuildSubscriptionManager(" + std::to_string(nrEvents) + "," + std::to_string(nrDestinations) +
                    ")");
    }
    bool BuildPowerManager() override { return Step("BuildPowerManager"); }
    bool BuildNetworkManager() override { return Step("BuildNetworkManager"); }
    bool BuildMediaClockManager() override { return Step("BuildMediaClockManager"); }
    bool BuildLibraryManager(OcaBoolean canCreate) override
    {
        return Step(std::string("BuildLibraryManager(") + (canCreate ? "true" : "false") + ")");
    }
    bool BuildAudioProcessingManager() override { return Step("BuildAudioProcessingManager"); }
    bool BuildDeviceTimeManager() override { return Step("BuildDeviceTimeManager"); }
    bool BuildTaskManager() override { return Step("BuildTaskManager"); }
    bool BuildCodingManager() override { return Step("BuildCodingManager"); }
    bool BuildDiagnosticManager() override { return Step("BuildDiagnosticManager"); }
    bool BuildRootBlock() override { return Step("BuildRootBlock"); }

    bool DestroyRootBlock() override { return Step("DestroyRootBlock"); }
    bool DestroyDiagnosticManager() override { return Step("DestroyDiagnosticManager"); }
    bool DestroyCodingManager() override { return Step("DestroyCodingManager"); }
    bool DestroyTaskManager() override { return Step("DestroyTaskManager"); }
    bool DestroyDeviceTimeManager() override { return Step("DestroyDeviceTimeManager"); }
    bool DestroyAudioProcessingManager() override { return Step("DestroyAudioProcessingManager"); }
    bool DestroyLibraryManager() override { return Step("DestroyLibraryManager"); }
    bool DestroyMediaClockManager() override { return Step("DestroyMediaClockManager"); }
    bool DestroyNetworkManager() override { return Step("DestroyNetworkManager"); }
    bool DestroyPowerManager() override { return Step("DestroyPowerManager"); }
    bool DestroySubscriptionManager() override { return Step("DestroySubscriptionManager"); }
    bool DestroyFirmwareManager() override { return Step("DestroyFirmwareManager"); }
    bool DestroySecurityManager() override { return Step("DestroySecurityManager"); }
    bool DestroyDeviceManager() override { return Step("DestroyDeviceManager"); }

private:
    // The name is recorded first, so even the failing step appears in m_calls and the run's length
    // shows where it stopped.
    bool Step(const std::string& name)
    {
        m_calls.push_back(name);
        // compare over m_failAt.size() characters returns 0 on a prefix match, which fails the
        // step. With an empty m_failAt compare also returns 0, so the empty check is what keeps
        // every step succeeding.
        return name.compare(0, m_failAt.size(), m_failAt) != 0 || m_failAt.empty();
    }
};

// Only the two steps every application must bring.
class FirmwareOnlyBuilder : public OcaBuilder
{
public:
    // Counts calls to both firmware steps; the value is always above zero after the increment, so
    // both steps succeed.
    int m_firmwareCalls = 0;
    bool BuildFirmwareManager() override { return ++m_firmwareCalls > 0; }
    bool DestroyFirmwareManager() override { return ++m_firmwareCalls > 0; }
};

// Root block first, then the managers; a director made with 0, false, false renders its settings
// as "(0,0)" and "(false)".
const std::vector<std::string> gs_buildOrder = {
    "BuildRootBlock",           "BuildDeviceManager",          "BuildSecurityManager(false)",
    "BuildFirmwareManager",     "BuildSubscriptionManager(0,0)", "BuildPowerManager",
    "BuildNetworkManager",      "BuildMediaClockManager",      "BuildLibraryManager(false)",
    "BuildAudioProcessingManager", "BuildDeviceTimeManager",   "BuildTaskManager",
    "BuildCodingManager",       "BuildDiagnosticManager"};

// The managers come down in reverse build order, but the root block goes last, not first as a
// plain reversal of gs_buildOrder would put it.
const std::vector<std::string> gs_destroyOrder = {
    "DestroyDiagnosticManager", "DestroyCodingManager",        "DestroyTaskManager",
    "DestroyDeviceTimeManager", "DestroyAudioProcessingManager", "DestroyLibraryManager",
    "DestroyMediaClockManager", "DestroyNetworkManager",       "DestroyPowerManager",
    "DestroySubscriptionManager", "DestroyFirmwareManager",    "DestroySecurityManager",
    "DestroyDeviceManager",     "DestroyRootBlock"};

// The first count entries, with count clamped to the vector's size; for a failure at index i the
// expected calls are Prefix(order, i + 1).
std::vector<std::string> Prefix(const std::vector<std::string>& all, std::size_t count)
{
    return std::vector<std::string>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())));
}

} // namespace

TEST(OcaDirectorTest, ConstructsAllStepsInOrderWithTheSettings)
{
    RecordingBuilder builder;
    OcaDirector director(builder, 0, false, false);
    EXPECT_TRUE(director.ConstructObjects());
    EXPECT_EQ(builder.m_calls, gs_buildOrder);
}

TEST(OcaDirectorTest, PassesEventCountLibraryAndSecurityFlagsButNoDestinations)
{
    RecordingBuilder builder;
    // Both flags are true here, so this test does not tell which flag feeds which step; it checks
    // build positions 2, 4 and 8, and that the destination count stays 0.
    OcaDirector director(builder, 17, true, true);
    EXPECT_TRUE(director.ConstructObjects());
    ASSERT_EQ(builder.m_calls.size(), gs_buildOrder.size());
    EXPECT_EQ(builder.m_calls[2], "BuildSecurityManager(true)");
    EXPECT_EQ(builder.m_calls[4], "BuildSubscriptionManager(17,0)");
    EXPECT_EQ(builder.m_calls[8], "BuildLibraryManager(true)");
}

TEST(OcaDirectorTest, DestructsInReverseOrderEndingWithTheRootBlock)
{
    RecordingBuilder builder;
    OcaDirector director(builder, 0, false, false);
    // DestructObjects runs all fourteen destroy steps even though nothing was constructed first.
    EXPECT_TRUE(director.DestructObjects());
    EXPECT_EQ(builder.m_calls, gs_destroyOrder);
    EXPECT_EQ(builder.m_calls.back(), "DestroyRootBlock");
}

TEST(OcaDirectorTest, SecurityStepFailingStopsAfterExactlyThreeBuildSteps)
{
    RecordingBuilder builder;
    // A prefix, so it matches the recorded "BuildSecurityManager(false)", the third build step.
    builder.m_failAt = "BuildSecurityManager";
    OcaDirector director(builder, 0, false, false);
    EXPECT_FALSE(director.ConstructObjects());
    EXPECT_EQ(builder.m_calls,
              (std::vector<std::string>{"BuildRootBlock", "BuildDeviceManager", "BuildSecurityManager(false)"}));
}

TEST(OcaDirectorTest, AnyFailingStepEndsTheRunThere)
{
    // Failing at index i leaves exactly i + 1 calls ending with the failing one; at i = 0 only
    // "BuildRootBlock" is called.
    for (std::size_t i(0); i < gs_buildOrder.size(); ++i)
    {
        RecordingBuilder builder;
        builder.m_failAt = gs_buildOrder[i];
        OcaDirector director(builder, 0, false, false);
        EXPECT_FALSE(director.ConstructObjects()) << gs_buildOrder[i];
        EXPECT_EQ(builder.m_calls, Prefix(gs_buildOrder, i + 1)) << gs_buildOrder[i];
    }
    // The destroy run stops in the same way, e.g. failing "DestroyRootBlock" at index 13 still
    // records all fourteen.
    for (std::size_t i(0); i < gs_destroyOrder.size(); ++i)
    {
        RecordingBuilder builder;
        builder.m_failAt = gs_destroyOrder[i];
        OcaDirector director(builder, 0, false, false);
        EXPECT_FALSE(director.DestructObjects()) << gs_destroyOrder[i];
        EXPECT_EQ(builder.m_calls, Prefix(gs_destroyOrder, i + 1)) << gs_destroyOrder[i];
    }
}

TEST(OcaDirectorTest, BaseBuilderStepsSucceedWithoutDoingAnything)
{
    // Only the firmware steps are overridden; every other step uses the base builder's default,
    // which must succeed for both runs to pass.
    FirmwareOnlyBuilder builder;
    OcaDirector director(builder, 0, false, false);
    EXPECT_TRUE(director.ConstructObjects());
    EXPECT_TRUE(director.DestructObjects());
    // One firmware call from each run: construction and destruction call their firmware step once
    // each.
    EXPECT_EQ(builder.m_firmwareCalls, 2);
}

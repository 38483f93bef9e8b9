/*
 * Checks the callback registry. Each host callback setter stores its function in an atomic slot,
 * the output meters keep a map from channel to callback for each meter kind, and the log forwarder
 * calls the host logger. CallbackRecorder registers recording functions through every setter, and
 * OCA_CONTROLLER_CALLBACKS expands a macro once per setter, slot and type, so each check walks the
 * full list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "ControllerTestSupport.h"
#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"

TEST(CallbackRegistryTest, EverySetterFillsItsOwnSlotAndANullPointerEmptiesIt)
{
    CallbackRecorder::Register();
    std::size_t filled(0);
// Expanded once per callback: checks that the slot holds a function and counts it, so the total
// must match the number of setters in the list.
#define EXPECT_SLOT_FILLED(setter, slot, type)                                                                     \
    EXPECT_NE(nullptr, slot.load()) << #setter;                                                                    \
    ++filled;
    OCA_CONTROLLER_CALLBACKS(EXPECT_SLOT_FILLED)
#undef EXPECT_SLOT_FILLED
    EXPECT_EQ(88u, filled);

    // Each slot holds the recorder of its own setter.
    CallbackRecorder::Clear();
    // Calling through the slots records the setter's name and its arguments as text: true becomes
    // 1, and -12.5f stays -12.5.
    clipChangedPtr.load()("EP-1", true);
    positiveVoltChangedPtr.load()("EP-1", 47.5);
    gwyLvlCBPtr.load()("GW-1", 3, -12.5f);
    znGrpChangedPtr.load()(1, "Zone", "Group", "Ctrl");
    const std::vector<CallbackRecorder::Call> calls(CallbackRecorder::Calls());
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ("setClipCB", calls[0].name);
    EXPECT_EQ((std::vector<std::string>{"EP-1", "1"}), calls[0].arguments);
    EXPECT_EQ("setPositiveVoltageCB", calls[1].name);
    EXPECT_EQ("setGwyLvlCB", calls[2].name);
    EXPECT_EQ((std::vector<std::string>{"GW-1", "3", "-12.5"}), calls[2].arguments);
    EXPECT_EQ((std::vector<std::string>{"1", "Zone", "Group", "Ctrl"}), calls[3].arguments);

    CallbackRecorder::Unregister();
// After Unregister every slot holds null again.
#define EXPECT_SLOT_EMPTY(setter, slot, type) EXPECT_EQ(nullptr, slot.load()) << #setter;
    OCA_CONTROLLER_CALLBACKS(EXPECT_SLOT_EMPTY)
#undef EXPECT_SLOT_EMPTY
}

namespace
{
void First(const char*, float) {}
void Second(const char*, float) {}
} // namespace

TEST(CallbackRegistryTest, OutputMetersHaveOneEntryPerChannelAndEachMapIsItsOwn)
{
    // A second set on channel 2 replaces the first. Each meter kind has its own map, so LevelPeak
    // on channel 1 and Limiter on channel 0 never show under Level.
    setOutputLevelCB(&First, 2);
    setOutputLevelCB(&Second, 2);
    setOutputLevelPeakCB(&First, 1);
    setOutputLimiterCB(&First, 0);
    EXPECT_EQ(&Second, FindOutputCallback(OutputMeter::Level, 2));
    EXPECT_EQ(nullptr, FindOutputCallback(OutputMeter::Level, 1));
    EXPECT_EQ(&First, FindOutputCallback(OutputMeter::LevelPeak, 1));
    EXPECT_EQ(nullptr, FindOutputCallback(OutputMeter::LevelPeak, 2));
    // Limiter was set on channel 0 only, so a lookup on channel 1 finds nothing.
    EXPECT_EQ(nullptr, FindOutputCallback(OutputMeter::Limiter, 1));
    // A null callback removes that channel's entry.
    setOutputLevelCB(nullptr, 2);
    setOutputLevelPeakCB(nullptr, 1);
    setOutputLimiterCB(nullptr, 0);
    EXPECT_EQ(nullptr, FindOutputCallback(OutputMeter::Level, 2));
}

TEST(CallbackRegistryTest, TheLogCallbackGetsTextAndLevelUnchangedOrNothing)
{
    // With no logger set, the call returns without effect; Clear then drops anything recorded
    // during Register.
    sendToJdkLog("dropped", 3);
    CallbackRecorder::Register();
    CallbackRecorder::Clear();
    sendToJdkLog("line\nwith break", 2);
    const std::vector<CallbackRecorder::Call> calls(CallbackRecorder::Calls());
    CallbackRecorder::Unregister();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("setLogger", calls[0].name);
    // Unlike the log file, the host logger gets the line break unchanged and the level as given,
    // on the calling thread.
    EXPECT_EQ((std::vector<std::string>{"line\nwith break", "2"}), calls[0].arguments);
    EXPECT_EQ(std::this_thread::get_id(), calls[0].thread);
}

/*
 * Tests the base worker behaviour: a plain OcaWorker refuses enabled and port changes, while a
 * subclass whose port hooks return OK can add, rename and delete ports. Latency, label, port name
 * and owner changes each send a property-changed event only when the value really changes. A
 * read-only lock keeps other sessions from setters but not from getters. The fixture owns one
 * worker with input ports 1, 2 and 4 and records its events, and TearDown frees the root block and
 * device manager singletons that the owner test uses.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"

namespace
{
const OcaSessionID gs_session2(2);
const OcaSessionID gs_session3(3);

// Index 3 is left free among the inputs, so AddPort fills that gap before any higher index.
OcaList<OcaPort> PortsOf(OcaONo owner)
{
    OcaList<OcaPort> ports;
    ports.Add(OcaPort(owner, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("In1")));
    ports.Add(OcaPort(owner, OcaPortID(OCAPORTMODE_INPUT, 2), OcaString("In2")));
    ports.Add(OcaPort(owner, OcaPortID(OCAPORTMODE_INPUT, 4), OcaString("In4")));
    return ports;
}

class OcaWorkerTest : public ::testing::Test
{
protected:
    OcaWorkerTest() : m_host(), m_worker(0x1000, true, OcaString("W"), PortsOf(0x1000)), m_runner(), m_events()
    {
        // Subscribing to event 1.1 records the worker's property-changed events; the emitter field
        // in them shows 0x1000 as 00 00 10 00.
        EXPECT_TRUE(m_worker.AddEventSubscription(OcaEventID(1, 1), m_events));
    }

    void TearDown() override
    {
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    ScopedHostInterface m_host;
    OcaWorker m_worker;
    CommandRunner m_runner;
    RecordingEventDelegate m_events;
};

TEST_F(OcaWorkerTest, PlainWorkerRefusesEnabledAndPortChanges)
{
    // SetEnabled is refused, and the value stays at its default, true.
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_worker.SetEnabled(false));
    OcaBoolean enabled(false);
    EXPECT_EQ(OCASTATUS_OK, m_worker.GetEnabled(enabled));
    EXPECT_TRUE(enabled);
    OcaPortID id;
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_worker.AddPort(OcaString("X"), OCAPORTMODE_OUTPUT, id));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_worker.DeletePort(OcaPortID(OCAPORTMODE_INPUT, 1)));
    EXPECT_EQ(0u, m_events.Count());
}

TEST_F(OcaWorkerTest, LatencyEventOnlyOnRealChange)
{
    // 0.0 equals the current latency, so nothing is sent; 0.5 sends one event and then reads back.
    EXPECT_EQ(OCASTATUS_OK, m_worker.SetLatency(0.0f));
    EXPECT_EQ(0u, m_events.Count());
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_worker, gs_session2, 2, OcaWorker::SET_LATENCY, std::make_tuple(0.5f)));
    ASSERT_EQ(1u, m_events.Count());
    // Emitter 4096, event 1.1, property 2.5, 0.5 as float, current changed.
    EXPECT_EQ("00 00 10 00 00 01 00 01 00 02 00 05 3F 00 00 00 01", m_events.Hex(0));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_worker, gs_session2, 2, OcaWorker::GET_LATENCY));
    EXPECT_EQ("3F 00 00 00", m_runner.OutputHex());
}

TEST_F(OcaWorkerTest, LabelEventOnlyOnRealChange)
{
    // The label starts empty, so setting an empty string sends nothing, while Lb sends one event
    // and a repeat of Lb sends none.
    EXPECT_EQ(OCASTATUS_OK, m_worker.SetLabel(OcaString()));
    EXPECT_EQ(0u, m_events.Count());
    EXPECT_EQ(OCASTATUS_OK, m_worker.SetLabel(OcaString("Lb")));
    ASSERT_EQ(1u, m_events.Count());
    EXPECT_EQ("00 00 10 00 00 01 00 01 00 02 00 03 00 02 4C 62 01", m_events.Hex(0));
    EXPECT_EQ(OCASTATUS_OK, m_worker.SetLabel(OcaString("Lb")));
    EXPECT_EQ(1u, m_events.Count());
}

// AddPort picks the lowest free index for each mode: input 3 fills the gap, and outputs start at
// 1. Each add sends an item-added event with the full list, which holds five ports after both
// adds. An unknown port ID is out of range for delete and for both name calls, and renaming to the
// same name sends nothing.
TEST_F(OcaWorkerTest, PortsAndTheirErrors)
{
    // A worker whose port hooks accept everything.
    class PortWorker : public OcaWorker
    {
    public:
        PortWorker() : OcaWorker(0x1001, true, OcaString("P"), PortsOf(0x1001)) {}

    protected:
        OcaStatus AddPortValue(const OcaPortID&) override { return OCASTATUS_OK; }
        OcaStatus DeletePortValue(const OcaPortID&) override { return OCASTATUS_OK; }
    } worker;
    RecordingEventDelegate events;
    ASSERT_TRUE(worker.AddEventSubscription(OcaEventID(1, 1), events));

    OcaPortID id;
    EXPECT_EQ(OCASTATUS_OK, worker.AddPort(OcaString("In3"), OCAPORTMODE_INPUT, id));
    EXPECT_EQ(OcaPortID(OCAPORTMODE_INPUT, 3), id);
    EXPECT_EQ(OCASTATUS_OK, worker.AddPort(OcaString("Out"), OCAPORTMODE_OUTPUT, id));
    EXPECT_EQ(OcaPortID(OCAPORTMODE_OUTPUT, 1), id);
    ASSERT_EQ(2u, events.Count());
    const OcaPropertyChangedEventData<OcaList<OcaPort>>* pEvent(
        dynamic_cast<const OcaPropertyChangedEventData<OcaList<OcaPort>>*>(&events.Event(1)));
    ASSERT_NE(nullptr, pEvent);
    EXPECT_EQ(OCAPROPERTYCHANGETYPE_ITEM_ADDED, pEvent->GetChangeType());
    EXPECT_EQ(5, pEvent->GetPropertyValue().GetCount());

    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, worker.DeletePort(OcaPortID(OCAPORTMODE_OUTPUT, 9)));
    OcaString name;
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, worker.GetPortName(OcaPortID(OCAPORTMODE_OUTPUT, 9), name));
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, worker.SetPortName(OcaPortID(OCAPORTMODE_OUTPUT, 9), name));
    EXPECT_EQ(OCASTATUS_OK, worker.SetPortName(OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("In1")));
    EXPECT_EQ(2u, events.Count());
    EXPECT_EQ(OCASTATUS_OK, worker.SetPortName(OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("Left")));
    EXPECT_EQ(OCASTATUS_OK, worker.GetPortName(OcaPortID(OCAPORTMODE_INPUT, 1), name));
    EXPECT_EQ("Left", name.GetString());
    EXPECT_EQ(OCASTATUS_OK, worker.DeletePort(OcaPortID(OCAPORTMODE_INPUT, 2)));
    // The rename to Left and the deletion of input 2 add one event each, four in all.
    ASSERT_EQ(4u, events.Count());
    EXPECT_EQ(nullptr, worker.GetPort(OcaPortID(OCAPORTMODE_INPUT, 2)));
    // events is declared after worker and is destroyed first, so unsubscribing keeps the worker
    // from holding the delegate past that point.
    worker.RemoveEventSubscription(OcaEventID(1, 1));
}

TEST_F(OcaWorkerTest, ReadonlyLockRefusesSettersOnly)
{
    // Session 2 holds a read-only lock, so session 3 can still read but cannot set, while session
    // 2 itself can still set.
    ASSERT_EQ(OCASTATUS_OK, m_worker.LockReadonly(gs_session2));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_worker, gs_session3, 2, OcaWorker::GET_LABEL));
    EXPECT_EQ(OCASTATUS_LOCKED, m_runner.Run(m_worker, gs_session3, 2, OcaWorker::SET_LABEL,
                                             std::make_tuple(OcaString("x"))));
    EXPECT_EQ(OCASTATUS_LOCKED, m_runner.Run(m_worker, gs_session3, 2, OcaWorker::SET_LATENCY, std::make_tuple(1.0f)));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_worker, gs_session2, 2, OcaWorker::SET_LATENCY, std::make_tuple(1.0f)));
    // 14 and 0 lie outside the worker's method indices.
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_worker, gs_session2, 2, 14));
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_worker, gs_session2, 2, 0));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_worker, gs_session2, 1, OcaRoot::GET_CLASS_IDENTIFICATION));
    EXPECT_EQ("00 02 00 01 00 01 00 02", m_runner.OutputHex());
}

// Joining the root sends one owner event with 100, and setting the same owner again sends nothing.
// Leaving sends one event, and joining another block sends one with 0x2000. Once the worker
// belongs to no block, GetPath gives DEVICE_ERROR.
TEST_F(OcaWorkerTest, OwnerEventOnlyWhenTheOwnerChanges)
{
    OcaBlock& root(OcaBlock::GetRootBlock());
    OcaBlock other(0x2000, true, OcaString("Other"), OcaList<OcaPort>(), 0x3000);
    ASSERT_TRUE(root.AddObject(other));
    ASSERT_TRUE(root.AddObject(m_worker));
    ASSERT_EQ(1u, m_events.Count());
    EXPECT_EQ("00 00 10 00 00 01 00 01 00 02 00 04 00 00 00 64 01", m_events.Hex(0));
    m_worker.SetOwnerObject(&root);
    EXPECT_EQ(1u, m_events.Count());

    OcaNamePath names;
    OcaONoPath numbers;
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_worker, gs_session2, 2, OcaWorker::GET_PATH));
    // ["RootBlock", "W"], [100, 4096]
    EXPECT_EQ("00 02 00 09 52 6F 6F 74 42 6C 6F 63 6B 00 01 57 00 02 00 00 00 64 00 00 10 00",
              m_runner.OutputHex());

    // Leaving the root is an owner change too, so the count goes from 1 to 2.
    root.RemoveObject(m_worker.GetObjectNumber());
    ASSERT_EQ(2u, m_events.Count());
    ASSERT_TRUE(other.AddObject(m_worker));
    ASSERT_EQ(3u, m_events.Count());
    EXPECT_EQ("00 00 10 00 00 01 00 01 00 02 00 04 00 00 20 00 01", m_events.Hex(2));
    EXPECT_EQ(OCASTATUS_OK, m_worker.GetPath(names, numbers));
    ASSERT_EQ(3, numbers.GetCount());
    // The path now runs root, other, worker, so the middle number is other's 0x2000.
    EXPECT_EQ(0x2000u, numbers.GetItem(1));
    other.RemoveObject(m_worker.GetObjectNumber());
    root.RemoveObject(other.GetObjectNumber());
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_worker.GetPath(names, numbers));
}

TEST(OcaWorkerDeathTest, ObjectNumberAndDuplicatePortsAreProgrammingErrors)
{
    ScopedHostInterface host;
    // 4095 is neither the root's number nor at least the minimum device number, so construction
    // asserts.
    EXPECT_DEATH(OcaWorker(4095, true, OcaString("W"), OcaList<OcaPort>()),
                 "\\(objectNumber == OCA_ROOT_BLOCK_ONO\\) \\|\\| \\(objectNumber >= OCA_MINIMUM_DEVICE_OBJECT_ONO\\)");
    OcaList<OcaPort> ports(PortsOf(4096));
    ports.Add(OcaPort(4096, OcaPortID(OCAPORTMODE_INPUT, 2), OcaString("Twice")));
    // Input 2 appears twice in the list, which asserts during construction.
    EXPECT_DEATH(OcaWorker(4096, true, OcaString("W"), ports),
                 "PortsContainIndex\\(port.GetID\\(\\).GetMode\\(\\), port.GetID\\(\\).GetIndex\\(\\)\\)");
}
} // namespace

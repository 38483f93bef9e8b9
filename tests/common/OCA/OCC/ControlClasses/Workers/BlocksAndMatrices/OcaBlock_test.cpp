/*
 * Tests the root block as a container: adding and removing members, the object numbers it hands
 * out, the Members and SignalPaths events it sends, signal paths between members, session loss and
 * the block methods reached through a command runner. Each test works on the singleton root block
 * taken in the fixture constructor. TearDown frees that root and the device manager singleton
 * after every test. Members are stack objects, so most tests remove them before they go out of
 * scope, because the death tests show that freeing a root that still has members aborts.
 */
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockFactory.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"

namespace
{
// Sessions used as command callers and lock holders; session 3 takes locks only after session 2
// has been lost.
const OcaSessionID gs_session2(2);
const OcaSessionID gs_session3(3);

// A worker with one input and one output, for signal paths.
class PortedWorker : public OcaWorker
{
public:
    // The port list is built from this worker's own object number, so both ports carry it as their
    // owner.
    explicit PortedWorker(OcaONo oNo) : OcaWorker(oNo, true, OcaString("Ported"), Ports(oNo)) {}

    static OcaList<OcaPort> Ports(OcaONo oNo)
    {
        OcaList<OcaPort> ports;
        ports.Add(OcaPort(oNo, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("In")));
        ports.Add(OcaPort(oNo, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString("Out")));
        return ports;
    }

    // Both accessors return OcaPort by value, so a port fetched here does not follow a later
    // SetPortName on the worker.
    OcaPort Output() const { return *GetPort(OcaPortID(OCAPORTMODE_OUTPUT, 1)); }
    OcaPort Input() const { return *GetPort(OcaPortID(OCAPORTMODE_INPUT, 1)); }

protected:
    // Overriding this hook lets DeletePort succeed, which a plain OcaWorker refuses with
    // NOT_IMPLEMENTED, as the worker tests show; AddPortValue is left as the base gives it.
    OcaStatus DeletePortValue(const OcaPortID&) override { return OCASTATUS_OK; }
};

class OcaBlockTest : public ::testing::Test
{
protected:
    OcaBlockTest() : m_host(), m_root(OcaBlock::GetRootBlock()), m_runner(), m_events()
    {
        // Subscribing to event 1.1 on the root records every property-changed event it emits, so
        // each test's counts start from zero.
        EXPECT_TRUE(m_root.AddEventSubscription(OcaEventID(1, 1), m_events));
    }

    void TearDown() override
    {
        // The root is freed first, which asserts it has no members, then the device manager, so
        // the next test starts again in the initial, non-operational state.
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    void SetOperational()
    {
        // Members events are sent only in the operational state, so tests that count them call
        // this first.
        OcaDeviceManager::GetInstance().SetOperationalState(OcaDeviceManager::OCA_OPSTATE_OPERATIONAL);
    }

    ScopedHostInterface m_host;
    OcaBlock& m_root;
    CommandRunner m_runner;
    RecordingEventDelegate m_events;
};

// The next free number starts at 4096, and once members exist it is one past the highest number
// present, not the last one added: adding 9000 after 9984 still gives 9985, then 9986. Freeing the
// root resets it to 4096.
TEST_F(OcaBlockTest, ObjectNumbersFollowTheHighestAdded)
{
    OcaAgent a(9984, true, OcaString("A"));
    OcaAgent b(9000, true, OcaString("B"));
    EXPECT_EQ(4096u, OcaBlock::GetNewObjectNumber());
    ASSERT_TRUE(m_root.AddObject(a));
    ASSERT_TRUE(m_root.AddObject(b));
    EXPECT_EQ(9985u, OcaBlock::GetNewObjectNumber());
    EXPECT_EQ(9986u, OcaBlock::GetNewObjectNumber());
    // Members must go before TearDown frees the root, because freeing a root that has members
    // aborts.
    m_root.RemoveObjects(std::vector<OcaONo>{9984, 9000});

    OcaBlock::FreeRootBlock();
    EXPECT_EQ(4096u, OcaBlock::GetNewObjectNumber());
}

// Adding during the initial state sends nothing. Once operational, each AddObjects or
// RemoveObjects call sends one Members event that lists all members after the change, and removing
// an unknown number sends none.
TEST_F(OcaBlockTest, NoMembersEventWhileInitialisingThenOnePerCall)
{
    OcaAgent a(5000, true, OcaString("A"));
    OcaAgent b(5001, true, OcaString("B"));
    ASSERT_TRUE(m_root.AddObject(a));
    EXPECT_EQ(0u, m_events.Count());

    SetOperational();
    ASSERT_TRUE(m_root.AddObjects(std::vector<IOcaBlockObject*>{&b}));
    ASSERT_EQ(1u, m_events.Count());
    // Emitter 100, property 3.2, both members (5000 and 5001, class 1.2 version 2), item added.
    EXPECT_EQ("00 00 00 64 00 01 00 01 00 03 00 02 "
              "00 02 00 00 13 88 00 02 00 01 00 02 00 02 00 00 13 89 00 02 00 01 00 02 00 02 04",
              m_events.Hex(0));

    // A call that adds nothing still sends its one event.
    ASSERT_TRUE(m_root.AddObjects(std::vector<IOcaBlockObject*>{}));
    EXPECT_EQ(2u, m_events.Count());

    // 4242 is no member, so nothing changes and no event follows.
    m_root.RemoveObject(4242);
    EXPECT_EQ(2u, m_events.Count());
    // Removing both members in one call gives a single event, and its member list is empty.
    m_root.RemoveObjects(std::vector<OcaONo>{5000, 5001});
    ASSERT_EQ(3u, m_events.Count());
    EXPECT_EQ("00 00 00 64 00 01 00 01 00 03 00 02 00 00 06", m_events.Hex(2));

    // Removals during shutdown go unannounced.
    ASSERT_TRUE(m_root.AddObject(a));
    OcaDeviceManager::GetInstance().SetOperationalState(OcaDeviceManager::OCA_OPSTATE_SHUTTING_DOWN);
    // Clearing after the re-add counts only the removal made during shutdown.
    m_events.Clear();
    m_root.RemoveObject(5000);
    EXPECT_EQ(0u, m_events.Count());
}

// A list is refused as a whole if any entry already belongs to another block. Each owned entry is
// logged with its owner's number (0x3000 is 12288), and the free object c is not added either.
TEST_F(OcaBlockTest, AlreadyOwnedObjectsRefuseTheWholeList)
{
    OcaBlock nested(0x3000, true, OcaString("Nested"), OcaList<OcaPort>(), 0x4000);
    OcaAgent a(5000, true, OcaString("A"));
    OcaAgent b(5001, true, OcaString("B"));
    OcaAgent c(5002, true, OcaString("C"));
    ASSERT_TRUE(nested.AddObjects(std::vector<IOcaBlockObject*>{&a, &b}));
    m_host.Sink().Clear();
    EXPECT_FALSE(m_root.AddObjects(std::vector<IOcaBlockObject*>{&a, &c, &b}));
    EXPECT_TRUE(m_host.Sink().HasMessage("Object with object number 5000 is already owned by block with object number 12288"));
    EXPECT_TRUE(m_host.Sink().HasMessage("Object with object number 5001 is already owned by block with object number 12288"));
    EXPECT_EQ(nullptr, m_root.GetObject(5002));
    EXPECT_EQ(nullptr, c.GetOwnerObject());

    // The root block in a list is skipped silently.
    m_host.Sink().Clear();
    // The root in the list is skipped without a log line, so only nested joins the root, and the
    // root itself stays without an owner.
    EXPECT_TRUE(m_root.AddObjects(std::vector<IOcaBlockObject*>{&m_root, &nested}));
    EXPECT_EQ(0u, m_host.Sink().Count());
    EXPECT_EQ(&m_root, nested.GetOwnerObject());
    EXPECT_EQ(nullptr, m_root.GetOwnerObject());

    // Look-ups: 100 from anywhere, 0 never, nested members through the parent.
    EXPECT_EQ(&m_root, nested.GetObject(100));
    EXPECT_EQ(nullptr, m_root.GetObject(0));
    EXPECT_EQ(&b, m_root.GetObject(5001));
    // A block finds itself by its own number.
    EXPECT_EQ(&nested, nested.GetObject(0x3000));

    OcaList<OcaBlockMember> members;
    // The recursive listing has three entries: nested in the root (container 100), then a and b
    // inside nested (container 0x3000), so index 2 belongs to b.
    EXPECT_EQ(OCASTATUS_OK, m_root.GetMembersRecursive(members));
    ASSERT_EQ(3, members.GetCount());
    EXPECT_EQ(100u, members.GetItem(0).GetContainerObjectNumber());
    EXPECT_EQ(0x3000u, members.GetItem(2).GetContainerObjectNumber());

    OcaNamePath names;
    OcaONoPath numbers;
    // a's path runs root, Nested, a, which gives three numbers with Nested in the middle.
    EXPECT_EQ(OCASTATUS_OK, a.GetPath(names, numbers));
    EXPECT_EQ(3, numbers.GetCount());
    EXPECT_EQ("Nested", names.GetItem(1).GetString());

    // Inner members are removed first, then the nested block, which leaves the root empty for
    // TearDown.
    nested.RemoveObjects(std::vector<OcaONo>{5000, 5001});
    m_root.RemoveObject(0x3000);
}

// Without delegates the root refuses most block methods with NOT_IMPLEMENTED. Unknown objects give
// INVALID_REQUEST and a log line, undecodable arguments give PARAMETER_ERROR, and method indices 0
// and 21 give BAD_METHOD. Block methods run at level 3 and GetClassIdentification at level 1.
TEST_F(OcaBlockTest, RootBlockPathAndMethodsWithoutDelegates)
{
    OcaNamePath names;
    OcaONoPath numbers;
    // The root's path holds only itself: name RootBlock, number 100.
    EXPECT_EQ(OCASTATUS_OK, m_root.GetPath(names, numbers));
    ASSERT_EQ(1, names.GetCount());
    EXPECT_EQ("RootBlock", names.GetItem(0).GetString());
    EXPECT_EQ(100u, numbers.GetItem(0));

    struct Case
    {
        OcaUint16 index;
        OcaStatus status;
    };
    const OcaPort out(4096, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString());
    const OcaPort in(4097, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString());
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_runner.Run(m_root, gs_session2, 3, OcaBlock::ADD_SIGNAL_PATH,
                                                      std::make_tuple(OcaSignalPath(out, in))));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::DELETE_SIGNAL_PATH, std::make_tuple(OcaUint16(1))));
    // A four-field class ID serves as ConstructMember's argument, and the root refuses the call
    // anyway.
    const OcaUint16 gainFields[] = {1, 1, 1, 5};
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::CONSTRUCT_MEMBER,
                           std::make_tuple(OcaClassID(4, gainFields), OcaFloat32(0.0f))));
    // No object 7000 exists in this test, unlike the factory test where it is an agent, so the log
    // reports nothing found.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_runner.Run(m_root, gs_session2, 3, OcaBlock::CONSTRUCT_MEMBER_USING_FACTORY,
                                                      std::make_tuple(OcaONo(7000))));
    EXPECT_TRUE(m_host.Sink().HasMessage("There is no object found with ONo 7000"));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::DELETE_MEMBER, std::make_tuple(OcaONo(9000))));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_runner.Run(m_root, gs_session2, 3, OcaBlock::GET_GLOBAL_TYPE));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_runner.Run(m_root, gs_session2, 3, OcaBlock::GET_ONO_MAP));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::GET_MOST_RECENT_PARAMSET_IDENTIFIER));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_runner.Run(m_root, gs_session2, 3, OcaBlock::APPLY_PARAMSET,
                                                      std::make_tuple(OcaLibVolIdentifier(5000, 1))));
    EXPECT_EQ(OCASTATUS_OK,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_ROLE,
                           std::make_tuple(OcaString("x"), OCASTRINGCOMPARISONTYPE_EXACT, OcaClassID(),
                                           OCAOBJECTSEARCHRESULTFLAGS_ALL)));
    // A comparison type above 2 does not decode.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_ROLE,
                           std::make_tuple(OcaString("x"), OcaUint8(3), OcaClassID(), OcaUint16(0))));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 3, OcaBlock::GET_TYPE));
    EXPECT_EQ("00 00 00 01", m_runner.OutputHex());
    // There are no signal paths, so the reply is an empty map.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 3, OcaBlock::GET_SIGNAL_PATHS));
    EXPECT_EQ("00 00", m_runner.OutputHex());
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_root, gs_session2, 3, 21));
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_root, gs_session2, 3, 0));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 1, OcaRoot::GET_CLASS_IDENTIFICATION));
    EXPECT_EQ("00 03 00 01 00 01 00 03 00 02", m_runner.OutputHex());
}

// ConstructMemberUsingFactory sets the output number to 0 when the object is not a block factory.
// With a factory that has no prototypes, it returns the next free number: 7002, one past the
// highest member, 7001.
TEST_F(OcaBlockTest, FactoryLookUpsEndInNotFound)
{
    OcaAgent agent(7000, true, OcaString("NotAFactory"));
    OcaBlockFactory factory(7001, true, OcaString("Factory"), OcaList<OcaPort>());
    ASSERT_TRUE(m_root.AddObjects(std::vector<IOcaBlockObject*>{&agent, &factory}));
    OcaONo oNo(1);
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_root.ConstructMemberUsingFactory(7000, oNo));
    EXPECT_TRUE(m_host.Sink().HasMessage("Object with ONo 7000 is not a block factory"));
    EXPECT_EQ(0u, oNo);
    // A factory without prototypes builds an empty block.
    EXPECT_EQ(OCASTATUS_OK, m_root.ConstructMemberUsingFactory(7001, oNo));
    EXPECT_EQ(7002u, oNo);
    // DeleteMember succeeds on the constructed member, unlike on the unknown 9000 in the test
    // above.
    EXPECT_EQ(OCASTATUS_OK, m_root.DeleteMember(oNo));
    m_root.RemoveObjects(std::vector<OcaONo>{7000, 7001});
}

// Disabling the root through the worker method sends one property event. Of the latency values
// tried, 0.25 is refused and 0.0 is accepted. AddPort is refused, and deleting an unknown port is
// out of range; none of these send an event.
TEST_F(OcaBlockTest, EnabledAndLatencyOfABlock)
{
    SetOperational();
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 2, OcaWorker::SET_ENABLED, std::make_tuple(false)));
    ASSERT_EQ(1u, m_events.Count());
    EXPECT_EQ("00 00 00 64 00 01 00 01 00 02 00 01 00 01", m_events.Hex(0));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_root.SetLatency(0.25f));
    EXPECT_EQ(OCASTATUS_OK, m_root.SetLatency(0.0f));
    OcaPortID id;
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_root.AddPort(OcaString("P"), OCAPORTMODE_INPUT, id));
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, m_root.DeletePort(OcaPortID(OCAPORTMODE_INPUT, 1)));
    EXPECT_EQ(1u, m_events.Count());
}

// Signal path IDs count up from 1. A duplicate path, or one that names an absent port, is refused.
// Removing a member drops its paths first, so the SignalPaths event (3.3) comes before the Members
// event (3.2).
TEST_F(OcaBlockTest, RemovingAMemberDropsItsSignalPathsFirst)
{
    PortedWorker source(4096);
    PortedWorker sink(4097);
    ASSERT_TRUE(m_root.AddObjects(std::vector<IOcaBlockObject*>{&source, &sink}));
    SetOperational();
    OcaUint16 id(0);
    ASSERT_EQ(OCASTATUS_OK, m_root.AddSignalPath(OcaSignalPath(source.Output(), sink.Input()), true, id));
    EXPECT_EQ(1, id);
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST,
              m_root.AddSignalPath(OcaSignalPath(source.Output(), sink.Input()), true, id));
    const OcaPort missing(4097, OcaPortID(OCAPORTMODE_INPUT, 9), OcaString());
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_root.AddSignalPath(OcaSignalPath(source.Output(), missing), true, id));
    // The reverse direction is a separate path and gets the next ID, 2.
    ASSERT_EQ(OCASTATUS_OK, m_root.AddSignalPath(OcaSignalPath(sink.Output(), source.Input()), true, id));
    EXPECT_EQ(2, id);

    // Port names in the paths follow the members' current names.
    ASSERT_EQ(OCASTATUS_OK, sink.SetPortName(OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("Renamed")));
    OcaMap<OcaUint16, OcaSignalPath> paths;
    EXPECT_EQ(OCASTATUS_OK, m_root.GetSignalPaths(paths));
    ASSERT_EQ(2, paths.GetCount());
    EXPECT_EQ("Renamed", paths.GetValue(1).GetSinkPort().GetName().GetString());

    // Deleting one port drops the one path that uses it.
    m_events.Clear();
    // Deleting sink's input drops path 1, which used it. Path 2 stays, and one event is sent.
    ASSERT_EQ(OCASTATUS_OK, sink.DeletePort(OcaPortID(OCAPORTMODE_INPUT, 1)));
    EXPECT_EQ(OCASTATUS_OK, m_root.GetSignalPaths(paths));
    EXPECT_EQ(1, paths.GetCount());
    EXPECT_EQ(1u, m_events.Count());

    m_events.Clear();
    // Removing source drops path 2, whose sink port is source's input, and then source itself.
    m_root.RemoveObject(4096);
    EXPECT_EQ(OCASTATUS_OK, m_root.GetSignalPaths(paths));
    EXPECT_EQ(0, paths.GetCount());
    // One SignalPaths event, then one Members event.
    ASSERT_EQ(2u, m_events.Count());
    EXPECT_EQ(OcaPropertyID(3, 3),
              dynamic_cast<const OcaPropertyChangedEventDataBase&>(m_events.Event(0)).GetPropertyID());
    EXPECT_EQ(OcaPropertyID(3, 2),
              dynamic_cast<const OcaPropertyChangedEventDataBase&>(m_events.Event(1)).GetPropertyID());
    // Path 1 is already gone, so deleting it again is out of range.
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, m_root.DeleteSignalPath(1, true));
    m_root.RemoveObject(4097);
}

// Losing session 2 releases every lock it held, on the root, on a direct member and on a member of
// a nested block, so session 3 can then take full locks on all three.
TEST_F(OcaBlockTest, SessionLossReachesMembersAndTheBlock)
{
    OcaAgent agent(5000, true, OcaString("A"));
    OcaBlock nested(0x3000, true, OcaString("Nested"), OcaList<OcaPort>(), 0x4000);
    OcaAgent inner(5001, true, OcaString("Inner"));
    ASSERT_TRUE(nested.AddObject(inner));
    ASSERT_TRUE(m_root.AddObjects(std::vector<IOcaBlockObject*>{&agent, &nested}));
    ASSERT_EQ(OCASTATUS_OK, agent.Lock(gs_session2));
    ASSERT_EQ(OCASTATUS_OK, inner.LockReadonly(gs_session2));
    ASSERT_EQ(OCASTATUS_OK, m_root.Lock(gs_session2));
    EXPECT_FALSE(m_root.SessionLost(gs_session2));
    EXPECT_EQ(OCASTATUS_OK, agent.Lock(gs_session3));
    EXPECT_EQ(OCASTATUS_OK, inner.Lock(gs_session3));
    EXPECT_EQ(OCASTATUS_OK, m_root.Lock(gs_session3));
    nested.RemoveObject(5001);
    m_root.RemoveObjects(std::vector<OcaONo>{5000, 0x3000});
}

// Destroying a member block while it is still owned removes it from its owner, so the root neither
// finds nor lists it, and TearDown can free the root.
TEST_F(OcaBlockTest, ANestedBlockDestroyedAsAMemberLeavesItsOwner)
{
    {
        OcaBlock nested(0x3000, true, OcaString("Nested"), OcaList<OcaPort>(), 0x4000);
        ASSERT_TRUE(m_root.AddObject(nested));
    }
    EXPECT_EQ(nullptr, m_root.GetObject(0x3000));
    EXPECT_EQ(nullptr, m_root.GetObject(0x3001));
    OcaList<OcaBlockMember> members;
    EXPECT_EQ(OCASTATUS_OK, m_root.GetMembersRecursive(members));
    EXPECT_EQ(0, members.GetCount());
}

// Asserts are triggered by a non-root number with the root block type, by freeing a root that has
// a member, and by adding a second object under a number already present.
TEST(OcaBlockDeathTest, BlocksMustBeEmptyAndTypedByTheirNumber)
{
    ScopedHostInterface host;
    EXPECT_DEATH(OcaBlock(4096, true, OcaString("B"), OcaList<OcaPort>(), OCA_ROOT_BLOCK_TYPE),
                 "OCA_ROOT_BLOCK_TYPE == type");
    EXPECT_DEATH(
        {
            OcaAgent agent(5000, true, OcaString("A"));
            OcaBlock::GetRootBlock().AddObject(agent);
            OcaBlock::FreeRootBlock();
        },
        "m_members.empty\\(\\)");
    EXPECT_DEATH(
        {
            OcaAgent first(5000, true, OcaString("A"));
            OcaAgent second(5000, true, OcaString("B"));
            OcaBlock::GetRootBlock().AddObject(first);
            OcaBlock::GetRootBlock().AddObject(second);
        },
        "m_members.end\\(\\) == m_members.find\\(newObjectNumber\\)");
}
} // namespace

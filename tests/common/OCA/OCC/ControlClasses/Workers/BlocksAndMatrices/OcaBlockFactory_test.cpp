/*
 * Tests OcaBlockFactory, which holds prototype ports, members and signal paths and builds blocks
 * from them, either through the root block's ConstructMemberUsingFactory or through
 * CreateBlockInstance called directly. TestFactory makes the protected define methods public,
 * builds every prototype member as a ProtoWorker, and logs each port and path hook call as text so
 * tests can check their order and target. ProtoWorker counts live instances, which lets each test
 * confirm that built members are destroyed after deletion or a failed build. The fixture adds
 * factories 7000 and 7001 to the root block, so the first built block gets 7002.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockFactory.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"

namespace
{
const OcaUint16 gs_gainFields[] = {1, 1, 1, 5};

// A member the test factory builds: one input and one output, index 1 each.
class ProtoWorker : public OcaWorker
{
public:
    // s_alive goes up in the constructor and down in the destructor, so it counts instances still
    // alive across all tests, and each test expects it back at 0 or 1.
    explicit ProtoWorker(OcaONo oNo) : OcaWorker(oNo, true, OcaString("Gain"), Ports(oNo)) { ++s_alive; }
    ~ProtoWorker() override { --s_alive; }

    // Input 1 and output 1 match the member-side prototype port IDs that the tests put in their
    // signal paths.
    static OcaList<OcaPort> Ports(OcaONo oNo)
    {
        OcaList<OcaPort> ports;
        ports.Add(OcaPort(oNo, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("In")));
        ports.Add(OcaPort(oNo, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString("Out")));
        return ports;
    }

    static int s_alive;
};

int ProtoWorker::s_alive(0);

// Exposes the prototype definitions and records what the hooks were told.
class TestFactory : public OcaBlockFactory
{
public:
    // The factory itself has no ports.
    TestFactory(OcaONo oNo, const char* role) : OcaBlockFactory(oNo, true, OcaString(role), OcaList<OcaPort>()) {}

    using OcaBlockFactory::DefineProtoMember;
    using OcaBlockFactory::DefineProtoMemberUsingFactory;
    using OcaBlockFactory::DefineProtoPort;
    using OcaBlockFactory::DefineProtoSignalPath;
    using OcaBlockFactory::SetGlobalType;

    // Each entry reads "<hook> <block number> <detail>", and tests match on the prefix with find()
    // == 0.
    std::vector<std::string> m_calls;

protected:
    // Ignores the class identification and construction parameters, so every prototype member
    // becomes a ProtoWorker under the number the factory chose.
    OcaStatus CreateMemberInstance(const OcaClassIdentification&, OcaONo objectNumber,
                                   const OcaRootConstructionParameters&, IOcaBlockObject*& pObject) override
    {
        m_calls.push_back("member " + std::to_string(objectNumber));
        pObject = new ProtoWorker(objectNumber);
        return OCASTATUS_OK;
    }
    OcaStatus AddBlockPortValue(OcaONo blockONo, const OcaPortID& portID) override
    {
        return Record("add port", blockONo, portID.ToString());
    }
    OcaStatus DeleteBlockPortValue(OcaONo blockONo, const OcaPortID& portID) override
    {
        return Record("delete port", blockONo, portID.ToString());
    }
    OcaStatus AddBlockSignalPathValue(OcaONo blockONo, const OcaSignalPath& path) override
    {
        return Record("add path", blockONo, path.ToString());
    }
    OcaStatus DeleteBlockSignalPathValue(OcaONo blockONo, const OcaSignalPath& path) override
    {
        return Record("delete path", blockONo, path.ToString());
    }

private:
    // Always returns OK, so the hooks never make a build fail.
    OcaStatus Record(const char* what, OcaONo blockONo, const OcaString& detail)
    {
        m_calls.push_back(std::string(what) + " " + std::to_string(blockONo) + " " + detail.GetString());
        return OCASTATUS_OK;
    }
};

class OcaBlockFactoryTest : public ::testing::Test
{
protected:
    // gtest fatal assertions cannot be used in a constructor, so adding the two factories is
    // checked with EXPECT.
    OcaBlockFactoryTest() : m_host(), m_root(OcaBlock::GetRootBlock()), m_a(7000, "A"), m_b(7001, "B")
    {
        EXPECT_TRUE(m_root.AddObjects(std::vector<IOcaBlockObject*>{&m_a, &m_b}));
    }

    ~OcaBlockFactoryTest() override
    {
        // The factories are fixture members destroyed after this body, so they are removed first
        // and the root block, freed next, no longer refers to them.
        m_root.RemoveObjects(std::vector<OcaONo>{7000, 7001});
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    ScopedHostInterface m_host;
    OcaBlock& m_root;
    TestFactory m_a;
    TestFactory m_b;
};

TEST_F(OcaBlockFactoryTest, BuildsPortsMembersAndPathsFromThePrototypes)
{
    // Block input (proto index 1) -> member input; member output -> block
    // output (proto index 2, actual index 1).
    OcaProtoPortID blockIn;
    OcaProtoPortID blockOut;
    ASSERT_EQ(OCASTATUS_OK, m_a.DefineProtoPort(OcaString("Block in"), OCAPORTMODE_INPUT, blockIn));
    ASSERT_EQ(OCASTATUS_OK, m_a.DefineProtoPort(OcaString("Block out"), OCAPORTMODE_OUTPUT, blockOut));
    // Block port index 2 is the second port defined, although it is the first output.
    EXPECT_EQ(2, blockOut.GetIndex());
    OcaProtoONo member(0);
    ASSERT_EQ(OCASTATUS_OK,
              m_a.DefineProtoMember(OcaClassIdentification(OcaClassID(4, gs_gainFields), 2), nullptr, member));
    OcaUint16 pathID(0);
    // Proto member 0 stands for the block being built, so this path runs from the block's input to
    // the member's input.
    ASSERT_EQ(OCASTATUS_OK,
              m_a.DefineProtoSignalPath(
                  OcaProtoSignalPath(OcaProtoPort(0, blockIn, OcaString("Block in")),
                                     OcaProtoPort(member, OcaProtoPortID(OCAPORTMODE_INPUT, 1), OcaString("Gain in"))),
                  pathID));
    ASSERT_EQ(OCASTATUS_OK,
              m_a.DefineProtoSignalPath(
                  OcaProtoSignalPath(OcaProtoPort(member, OcaProtoPortID(OCAPORTMODE_OUTPUT, 1), OcaString("Gain out")),
                                     OcaProtoPort(0, blockOut, OcaString("Block out"))),
                  pathID));

    OcaONo blockONo(0);
    ASSERT_EQ(OCASTATUS_OK, m_root.ConstructMemberUsingFactory(7000, blockONo));
    // Built as a member of the root block, the new block takes 7002, one above the factory 7001,
    // and its single member then takes 7003.
    EXPECT_EQ(7002u, blockONo);
    OcaBlock* pBlock(dynamic_cast<OcaBlock*>(m_root.GetObject(blockONo)));
    ASSERT_NE(nullptr, pBlock);
    EXPECT_EQ(1, ProtoWorker::s_alive);

    OcaONo type(0);
    EXPECT_EQ(OCASTATUS_OK, pBlock->GetType(type));
    // A factory-made block reports the number of its factory as its type.
    EXPECT_EQ(7000u, type);
    OcaMap<OcaONo, OcaONo> oNoMap;
    EXPECT_EQ(OCASTATUS_OK, pBlock->GetONoMap(oNoMap));
    ASSERT_EQ(1, oNoMap.GetCount());
    // The ONo map links the prototype member number to the actual member number, here 7003.
    EXPECT_EQ(7003u, oNoMap.GetValue(member));

    OcaMap<OcaUint16, OcaSignalPath> paths;
    EXPECT_EQ(OCASTATUS_OK, pBlock->GetSignalPaths(paths));
    ASSERT_EQ(2, paths.GetCount());
    OcaMap<OcaUint16, OcaSignalPath>::Iterator it(paths.Begin());
    EXPECT_EQ(OcaPort(7002, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString()), it.GetValue().GetSourcePort());
    EXPECT_EQ(OcaPort(7003, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString()), it.GetValue().GetSinkPort());
    ++it;
    EXPECT_EQ(OcaPort(7003, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString()), it.GetValue().GetSourcePort());
    EXPECT_EQ(OcaPort(7002, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString()), it.GetValue().GetSinkPort());
    // Both block ports and both paths went through the factory's hooks, with the new block's
    // number 7002.
    EXPECT_EQ(2, std::count_if(m_a.m_calls.begin(), m_a.m_calls.end(),
                                [](const std::string& call) { return 0 == call.find("add port 7002"); }));
    EXPECT_EQ(2, std::count_if(m_a.m_calls.begin(), m_a.m_calls.end(),
                                [](const std::string& call) { return 0 == call.find("add path 7002"); }));

    // The ports of a finished block are fixed.
    OcaPortID portID;
    // Ports of a factory-made block are refused with NOT_IMPLEMENTED, in both directions.
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, pBlock->AddPort(OcaString("More"), OCAPORTMODE_INPUT, portID));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, pBlock->DeletePort(OcaPortID(OCAPORTMODE_INPUT, 1)));

    // Deleting the member takes paths, members and ports apart.
    m_a.m_calls.clear();
    EXPECT_EQ(OCASTATUS_OK, m_root.DeleteMember(blockONo));
    EXPECT_EQ(nullptr, m_root.GetObject(blockONo));
    EXPECT_EQ(0, ProtoWorker::s_alive);
    // Four hooks ran, both paths before both ports, and s_alive shows the member was destroyed.
    ASSERT_EQ(4u, m_a.m_calls.size());
    EXPECT_EQ(0u, m_a.m_calls[0].find("delete path 7002"));
    EXPECT_EQ(0u, m_a.m_calls[1].find("delete path 7002"));
    EXPECT_EQ(0u, m_a.m_calls[2].find("delete port 7002"));
    EXPECT_EQ(0u, m_a.m_calls[3].find("delete port 7002"));
}

TEST_F(OcaBlockFactoryTest, FactoryRecursionIsRefusedAndLeavesNothingBehind)
{
    OcaProtoONo proto(0);
    ASSERT_EQ(OCASTATUS_OK, m_a.DefineProtoMember(OcaClassIdentification(OcaClassID(4, gs_gainFields), 2),
                                                  nullptr, proto));
    // A builds a gain member and a block from B, while B builds a block from A, which closes a
    // cycle. proto is only reused as an output here.
    ASSERT_EQ(OCASTATUS_OK, m_a.DefineProtoMemberUsingFactory(7001, proto));
    ASSERT_EQ(OCASTATUS_OK, m_b.DefineProtoMemberUsingFactory(7000, proto));
    OcaList<OcaObjectIdentification> before;
    ASSERT_EQ(OCASTATUS_OK, m_root.GetMembers(before));
    // Clearing the sink lets the checks below see only messages from this build.
    m_host.Sink().Clear();

    OcaONo blockONo(1);
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_root.ConstructMemberUsingFactory(7000, blockONo));
    // The build fails with DEVICE_ERROR and the output number, 1 on entry, is reset to 0.
    EXPECT_EQ(0u, blockONo);
    EXPECT_TRUE(m_host.Sink().HasMessage("Recursion in use of OcaBlockFactory 7000 detected"));
    // B's block (7004) could not add A's block; A's block (7002) could not add B's.
    EXPECT_TRUE(m_host.Sink().HasMessage("Unable to add proto block 1 to object 7004"));
    EXPECT_TRUE(m_host.Sink().HasMessage("Unable to add proto block 2 to object 7002"));

    OcaList<OcaObjectIdentification> after;
    ASSERT_EQ(OCASTATUS_OK, m_root.GetMembers(after));
    // The root block's member list is unchanged and no ProtoWorker survives, so the failed nested
    // builds were undone.
    EXPECT_EQ(before, after);
    EXPECT_EQ(0, ProtoWorker::s_alive);

    // The innermost request itself answers 9.
    OcaBlockFactory::FactoryBlock::FactoryHistory history{7000, 7001};
    // A requester built by B whose history already holds both factories, so A finds itself in the
    // chain.
    OcaBlockFactory::FactoryBlock requester(8000, m_b, history);
    OcaBlock* pBlock(&m_root);
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_a.CreateBlockInstance(requester, 8001, pBlock));
    // pBlock was preset to the root, so this shows a refusal clears the output.
    EXPECT_EQ(nullptr, pBlock);
}

TEST_F(OcaBlockFactoryTest, UnresolvedPrototypePortsFailTheBuild)
{
    struct Case
    {
        OcaProtoPort source;
        std::string error;
    };
    const OcaProtoPortID input(OCAPORTMODE_INPUT, 1);
    // Each path source cannot be resolved: block port 5 was never defined, proto member 9 does not
    // exist, and the ProtoWorker has no input 2. Each build takes one number for the block and one
    // for its member, so the messages name blocks 7002 and 7004 and, in the third case, member
    // 7007.
    const Case cases[] = {
        {OcaProtoPort(0, OcaProtoPortID(OCAPORTMODE_INPUT, 5), OcaString()),
         "No mapping found for proto port id with index 5 in object 7002"},
        {OcaProtoPort(9, input, OcaString()), "No mapping found for proto member 9 in object 7004"},
        {OcaProtoPort(1, OcaProtoPortID(OCAPORTMODE_INPUT, 2), OcaString()),
         "Unable to find actual port in worker 7007"},
    };
    for (const Case& c : cases)
    {
        // Not a member of the root block: it only builds for the root block here.
        TestFactory factory(7500, "C");
        OcaProtoONo member(0);
        ASSERT_EQ(OCASTATUS_OK, factory.DefineProtoMember(OcaClassIdentification(OcaClassID(4, gs_gainFields), 2),
                                                          nullptr, member));
        OcaUint16 pathID(0);
        ASSERT_EQ(OCASTATUS_OK,
                  factory.DefineProtoSignalPath(OcaProtoSignalPath(c.source, OcaProtoPort(1, input, OcaString())),
                                                pathID));
        m_host.Sink().Clear();
        OcaBlock* pBlock(&m_root);
        // pBlock starts at the root block so the test can see the failed build set it to nullptr.
        EXPECT_EQ(OCASTATUS_DEVICE_ERROR, factory.CreateBlockInstance(m_root, OcaBlock::GetNewObjectNumber(), pBlock));
        EXPECT_EQ(nullptr, pBlock);
        EXPECT_TRUE(m_host.Sink().HasMessage(c.error)) << c.error;
        // The member built before the path failed has been destroyed again.
        EXPECT_EQ(0, ProtoWorker::s_alive);
    }
}

TEST_F(OcaBlockFactoryTest, GlobalTypeOverCommands)
{
    const OcaGlobalBlockTypeIdentifier type(OcaOrganizationID(), 42);
    ASSERT_EQ(OCASTATUS_OK, m_a.SetGlobalType(type));
    CommandRunner runner;
    EXPECT_EQ(OCASTATUS_OK, runner.Run(m_a, 2, 3, OcaBlockFactory::GET_GLOBAL_TYPE));
    // The reply is the default organization ID as three zero bytes, then 42 as a four-byte value,
    // 0x2A.
    EXPECT_EQ("00 00 00 00 00 00 2A", runner.OutputHex());
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, runner.Run(m_a, 2, 3, OcaBlockFactory::GET_PROTO_PORTS));
    // An index with no method behind it gives BAD_METHOD, unlike a known but unsupported method.
    EXPECT_EQ(OCASTATUS_BAD_METHOD, runner.Run(m_a, 2, 3, 13));
    EXPECT_EQ(OCASTATUS_OK, runner.Run(m_a, 2, 1, OcaRoot::GET_CLASS_IDENTIFICATION));
    // The class ID is encoded as a field count of 3, the fields 1, 1, 4, then class version 2.
    EXPECT_EQ("00 03 00 01 00 01 00 04 00 02", runner.OutputHex());

    // A factory-made block reports its factory's global type.
    OcaONo blockONo(0);
    ASSERT_EQ(OCASTATUS_OK, m_root.ConstructMemberUsingFactory(7000, blockONo));
    OcaGlobalBlockTypeIdentifier blockType;
    EXPECT_EQ(OCASTATUS_OK, dynamic_cast<OcaBlock*>(m_root.GetObject(blockONo))->GetGlobalType(blockType));
    EXPECT_EQ(type, blockType);
    EXPECT_EQ(OCASTATUS_OK, m_root.DeleteMember(blockONo));
}
} // namespace

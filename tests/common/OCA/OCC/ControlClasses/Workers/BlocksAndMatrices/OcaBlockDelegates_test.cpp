/*
 * Tests how a block hands member construction, signal paths and parameter sets to delegates
 * installed through static OcaBlock setters, and how it hands out new object numbers. Each test
 * installs a small stub delegate and drives the root block either directly or through
 * CommandRunner, which encodes a command and exposes the status and the hex-encoded reply. The
 * stubs count calls, record arguments or return a status the test chooses, so the tests can see
 * what the block passed in and what it did with the answer. TearDown clears all three delegates
 * and frees the root block and device manager, so each test starts with none installed.
 */
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaLibrary.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"

namespace
{
const OcaSessionID gs_session2(2);

// Builds agents and remembers what it was given.
class AgentBuilder : public OcaBlock::IConstructMemberDelegate
{
public:
    // Records nrBytes before the refusal check, so refused calls also update it. When m_refuse is
    // set it fails without touching pObject; otherwise it allocates an agent under the object
    // number the block chose and hands it to the block, which later frees it through DeleteMember
    // or its own destruction.
    OcaStatus ConstructMember(const OcaBlock&, const OcaClassID&, OcaONo objectNumber, OcaUint32 nrBytes,
                              const OcaUint8*, const IOcaReader&, IOcaBlockObject*& pObject) override
    {
        m_lastBytes = nrBytes;
        if (m_refuse)
        {
            return OCASTATUS_PROCESSING_FAILED;
        }
        pObject = new OcaAgent(objectNumber, true, OcaString("Built"));
        return OCASTATUS_OK;
    }

    bool m_refuse = false;
    OcaUint32 m_lastBytes = 0;
};

class SignalPathRecorder : public OcaBlock::ISignalPathDelegate
{
public:
    // Both hooks count the call before returning m_status, so a call the test makes fail is still
    // counted.
    OcaStatus AddSignalPath(const OcaBlock&, const OcaSignalPath&) override { ++m_added; return m_status; }
    OcaStatus DeleteSignalPath(const OcaBlock&, const OcaSignalPath&) override { ++m_deleted; return m_status; }

    OcaStatus m_status = OCASTATUS_OK;
    int m_added = 0;
    int m_deleted = 0;
};

class ParamSets : public OcaBlock::IParamSetDelegate
{
public:
    OcaStatus ApplyParamSetData(OcaBlock&, const OcaBlob&) override { return OCASTATUS_OK; }
    // The single 0x12 byte is what appears as the last byte of the GET_CURRENT_PARAMSET_DATA reply
    // in the parameter set test.
    OcaStatus GetParamSetData(const OcaBlock&, OcaBlob& data) override
    {
        const OcaUint8 bytes[] = {0x12};
        data = OcaBlob(1, bytes);
        return OCASTATUS_OK;
    }
};

class OcaBlockDelegatesTest : public ::testing::Test
{
protected:
    // Members are initialized in declaration order, so the host interface is in place before the
    // root block is obtained.
    OcaBlockDelegatesTest() : m_host(), m_root(OcaBlock::GetRootBlock()), m_runner() {}

    void TearDown() override
    {
        // The delegate pointers are static and point at stubs that live on a test's stack, so
        // leaving them set would let a later test call through a dangling pointer.
        OcaBlock::SetConstructMemberDelegate(nullptr);
        OcaBlock::SetSignalPathDelegate(nullptr);
        OcaBlock::SetParamSetDelegate(nullptr);
        // The root block and device manager are process-wide, and freeing them gives the next test
        // fresh instances.
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    ScopedHostInterface m_host;
    OcaBlock& m_root;
    CommandRunner m_runner;
};

TEST_F(OcaBlockDelegatesTest, ConstructedMembersBelongToTheBlock)
{
    AgentBuilder builder;
    OcaBlock::SetConstructMemberDelegate(&builder);
    const OcaUint16 agentFields[] = {1, 2};
    const OcaUint16 blockFields[] = {1, 1, 3};

    // The reply is the new member's object number as four big-endian bytes, 0x1000 = 4096, the
    // first number handed out here. The delegate sees 4 bytes, the size of the encoded OcaUint32
    // argument.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 3, OcaBlock::CONSTRUCT_MEMBER,
                                         std::make_tuple(OcaClassID(2, agentFields), OcaUint32(7))));
    EXPECT_EQ("00 00 10 00", m_runner.OutputHex());
    EXPECT_EQ(4u, builder.m_lastBytes);
    ASSERT_NE(nullptr, m_root.GetObject(4096));

    // The block refuses this class ID itself with INVALID_REQUEST, and the logged text shows it
    // took the request as a block instance.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_runner.Run(m_root, gs_session2, 3, OcaBlock::CONSTRUCT_MEMBER,
                                                      std::make_tuple(OcaClassID(3, blockFields), OcaUint8(0))));
    EXPECT_TRUE(m_host.Sink().HasMessage("Attempt to construct a block instance"));
    // Exactly two parameters.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_runner.Run(m_root, gs_session2, 3, OcaBlock::CONSTRUCT_MEMBER,
                                                      std::make_tuple(OcaClassID(2, agentFields))));
    builder.m_refuse = true;
    OcaONo oNo(1);
    // Called directly with a refusing delegate, the failure status comes back unchanged and the
    // output number is reset from 1 to 0.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, m_root.ConstructMember(OcaClassID(2, agentFields), 0, nullptr,
                                                                  m_runner.Reader(), oNo));
    EXPECT_EQ(0u, oNo);

    // Only constructed members can be deleted; the one left is destroyed with the block.
    OcaAgent added(9000, true, OcaString("Added"));
    ASSERT_TRUE(m_root.AddObject(added));
    // 9000 joined through AddObject rather than ConstructMember, so DeleteMember refuses it while
    // the constructed 4096 is deleted.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_root.DeleteMember(9000));
    EXPECT_EQ(OCASTATUS_OK, m_root.DeleteMember(4096));
    EXPECT_EQ(nullptr, m_root.GetObject(4096));
    builder.m_refuse = false;
    ASSERT_EQ(OCASTATUS_OK, m_root.ConstructMember(OcaClassID(2, agentFields), 0, nullptr, m_runner.Reader(), oNo));
    // With 4096 gone, the highest member is 9000, so the next number is 9001.
    EXPECT_EQ(9001u, oNo);
    // The agent lives on this stack frame, so it must leave the block before the test body ends.
    m_root.RemoveObject(9000);
}

TEST_F(OcaBlockDelegatesTest, SignalPathDelegateDecides)
{
    // A worker with one output and one input port, both index 1, so that a's output and b's input
    // can form a path.
    class Ported : public OcaWorker
    {
    public:
        explicit Ported(OcaONo oNo) : OcaWorker(oNo, true, OcaString("P"), Ports(oNo)) {}
        static OcaList<OcaPort> Ports(OcaONo oNo)
        {
            OcaList<OcaPort> ports;
            ports.Add(OcaPort(oNo, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString("Out")));
            ports.Add(OcaPort(oNo, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("In")));
            return ports;
        }
    } a(5000), b(5001);
    ASSERT_TRUE(m_root.AddObjects(std::vector<IOcaBlockObject*>{&a, &b}));
    SignalPathRecorder recorder;
    OcaBlock::SetSignalPathDelegate(&recorder);
    const OcaSignalPath path(*a.GetPort(OcaPortID(OCAPORTMODE_OUTPUT, 1)), *b.GetPort(OcaPortID(OCAPORTMODE_INPUT, 1)));

    recorder.m_status = OCASTATUS_PROCESSING_FAILED;
    // The delegate's failure is passed through as the command status, yet the delegate was still
    // called, which is why m_added ends at 2.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::ADD_SIGNAL_PATH, std::make_tuple(path)));
    recorder.m_status = OCASTATUS_OK;
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 3, OcaBlock::ADD_SIGNAL_PATH, std::make_tuple(path)));
    // The successful add replies with path ID 1, which the delete command below uses.
    EXPECT_EQ("00 01", m_runner.OutputHex());
    EXPECT_EQ(OCASTATUS_OK,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::DELETE_SIGNAL_PATH, std::make_tuple(OcaUint16(1))));
    EXPECT_EQ(2, recorder.m_added);
    EXPECT_EQ(1, recorder.m_deleted);
    m_root.RemoveObjects(std::vector<OcaONo>{5000, 5001});
}

TEST_F(OcaBlockDelegatesTest, ParameterSetsNeedAParameterSetLibrary)
{
    ParamSets paramSets;
    OcaBlock::SetParamSetDelegate(&paramSets);
    OcaLibVolIdentifier identifier;
    // With no parameter set applied yet, asking for the most recent identifier still succeeds.
    EXPECT_EQ(OCASTATUS_OK, m_root.GetMostRecentParamSetIdentifier(identifier));
    // The first check fails because no object 6000 exists in the block.
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, m_root.ApplyParamSet(OcaLibVolIdentifier(6000, 1)));
    EXPECT_TRUE(m_host.Sink().HasMessage("The requested library (oNo 6000) was not found."));

    OcaLibrary<OcaLibVolData_ParamSet> library(6000, true, OcaString("Lib"), OcaLibVolType(), OCALIBACCESS_FULL);
    ASSERT_TRUE(m_root.AddObject(library));
    // Now the library exists, but it holds no volume 1, so both applying and storing are refused.
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, m_root.ApplyParamSet(OcaLibVolIdentifier(6000, 1)));
    EXPECT_TRUE(m_host.Sink().HasMessage("Volume with id 1 is not part of library 6000"));
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, m_root.StoreCurrentParamSetData(OcaLibVolIdentifier(6000, 1)));

    // The one-byte blob comes from ParamSets::GetParamSetData.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 3, OcaBlock::GET_CURRENT_PARAMSET_DATA));
    // Target block type 1, blob of one byte.
    EXPECT_EQ("00 00 00 01 00 01 12", m_runner.OutputHex());
    m_root.RemoveObject(6000);
}

TEST_F(OcaBlockDelegatesTest, ObjectNumbersRunOutAfterTheHighest)
{
    OcaAgent last(0xFFFFFFFF, true, OcaString("Last"));
    ASSERT_TRUE(m_root.AddObject(last));
    // Once a member holds 0xFFFFFFFF there is no higher number, so 0 is returned, and asking again
    // does not change that.
    EXPECT_EQ(0u, OcaBlock::GetNewObjectNumber());
    EXPECT_EQ(0u, OcaBlock::GetNewObjectNumber());
    m_root.RemoveObject(0xFFFFFFFF);
    // Even after the member is removed, numbers stay exhausted.
    EXPECT_EQ(0u, OcaBlock::GetNewObjectNumber());
}
} // namespace

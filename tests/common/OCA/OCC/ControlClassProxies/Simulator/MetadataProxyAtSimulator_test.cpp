#include <chrono>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataRows.h"
#include "simulator/DeviceSimulator.h"

// The metadata proxy's table, every row sent to a simulated endpoint or
// gateway with no scripted answer: each reaches the agent as its method,
// decodes there, and is answered with results of the row's types.

namespace
{
// The rows whose sample filter ID (or crossover side) names nothing the
// agent keeps: they answer 7, as the device's own classes answer an
// unknown ID.
const std::set<std::string> gs_unknownKey = {
    "GetZoneIIR",          "GetGroupIIR",          "GetEPIIR",          "GetZoneFIR",
    "GetGroupFIR",         "GetEPFIR",             "GetCOFIR",          "DeleteGroupFilter",
    "DeleteZoneFilter",    "DeleteEPFilter",       "GetCoIirObj",       "GetEPIIRObj",
    "DeleteGwyZoneFilter", "DeleteGwyGroupFilter", "DeleteGwyDMFilter", "DeleteGwyCOIIR",
    "GetGwyZoneIIR",       "GetGwyGroupIIR",       "GetGwyDMIIR",       "GetGwyCOIIR"};

class MetadataProxyAtSimulatorTest : public Ocp1NetworkTest
{
protected:
    void SetUp() override
    {
        Ocp1NetworkTest::SetUp();
        m_endpoint = &m_simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
        m_gateway = &m_simulator.AddDevice(SimulatedDeviceKind::GATEWAY);
        ASSERT_TRUE(m_simulator.Start());
        Ocp1Network& network(MakeStartedNetwork());
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
        StartControllerLoop();
        m_endpointSession = ConnectLoopback(m_endpoint->GetTcpPort());
        m_gatewaySession = ConnectLoopback(m_gateway->GetTcpPort());
        ASSERT_NE(OCA_INVALID_SESSIONID, m_endpointSession);
        ASSERT_NE(OCA_INVALID_SESSIONID, m_gatewaySession);
    }

    void TearDown() override
    {
        for (OcaSessionID session : {m_endpointSession, m_gatewaySession})
        {
            if (OCA_INVALID_SESSIONID != session)
            {
                static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(session));
            }
        }
        StopControllerLoop();
        m_simulator.Stop();
        Ocp1NetworkTest::TearDown();
    }

    DeviceSimulator m_simulator;
    SimulatedDevice* m_endpoint = nullptr;
    SimulatedDevice* m_gateway = nullptr;
    OcaSessionID m_endpointSession = OCA_INVALID_SESSIONID;
    OcaSessionID m_gatewaySession = OCA_INVALID_SESSIONID;
};

TEST_F(MetadataProxyAtSimulatorTest, EveryRowIsAnsweredWithItsResultTypes)
{
    std::size_t unknownKeys(0);
    for (const Row& row : Rows())
    {
        SCOPED_TRACE(row.name);
        const bool endpoint(std::string(row.classID) == "1.2.32768");
        SimulatedDevice& device(endpoint ? *m_endpoint : *m_gateway);
        const Outcome outcome(row.exercise(endpoint ? m_endpointSession : m_gatewaySession));
        const bool unknown(0 != gs_unknownKey.count(row.name));
        unknownKeys += unknown ? 1 : 0;
        EXPECT_EQ(unknown ? OCASTATUS_PARAMETER_OUT_OF_RANGE : OCASTATUS_OK, outcome.status);
        SimReceivedCommand command;
        ASSERT_TRUE(device.WaitForCommand(gs_metadataONo, 3, row.index, std::chrono::milliseconds(5000), &command));
        EXPECT_EQ(EncodeSamples(row.inputs, FIRST_INPUT), ToHex(command.parameters));
    }
    EXPECT_EQ(185u, Rows().size());
    EXPECT_EQ(gs_unknownKey.size(), unknownKeys);
}

TEST_F(MetadataProxyAtSimulatorTest, AFilterKeptByItsCreateIsReadAndDeletedByItsKey)
{
    // The sample lists name filter "a4" with b_filterID "b" (the texts of
    // input 4) on channel 7 (the integers of input 5 are 5, -6, 7; an IIR
    // create keeps iList[2] as the channel).
    const StringList texts(Sample<StringList>(4));
    const IntList ints(Sample<IntList>(5));
    ASSERT_EQ(OCASTATUS_OK,
              Proxy::CreateEPIIR(m_endpointSession, gs_metadataONo, 100.0F, -2.0F, 0.7F, texts, ints));
    OcaFrequency freq(0.0F);
    OcaDB gain(0.0F);
    OcaFloat32 q(0.0F);
    StringList readTexts;
    IntList readInts;
    ASSERT_EQ(OCASTATUS_OK, Proxy::GetEPIIR(m_endpointSession, gs_metadataONo, OcaString("a4"), ints.GetItem(2), freq,
                                            gain, q, readTexts, readInts));
    EXPECT_EQ(100.0F, freq);
    EXPECT_EQ(-2.0F, gain);
    EXPECT_EQ(0.7F, q);
    ASSERT_EQ(1, readTexts.GetCount());
    EXPECT_EQ(OcaString("b"), readTexts.GetItem(0));
    EXPECT_EQ(OCASTATUS_OK, Proxy::DeleteEPFilter(m_endpointSession, gs_metadataONo, OcaString("a4"),
                                                   ints.GetItem(2), OcaString("Ctl")));
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE,
              Proxy::DeleteEPFilter(m_endpointSession, gs_metadataONo, OcaString("a4"), ints.GetItem(2),
                                    OcaString("Ctl")));
}
} // namespace

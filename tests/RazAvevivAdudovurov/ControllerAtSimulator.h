#ifndef TESTS_RAZAVEVIVADUDOVUROV_CONTROLLERATSIMULATOR_H
#define TESTS_RAZAVEVIVADUDOVUROV_CONTROLLERATSIMULATOR_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "ControllerTestSupport.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "SimulatedDeviceBench.h"
#include "simulator/DeviceSimulator.h"
#include "support/HexBytes.h"

// The exported functions against one simulated endpoint: the stack with its
// OCP.1 network and its passes on a thread, the call gate open, and one
// session connected to the endpoint and registered under its name.
class ControllerAtSimulatorTest : public Ocp1NetworkTest
{
public:
    static constexpr OcaONo METADATA = 0x80000000;

protected:
    void SetUp() override
    {
        Ocp1NetworkTest::SetUp();
        m_endpoint = &m_simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
        ASSERT_TRUE(m_simulator.Start());
        Ocp1Network& network(MakeStartedNetwork());
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
        bpt_cmd_mutex = OcfHostInterface::GetInstance().RetrieveMutex();
        ASSERT_NE(nullptr, bpt_cmd_mutex);
        // The gate opens on a thread that stands for the main loop, so that
        // the test's own thread calls as a host thread.
        std::thread([]() { ControllerCallGate::Open(); }).join();
        StartControllerLoop();
        m_session = ConnectLoopback(m_endpoint->GetTcpPort());
        ASSERT_NE(OCA_INVALID_SESSIONID, m_session);
        RegisterDeviceSession(Device(), m_session, "127.0.0.1");
    }

    void TearDown() override
    {
        ControllerCallGate::Close([]() {});
        ClearSessionRegistry();
        if (OCA_INVALID_SESSIONID != m_session)
        {
            static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(m_session));
        }
        StopControllerLoop();
        if (nullptr != bpt_cmd_mutex)
        {
            OcfHostInterface::GetInstance().ReleaseMutex(bpt_cmd_mutex);
            bpt_cmd_mutex = nullptr;
        }
        m_simulator.Stop();
        Ocp1NetworkTest::TearDown();
    }

    const char* Device() const { return m_endpoint->GetName().c_str(); }

    // The parameter bytes of the next command to the metadata agent with
    // this method index, or "(none)" after the bound.
    std::string Sent(OcaUint16 methodIndex)
    {
        SimReceivedCommand command;
        if (!m_endpoint->WaitForCommand(METADATA, 3, methodIndex, std::chrono::milliseconds(5000), &command))
        {
            return "(none)";
        }
        return ToHex(command.parameters);
    }

    // The getter at this method index answers status 0 with these results.
    void Answer(OcaUint16 methodIndex, OcaUint8 count, const std::string& hex)
    {
        m_endpoint->ScriptAnswer(METADATA, 3, methodIndex, count, HexBytes(hex));
    }

    void Refuse(OcaUint16 methodIndex) { m_endpoint->ScriptStatus(METADATA, 3, methodIndex, OCASTATUS_BAD_METHOD); }

    DeviceSimulator m_simulator;
    SimulatedDevice* m_endpoint = nullptr;
    OcaSessionID m_session = OCA_INVALID_SESSIONID;
};

// The hex form of an OcaString.
inline std::string HexText(const std::string& text)
{
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(text.size() >> 8),
                                    static_cast<std::uint8_t>(text.size() & 0xFF)};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return ToHex(bytes);
}

#endif // TESTS_RAZAVEVIVADUDOVUROV_CONTROLLERATSIMULATOR_H

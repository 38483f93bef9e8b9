#ifndef TESTS_RAZAVEVIVADUDOVUROV_CONTROLLERATSIMULATOR_H
#define TESTS_RAZAVEVIVADUDOVUROV_CONTROLLERATSIMULATOR_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "RazAvevivAdudovurov/ControllerState.h"
#include "RazAvevivAdudovurov/ExportedCall.h"
#include "simulator/DeviceSimulator.h"
#include "support/HexBytes.h"

// The exported functions against one simulated endpoint: the stack with its
// OCP.1 network, a pass thread that stands for the main loop (calls are
// admitted from then on; a remote call on that thread itself is refused),
// and one session connected to the endpoint and registered under its name.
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
        std::promise<void> opened;
        m_loop = std::thread([this, &opened]() {
            ControllerCallGate::Open();
            opened.set_value();
            while (!m_stop)
            {
                OcaCommandHandlerController::GetInstance().RunWithTimeout(10);
            }
        });
        opened.get_future().wait();
        m_session = OcaCommandHandlerController::GetInstance().Connect(
            NETWORK_ONO, Ocp1ConnectParameters(OcaString("127.0.0.1"), m_endpoint->GetTcpPort(), IPV4, nullptr,
                                               OcaString(), false, OcaString()));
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
        m_stop = true;
        if (m_loop.joinable())
        {
            m_loop.join();
        }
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
    std::atomic<bool> m_stop{false};
    std::thread m_loop;
};

// A text result handed out by the controller, released at the end.
struct TextResult
{
    char* p = nullptr;
    TextResult() = default;
    TextResult(const TextResult&) = delete;
    TextResult& operator=(const TextResult&) = delete;
    ~TextResult() { clearPointer(p); }
    std::string Value() const { return (nullptr == p) ? "(null)" : std::string(p); }
    // Every byte of a buffer of that size is zero.
    bool ZeroFilled(std::size_t size) const
    {
        if (nullptr == p)
        {
            return false;
        }
        for (std::size_t i(0); i < size; ++i)
        {
            if ('\0' != p[i])
            {
                return false;
            }
        }
        return true;
    }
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

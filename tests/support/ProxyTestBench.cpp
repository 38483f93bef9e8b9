/*
 * Drives controller-side proxy tests: ScriptedNetwork records each sent command and, when a
 * response is required, queues a reply taken from a mutex-guarded script, while ProxyTestBench
 * creates the process singletons, registers that network in the root block, opens one session and
 * runs the controller's passes on a pump thread. The test thread fills the script while the pump
 * thread drains it, hence the lock.
 */
#include "support/ProxyTestBench.h"

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCF/OcaConnectParameters.h"
#include "support/HexBytes.h"

// The default pool is made with a count of 0 and the given buffer size; a limited pool set later
// takes its place.
ScriptedNetwork::ScriptedNetwork(OcaONo objectNumber, OcaUint32 bufferSize)
    : FakeControlNetwork(objectNumber, bufferSize),
      m_size(bufferSize),
      m_pool(new OcaMessageParameters::Pool(0, bufferSize)),
      m_poolRequests(0)
{
    m_pool->Initialize();
}

ScriptedNetwork::~ScriptedNetwork()
{
    // The limited pool exists only after LimitParameterBuffers, so it is checked; the default pool
    // always exists.
    if (m_limitedPool)
    {
        m_limitedPool->Shutdown();
    }
    m_pool->Shutdown();
}

void ScriptedNetwork::AnswerNext(OcaStatus status)
{
    AnswerNextRaw(status, 0, "");
}

void ScriptedNetwork::AnswerNextRaw(OcaStatus status, OcaUint8 count, const std::string& hex)
{
    std::lock_guard<std::mutex> lock(m_scriptMutex);
    m_script.push_back(Answer{false, status, count, hex});
}

void ScriptedNetwork::StaySilentNext()
{
    std::lock_guard<std::mutex> lock(m_scriptMutex);
    m_script.push_back(Answer{true, OCASTATUS_OK, 0, ""});
}

void ScriptedNetwork::LimitParameterBuffers(UINT16 count)
{
    // A second call shuts the earlier limited pool down before replacing it, so only the newest
    // limit applies.
    if (m_limitedPool)
    {
        m_limitedPool->Shutdown();
    }
    m_limitedPool = std::make_unique<OcaMessageParameters::Pool>(count, m_size);
    m_limitedPool->Initialize();
}

OcaMessageParameters::Pool& ScriptedNetwork::ParameterPool()
{
    return m_limitedPool ? *m_limitedPool : *m_pool;
}

int ScriptedNetwork::ParameterPoolRequests() const
{
    return m_poolRequests.load();
}

OcaMessageParameters::Pool& ScriptedNetwork::GetMessageParameterPool()
{
    // Only requests through the network interface count; the test's own ParameterPool calls do
    // not.
    ++m_poolRequests;
    return ParameterPool();
}

OcaStatus ScriptedNetwork::SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle,
                                       OcaONo targetONo, const OcaMethodID& methodID,
                                       const OcaMessageParameters& parameters)
{
    const OcaStatus status(
        FakeControlNetwork::SendCommand(bResponseRequired, sessionID, handle, targetONo, methodID, parameters));
    // Commands needing no response, or whose base send failed, take nothing from the script, so a
    // scripted answer waits for the next command that needs one.
    if (!bResponseRequired || (OCASTATUS_OK != status))
    {
        return status;
    }
    Answer answer{false, OCASTATUS_OK, 0, ""};
    {
        std::lock_guard<std::mutex> lock(m_scriptMutex);
        if (!m_script.empty())
        {
            answer = m_script.front();
            m_script.pop_front();
        }
    }
    // A silent entry is consumed but queues nothing, so that command never gets a response.
    if (!answer.silent)
    {
        const std::vector<std::uint8_t> bytes(HexBytes(answer.hex));
        OcaMessageParameters results(m_size);
        (void)results.SetParameters(answer.count, bytes.data(), static_cast<OcaUint32>(bytes.size()));
        QueueResponse(sessionID, handle, answer.status, &results);
    }
    return status;
}

std::string ScriptedNetwork::ToHexText(const OcaUint8* bytes, OcaUint32 size)
{
    return ToHex(bytes, size);
}

ProxyTestBench::ProxyTestBench(OcaUint32 bufferSize)
    : m_host(),
      m_network(new ScriptedNetwork(NETWORK_ONO, bufferSize)),
      m_controller(&OcaCommandHandlerController::GetInstance()),
      m_sessionID(OCA_INVALID_SESSIONID),
      m_running(true)
{
    (void)OcaDeviceManager::GetInstance().Initialize();
    (void)OcaSubscriptionManager::GetInstance().SetNrEvents(16);
    (void)OcaSubscriptionManager::GetInstance().Initialize();
    (void)m_network->Register();
    (void)OcaBlock::GetRootBlock().AddObject(*m_network);
    (void)m_controller->Initialize(4096);
    // Connect follows Initialize and the network's registration, and the pump starts only
    // afterwards, so the session exists before any pass runs.
    m_sessionID = m_controller->Connect(NETWORK_ONO, OcaConnectParameters());
    m_pump = std::thread([this] {
        while (m_running.load())
        {
            m_controller->RunWithTimeout(5);
        }
    });
}

ProxyTestBench::~ProxyTestBench()
{
    // The pump is stopped and joined first, so no pass touches the controller or network while
    // they are shut down and freed.
    m_running.store(false);
    m_pump.join();
    (void)OcaSubscriptionManager::GetInstance().Shutdown();
    OcaSubscriptionManager::FreeInstance();
    m_controller->Shutdown();
    OcaCommandHandlerController::FreeInstance();
    // The network leaves the root block and is unregistered before it is destroyed, and the root
    // block is freed only after that.
    OcaBlock::GetRootBlock().RemoveObject(NETWORK_ONO);
    m_network->Unregister();
    m_network.reset();
    OcaBlock::FreeRootBlock();
    (void)OcaDeviceManager::GetInstance().Shutdown();
    OcaDeviceManager::FreeInstance();
    OcaNetworkManager::FreeInstance();
}

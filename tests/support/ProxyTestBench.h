#ifndef TESTS_SUPPORT_PROXYTESTBENCH_H
#define TESTS_SUPPORT_PROXYTESTBENCH_H

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/IOcaBlockObject.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "support/FakeControlNetwork.h"
#include "support/ScopedHostInterface.h"

class OcaCommandHandlerController;

// A control network whose peer answers every command that requires a
// response from a script the test fills: a status with encoded results, or
// silence. With the script empty the peer answers status 0 without results.
// Its parameter pool can be limited to a fixed number of buffers, and it
// counts how often the pool is asked for.
class ScriptedNetwork : public FakeControlNetwork, public IOcaBlockObject
{
public:
    ScriptedNetwork(OcaONo objectNumber, OcaUint32 bufferSize);
    ~ScriptedNetwork() override;

    void AnswerNext(OcaStatus status);
    // Results given as their encoding: a count and hex bytes.
    void AnswerNextRaw(OcaStatus status, OcaUint8 count, const std::string& hex);
    template <class Tuple>
    void AnswerNextWith(OcaStatus status, const Tuple& results)
    {
        OcaMessageParameters parameters(GetBufferSize());
        (void)parameters.WriteParameters(results, Writer());
        AnswerNextRaw(status, parameters.GetParameterCount(),
                      ToHexText(parameters.GetParameters(), parameters.GetParameterSize()));
    }
    // The next command gets no answer at all.
    void StaySilentNext();

    // Replaces the parameter pool by one of count buffers made up front.
    void LimitParameterBuffers(UINT16 count);
    OcaMessageParameters::Pool& ParameterPool();
    int ParameterPoolRequests() const;

    OcaUint32 GetBufferSize() const { return m_size; }

    // ---- IOcaBlockObject ----
    const OcaBlock* GetOwnerObject() const override { return m_owner; }
    OcaBlock* GetOwnerObject() override { return m_owner; }
    void SetOwnerObject(OcaBlock* owner) override { m_owner = owner; }

    // ---- IOcaControlNetwork ----
    OcaStatus SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                          const OcaMethodID& methodID, const OcaMessageParameters& parameters) override;
    OcaMessageParameters::Pool& GetMessageParameterPool() override;

private:
    struct Answer
    {
        bool silent;
        OcaStatus status;
        OcaUint8 count;
        std::string hex;
    };

    static std::string ToHexText(const OcaUint8* bytes, OcaUint32 size);

    const OcaUint32 m_size;
    OcaBlock* m_owner = nullptr;
    mutable std::mutex m_scriptMutex;
    std::deque<Answer> m_script;
    std::unique_ptr<OcaMessageParameters::Pool> m_limitedPool;
    std::unique_ptr<OcaMessageParameters::Pool> m_pool;
    std::atomic<int> m_poolRequests;
};

// The controller side of the proxies for one test: the host interface with
// a recording log, the controller command handler with its local pools, a
// scripted network in the root block with one open session, and a thread
// that runs the handler's passes until the bench ends. The process's own
// device manager exists, so session 1 reaches local objects.
class ProxyTestBench
{
public:
    static constexpr OcaONo NETWORK_ONO = 9000;

    explicit ProxyTestBench(OcaUint32 bufferSize = 1024);
    ~ProxyTestBench();

    OcaSessionID Session() const { return m_sessionID; }
    ScriptedNetwork& Network() { return *m_network; }
    RecordingLogSink& Log() { return m_host.Sink(); }
    OcaCommandHandlerController& Controller() { return *m_controller; }

    // The commands sent so far.
    std::vector<FakeControlNetwork::SentMessage> Sent() const { return m_network->SentCommands(); }

private:
    ProxyTestBench(const ProxyTestBench&) = delete;
    ProxyTestBench& operator=(const ProxyTestBench&) = delete;

    ScopedHostInterface m_host;
    std::unique_ptr<ScriptedNetwork> m_network;
    OcaCommandHandlerController* m_controller;
    OcaSessionID m_sessionID;
    std::atomic<bool> m_running;
    std::thread m_pump;
};

#endif

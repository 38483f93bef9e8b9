#ifndef TESTS_SUPPORT_FAKEDIRECTRESPONSENETWORK_H
#define TESTS_SUPPORT_FAKEDIRECTRESPONSENETWORK_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/IOcaBlockObject.h"
#include "common/OCA/OCF/IOcaDirectResponseNetwork.h"
#include "support/FakeControlNetwork.h"

// The fake control network with what a network offers whose blocking
// callers read their own responses, every step of it in the test's hands:
// whether a send hands the connection to its caller or leaves the response
// to the pass, whether a send is refused and when it returns, when and how
// a caller's read ends, and whether the network has shut down. So each
// window between a caller, the pass and the test's events opens on purpose
// instead of now and then. It is a member of the root block, as a
// controller's network is, so that the command handler connects through it.
class FakeDirectResponseNetwork : public FakeControlNetwork,
                                  public IOcaDirectResponseNetwork,
                                  public IOcaBlockObject
{
public:
    // Bounds every wait of the fake and of the test on it: a read nobody
    // ends returns AWAIT_TIMEOUT then rather than hang.
    static constexpr std::chrono::seconds BOUND{5};

    explicit FakeDirectResponseNetwork(OcaONo objectNumber = 9000, OcaUint32 bufferSize = 1024);

    // ---- What the test sets ----
    // Whether a command that went out hands the connection to its caller
    // (true by default) or leaves its response to the pass.
    void SetHandOver(bool handOver);
    // Sends for a response stay inside SendCommandForResponse until released.
    void HoldSends(bool hold);
    void SetShutDown(bool shutDown);
    // Ends the read of the caller reading now (waits, bounded, for one to
    // read); with AWAIT_RESPONSE it gets a response with the status.
    bool EndRead(AwaitOutcome outcome, OcaStatus status = OCASTATUS_OK);

    // ---- What the test waits for ----
    // Until count commands for a response came in, sent or refused.
    bool WaitForSends(std::size_t count);
    // How many commands for a response came in, sent or refused.
    std::size_t SendCount() const;
    // Until count callers have begun to read their own response.
    bool WaitForReads(std::size_t count);
    // Whether the caller reading now has its wake flag set.
    bool ReaderWoken();

    // ---- IOcaDirectResponseNetwork ----
    OcaStatus SendCommandForResponse(OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                                     const OcaMethodID& methodID, const OcaParameterSource& parameters,
                                     bool& reserved) override;
    AwaitOutcome AwaitResponse(OcaSessionID sessionID, OcaUint32 handle, INT32 timeoutMs,
                               const std::atomic<bool>& wake, OcaMessageResponse*& response) override;
    bool IsShutDown() const override;

    // ---- IOcaBlockObject ----
    const OcaBlock* GetOwnerObject() const override { return m_owner; }
    OcaBlock* GetOwnerObject() override { return m_owner; }
    void SetOwnerObject(OcaBlock* owner) override { m_owner = owner; }

private:
    OcaBlock* m_owner = nullptr;
    mutable std::mutex m_stepMutex;
    std::condition_variable m_changed;
    bool m_handOver = true;
    bool m_holdSends = false;
    bool m_shutDown = false;
    std::size_t m_sends = 0;
    std::size_t m_reads = 0;
    // The wake flag of the caller reading now; null while none reads.
    const std::atomic<bool>* m_readerWake = nullptr;
    // How the test ended the read now under way, once it did.
    bool m_readEnded = false;
    AwaitOutcome m_readOutcome = AWAIT_TIMEOUT;
    OcaStatus m_responseStatus = OCASTATUS_OK;
};

#endif // TESTS_SUPPORT_FAKEDIRECTRESPONSENETWORK_H

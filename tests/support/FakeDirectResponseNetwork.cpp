/*
 * A FakeControlNetwork that also acts as a direct-response network, letting a test step the
 * sending and reading threads by hand. SendCommandForResponse counts each send and can be held
 * back with HoldSends. AwaitResponse counts each read and blocks until EndRead supplies its
 * outcome. All stepping state lives under m_stepMutex, and each change is signalled on m_changed.
 * Every wait gives up after BOUND, so a test that goes wrong fails rather than hanging.
 */
#include "support/FakeDirectResponseNetwork.h"

#include "common/OCA/OCF/Messages/OcaMessageResponse.h"

// Out-of-class definition of the static member, needed when BOUND is bound to a reference
// parameter as wait_for does.
constexpr std::chrono::seconds FakeDirectResponseNetwork::BOUND;

FakeDirectResponseNetwork::FakeDirectResponseNetwork(OcaONo objectNumber, OcaUint32 bufferSize)
    : FakeControlNetwork(objectNumber, bufferSize)
{
}

void FakeDirectResponseNetwork::SetHandOver(bool handOver)
{
    std::lock_guard<std::mutex> lock(m_stepMutex);
    m_handOver = handOver;
}

void FakeDirectResponseNetwork::HoldSends(bool hold)
{
    std::lock_guard<std::mutex> lock(m_stepMutex);
    m_holdSends = hold;
    m_changed.notify_all();
}

void FakeDirectResponseNetwork::SetShutDown(bool shutDown)
{
    std::lock_guard<std::mutex> lock(m_stepMutex);
    m_shutDown = shutDown;
}

bool FakeDirectResponseNetwork::EndRead(AwaitOutcome outcome, OcaStatus status)
{
    std::unique_lock<std::mutex> lock(m_stepMutex);
    // Waits until a reader is parked in AwaitResponse and not yet ended. Returns false if none
    // arrives within BOUND.
    if (!m_changed.wait_for(lock, BOUND, [this] { return (nullptr != m_readerWake) && !m_readEnded; }))
    {
        return false;
    }
    // Marking the read ended means a second EndRead waits for the next read instead of ending this
    // one twice.
    m_readEnded = true;
    m_readOutcome = outcome;
    m_responseStatus = status;
    m_changed.notify_all();
    return true;
}

bool FakeDirectResponseNetwork::WaitForSends(std::size_t count)
{
    std::unique_lock<std::mutex> lock(m_stepMutex);
    return m_changed.wait_for(lock, BOUND, [this, count] { return m_sends >= count; });
}

std::size_t FakeDirectResponseNetwork::SendCount() const
{
    std::lock_guard<std::mutex> lock(m_stepMutex);
    return m_sends;
}

bool FakeDirectResponseNetwork::WaitForReads(std::size_t count)
{
    std::unique_lock<std::mutex> lock(m_stepMutex);
    return m_changed.wait_for(lock, BOUND, [this, count] { return m_reads >= count; });
}

bool FakeDirectResponseNetwork::ReaderWoken()
{
    std::lock_guard<std::mutex> lock(m_stepMutex);
    // False whenever no reader is parked, because the flag is known only during AwaitResponse.
    return (nullptr != m_readerWake) && m_readerWake->load();
}

OcaStatus FakeDirectResponseNetwork::SendCommandForResponse(OcaSessionID sessionID, OcaUint32 handle,
                                                            OcaONo targetONo, const OcaMethodID& methodID,
                                                            const OcaParameterSource& parameters, bool& reserved)
{
    bool handOver(false);
    {
        std::unique_lock<std::mutex> lock(m_stepMutex);
        ++m_sends;
        m_changed.notify_all();
        (void)m_changed.wait_for(lock, BOUND, [this] { return !m_holdSends; });
        handOver = m_handOver;
    }
    // Recorded and refused as the plain send is (SetSendStatus), as things
    // stand once the send is let go.
    const OcaStatus status(IOcaControlNetwork::SendCommand(static_cast<OcaBoolean>(true), sessionID, handle,
                                                           targetONo, methodID, parameters));
    // A reservation is reported only when the send succeeds and hand-over is set.
    reserved = (OCASTATUS_OK == status) && handOver;
    return status;
}

IOcaDirectResponseNetwork::AwaitOutcome FakeDirectResponseNetwork::AwaitResponse(OcaSessionID, OcaUint32 handle,
                                                                                 INT32,
                                                                                 const std::atomic<bool>& wake,
                                                                                 OcaMessageResponse*& response)
{
    response = nullptr;
    AwaitOutcome outcome(AWAIT_TIMEOUT);
    OcaStatus status(OCASTATUS_OK);
    {
        std::unique_lock<std::mutex> lock(m_stepMutex);
        ++m_reads;
        // Points at the caller's flag, which is only known to live for this call. That is why it
        // is cleared before returning.
        m_readerWake = &wake;
        m_readEnded = false;
        m_changed.notify_all();
        // If EndRead does not come within BOUND, the outcome stays AWAIT_TIMEOUT.
        if (m_changed.wait_for(lock, BOUND, [this] { return m_readEnded; }))
        {
            outcome = m_readOutcome;
            status = m_responseStatus;
        }
        m_readerWake = nullptr;
        m_readEnded = false;
    }
    if (AWAIT_RESPONSE == outcome)
    {
        // Lent without parameters, so the caller owns it until it gives it back through
        // ReturnMessage.
        response = LendResponse(handle, status);
    }
    return outcome;
}

bool FakeDirectResponseNetwork::IsShutDown() const
{
    std::lock_guard<std::mutex> lock(m_stepMutex);
    return m_shutDown;
}

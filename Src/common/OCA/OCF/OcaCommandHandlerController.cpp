#include "common/OCA/OCF/OcaCommandHandlerController.h"

#include "common/OCA/OCF/IOcaDirectResponseNetwork.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfEventSemaphore.h"
#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfMutexLock.h"
#include "common/OCA/OCF/Messages/OcaMessageNotification.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/OCA/OCF/OcaConnectParameters.h"
#include "common/OCA/OCF/OcaDeviceLogLimit.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/OcaParameterSource.h"
#include "common/Utilities/OcaAssert.h"

namespace
{

// Milliseconds left of a wait of timeout ms that started at the tick count
// start; 0 once it has passed.
INT32 RemainingTime(UINT32 start, INT32 timeout)
{
    if (timeout <= 0)
    {
        return (timeout < 0) ? timeout : 0;
    }
    const UINT32 elapsed(IOcfTimer::GetTimerTickCount() - start);
    return (elapsed >= static_cast<UINT32>(timeout)) ? 0 : static_cast<INT32>(static_cast<UINT32>(timeout) - elapsed);
}

// The response's results become the caller's. The response goes back to its
// network right after, so the two blocks trade storage instead of copying.
void HandOverResults(OcaMessageResponse& response, OcaMessageParameters& parmsOut)
{
    OcaMessageParameters& results(*response.GetParameterBuffer());
    if (results.GetBufferSize() == parmsOut.GetBufferSize())
    {
        parmsOut.Swap(results);
    }
    else
    {
        parmsOut = results;
    }
}

} // namespace

constexpr OcaUint16 OcaCommandHandlerController::DEFAULTHEARTBEATTIMEOUT;
constexpr OcaUint32 OcaCommandHandlerController::INVALID_HANDLE;
constexpr INT32 OcaCommandHandlerController::MESSAGERESPONSETIMEOUT;

OcaCommandHandlerController* OcaCommandHandlerController::m_pSingletonController(nullptr);

// ---- SynchronousMessageInfo ----

OcaCommandHandlerController::SynchronousMessageInfo::SynchronousMessageInfo(IOcaControlNetwork& network)
    : m_network(&network),
      m_handle(INVALID_HANDLE),
      m_activeCount(0),
      m_fate(SESSION_OPEN),
      m_response(nullptr),
      m_pSyncMutex(OcfHostInterface::GetInstance().RetrieveMutex()),
      m_pEventSemaphore(OcfHostInterface::GetInstance().RetrieveEventSemaphore()),
      m_directNetwork(dynamic_cast<IOcaDirectResponseNetwork*>(&network))
{
    OCA_ASSERT(nullptr != m_pSyncMutex);
    OCA_ASSERT(nullptr != m_pEventSemaphore);
}

OcaCommandHandlerController::SynchronousMessageInfo::~SynchronousMessageInfo()
{
}

void OcaCommandHandlerController::SynchronousMessageInfo::FreeResources()
{
    if (nullptr != m_pSyncMutex)
    {
        OcfHostInterface::GetInstance().ReleaseMutex(m_pSyncMutex);
        m_pSyncMutex = nullptr;
    }
    if (nullptr != m_pEventSemaphore)
    {
        OcfHostInterface::GetInstance().ReleaseEventSemaphore(m_pEventSemaphore);
        m_pEventSemaphore = nullptr;
    }
}

void OcaCommandHandlerController::SynchronousMessageInfo::Wake()
{
    m_wake.store(true, std::memory_order_release);
    (void)m_pEventSemaphore->Signal();
}

void OcaCommandHandlerController::SynchronousMessageInfo::SetCommandWithResponseActive(bool active)
{
    if (active)
    {
        ++m_activeCount;
    }
    else if (0 != m_activeCount)
    {
        --m_activeCount;
    }
}

// ---- The singleton ----

OcaCommandHandlerController::OcaCommandHandlerController(IOcaObjectDirectory& directory)
    : OcaCommandHandler(directory),
      m_lastHandle(INVALID_HANDLE),
      m_heartBeatTimeOut(DEFAULTHEARTBEATTIMEOUT),
      m_deviceDisconnectRequests(),
      m_synchronousMessageList(),
      m_responseTimeout(MESSAGERESPONSETIMEOUT),
      m_bShuttingDown(false)
{
}

OcaCommandHandlerController::~OcaCommandHandlerController()
{
    std::vector<std::pair<IOcaControlNetwork*, OcaMessageResponse*> > responses;
    {
        OcfMutexLock lock(m_pMutex);
        for (SynchronousMessageInfoList::iterator iter(m_synchronousMessageList.begin());
             iter != m_synchronousMessageList.end(); ++iter)
        {
            if (nullptr != iter->second.GetResponse())
            {
                responses.push_back(std::make_pair(&iter->second.GetNetwork(), iter->second.GetResponse()));
                iter->second.SetResponse(nullptr);
            }
            iter->second.FreeResources();
        }
        m_synchronousMessageList.clear();
    }
    // Networks are not called with the state mutex held.
    for (std::size_t index(0); index < responses.size(); ++index)
    {
        responses[index].first->ReturnMessage(responses[index].second);
    }
    if (this == m_pSingletonController)
    {
        m_pSingletonController = nullptr;
    }
}

void OcaCommandHandlerController::SetHeartbeatTime(OcaUint16 heartbeatTime)
{
    OcfMutexLock lock(m_pMutex);
    m_heartBeatTimeOut = heartbeatTime;
}

void OcaCommandHandlerController::SetResponseTimeout(INT32 milliseconds)
{
    OcfMutexLock lock(m_pMutex);
    m_responseTimeout = milliseconds;
}

OcaUint32 OcaCommandHandlerController::GetHandle()
{
    ++m_lastHandle;
    if (INVALID_HANDLE == m_lastHandle)
    {
        ++m_lastHandle;
    }
    return m_lastHandle;
}

bool OcaCommandHandlerController::IsDisconnectRequested(OcaSessionID sessionID) const
{
    return m_deviceDisconnectRequests.end() !=
           std::find(m_deviceDisconnectRequests.begin(), m_deviceDisconnectRequests.end(), sessionID);
}

// ---- Sessions ----

OcaSessionID OcaCommandHandlerController::Connect(OcaONo networkONo, const OcaConnectParameters& parameters)
{
    IOcaControlNetwork* pNetwork(m_directory.GetRootBlockNetwork(networkONo));
    if (nullptr == pNetwork)
    {
        return OCA_INVALID_SESSIONID;
    }

    OcaUint16 heartBeatTime(DEFAULTHEARTBEATTIMEOUT);
    {
        OcfMutexLock lock(m_pMutex);
        heartBeatTime = m_heartBeatTimeOut;
    }
    // Connecting may take long: no handler lock is held meanwhile.
    OcaSessionID sessionID(OCA_INVALID_SESSIONID);
    const OcaStatus status(pNetwork->Connect(heartBeatTime, parameters, sessionID));
    if (OCASTATUS_OK != status)
    {
        if (OCASTATUS_PARAMETER_ERROR == status)
        {
            OCA_LOG_ERROR_PARAMS("Invalid connection parameters for network with ONo %u", networkONo);
        }
        return OCA_INVALID_SESSIONID;
    }
    OCA_ASSERT(OCA_INVALID_SESSIONID != sessionID);

    OcfMutexLock lock(m_pMutex);
    // The pass may have entered it already, as accepted.
    m_ocaNetworkSessions[sessionID] = NetworkSessionInfo(networkONo, true);
    return sessionID;
}

OcaBoolean OcaCommandHandlerController::Disconnect(OcaSessionID sessionID)
{
    if (nullptr == FindNetwork(sessionID))
    {
        return static_cast<OcaBoolean>(false);
    }
    OcfMutexLock lock(m_pMutex);
    if (!IsDisconnectRequested(sessionID))
    {
        m_deviceDisconnectRequests.push_back(sessionID);
        m_disconnectRequestCount.store(m_deviceDisconnectRequests.size(), std::memory_order_release);
        SynchronousMessageInfoList::iterator smIter(m_synchronousMessageList.find(sessionID));
        if (m_synchronousMessageList.end() != smIter)
        {
            // A caller waiting on the session ends at once.
            smIter->second.Wake();
        }
    }
    return static_cast<OcaBoolean>(true);
}

void OcaCommandHandlerController::HandleNetworks(OcaUint32 timeout)
{
    // Most passes have nothing queued; they leave the state mutex to the
    // callers that a response of the last pass has just woken.
    if (0 != m_disconnectRequestCount.load(std::memory_order_acquire))
    {
        // The networks are looked up and close the sessions with the state
        // mutex released: a network takes it under its own (a new session's
        // identifier), so the two are never held the other way round.
        std::vector<OcaSessionID> sessions;
        std::vector<OcaONo> networkONos;
        {
            OcfMutexLock lock(m_pMutex);
            sessions.assign(m_deviceDisconnectRequests.begin(), m_deviceDisconnectRequests.end());
            for (OcaSessionID sessionID : sessions)
            {
                // Found only the first time: a session whose record is
                // still in use stays queued without its network.
                networkONos.push_back(FindNetworkONo(sessionID));
                m_ocaNetworkSessions.erase(sessionID);
            }
        }
        for (std::size_t index(0); index < sessions.size(); ++index)
        {
            IOcaControlNetwork* pNetwork(GetNetworkByONo(networkONos[index]));
            if (nullptr != pNetwork)
            {
                (void)pNetwork->Disconnect(sessions[index]);
            }
        }
        OcfMutexLock lock(m_pMutex);
        for (OcaSessionID sessionID : sessions)
        {
            OcaSessionList::iterator queued(
                std::find(m_deviceDisconnectRequests.begin(), m_deviceDisconnectRequests.end(), sessionID));
            if ((m_deviceDisconnectRequests.end() != queued) && ExecuteDisconnect(sessionID))
            {
                m_deviceDisconnectRequests.erase(queued);
            }
        }
        m_disconnectRequestCount.store(m_deviceDisconnectRequests.size(), std::memory_order_release);
    }
    OcaCommandHandler::HandleNetworks(timeout);
}

OcaBoolean OcaCommandHandlerController::ExecuteDisconnect(OcaSessionID sessionID)
{
    SynchronousMessageInfoList::iterator smIter(m_synchronousMessageList.find(sessionID));
    if (m_synchronousMessageList.end() == smIter)
    {
        return static_cast<OcaBoolean>(true);
    }
    SynchronousMessageInfo& record(smIter->second);
    record.Wake();
    if (record.IsCommandWithResponseActive())
    {
        // The connection is closed; a later pass frees the record once no
        // one uses it.
        return static_cast<OcaBoolean>(false);
    }
    // No caller holds or wants the sync mutex now: every one announces
    // itself under the state mutex before it queues for it, and releases it
    // under the state mutex when it is done. So it is freed without being
    // taken here, which would take it after the state mutex.
    record.FreeResources();
    m_synchronousMessageList.erase(smIter);
    return static_cast<OcaBoolean>(true);
}

// ---- Commands ----

OcaBoolean OcaCommandHandlerController::SendCommand(OcaSessionID sessionID, OcaONo targetONo,
                                                    const OcaMethodID& methodID,
                                                    const OcaMessageParameters& parameters)
{
    return SendCommand(sessionID, targetONo, methodID, OcaParameterSource(parameters));
}

OcaBoolean OcaCommandHandlerController::SendCommand(OcaSessionID sessionID, OcaONo targetONo,
                                                    const OcaMethodID& methodID, const OcaParameterSource& parameters)
{
    OcaONo networkONo(OCA_INVALID_ONO);
    OcaUint32 handle(INVALID_HANDLE);
    {
        OcfMutexLock lock(m_pMutex);
        if (!IsDisconnectRequested(sessionID))
        {
            networkONo = FindNetworkONo(sessionID);
        }
        if (OCA_INVALID_ONO != networkONo)
        {
            handle = GetHandle();
        }
    }
    // Looked up with the state mutex released (see GetNetworkByONo).
    IOcaControlNetwork* pNetwork(GetNetworkByONo(networkONo));
    if (nullptr == pNetwork)
    {
        OCA_LOG_ERROR_PARAMS("Failed to find network for sessionID %u", static_cast<unsigned int>(sessionID));
        return static_cast<OcaBoolean>(false);
    }
    const OcaStatus rc(pNetwork->SendCommand(static_cast<OcaBoolean>(false), sessionID, handle, targetONo, methodID,
                                             parameters));
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_WARNING_PARAMS("Sending message with handle %u failed", handle);
    }
    return static_cast<OcaBoolean>(OCASTATUS_OK == rc);
}

// The turn of one blocking caller on a session: the session's sync mutex,
// held from when the caller's turn comes until it is done. Released on
// every path, and under the state mutex where the record may go next.
class OcaCommandHandlerController::SessionTurn
{
public:
    explicit SessionTurn(IOcfMutex& syncMutex) : m_syncMutex(syncMutex), m_held(syncMutex.Take()) {}
    ~SessionTurn() { End(); }
    void End()
    {
        if (m_held)
        {
            m_held = false;
            m_syncMutex.Release();
        }
    }

private:
    SessionTurn(const SessionTurn&) = delete;
    SessionTurn& operator=(const SessionTurn&) = delete;

    IOcfMutex& m_syncMutex;
    bool m_held;
};

OcaStatus OcaCommandHandlerController::SendCommandWithResponse(OcaSessionID sessionID, OcaONo targetONo,
                                                               const OcaMethodID& methodID,
                                                               const OcaMessageParameters& parmsIn,
                                                               OcaMessageParameters& parmsOut)
{
    return SendCommandWithResponse(sessionID, targetONo, methodID, OcaParameterSource(parmsIn), parmsOut);
}

OcaStatus OcaCommandHandlerController::SendCommandWithResponse(OcaSessionID sessionID, OcaONo targetONo,
                                                               const OcaMethodID& methodID,
                                                               const OcaParameterSource& parmsIn,
                                                               OcaMessageParameters& parmsOut)
{
    IOcfMutex* pSyncMutex(nullptr);
    OcaUint32 handle(INVALID_HANDLE);
    INT32 timeout(MESSAGERESPONSETIMEOUT);
    // The network is looked up with the state mutex released (see
    // GetNetworkByONo), and taken below only if the session still names it.
    OcaONo networkONo(OCA_INVALID_ONO);
    {
        OcfMutexLock lock(m_pMutex);
        networkONo = FindNetworkONo(sessionID);
    }
    IOcaControlNetwork* pSessionNetwork(GetNetworkByONo(networkONo));
    {
        OcfMutexLock lock(m_pMutex);
        IOcaControlNetwork* pNetwork(nullptr);
        if (!IsEnding(sessionID) && (nullptr != pSessionNetwork) &&
            (FindNetworkONo(sessionID) == networkONo))
        {
            pNetwork = pSessionNetwork;
        }
        if (nullptr == pNetwork)
        {
            OCA_LOG_ERROR_PARAMS("Failed to find connection with sessionID %u, targetONo %u, methodIndex %u",
                                 static_cast<unsigned int>(sessionID), targetONo,
                                 static_cast<unsigned int>(methodID.GetMethodIndex()));
            return OCASTATUS_DEVICE_ERROR;
        }
        SynchronousMessageInfoList::iterator smIter(m_synchronousMessageList.find(sessionID));
        if (m_synchronousMessageList.end() == smIter)
        {
            smIter = m_synchronousMessageList.emplace(sessionID, *pNetwork).first;
        }
        // Announced before queuing on the sync mutex: the record stays.
        smIter->second.SetCommandWithResponseActive(true);
        pSyncMutex = smIter->second.GetSyncMutex();
        handle = GetHandle();
        timeout = m_responseTimeout;
    }

    // Waits while another blocking command on the session is in flight.
    SessionTurn turn(*pSyncMutex);

    IOcaControlNetwork* pNetwork(nullptr);
    IOcaDirectResponseNetwork* pDirect(nullptr);
    IOcfEventSemaphore* pSemaphore(nullptr);
    const std::atomic<bool>* pWake(nullptr);
    SessionFate fate(SESSION_OPEN);
    {
        OcfMutexLock lock(m_pMutex);
        SynchronousMessageInfo& record(m_synchronousMessageList.find(sessionID)->second);
        OCA_ASSERT(INVALID_HANDLE == record.GetHandle());
        // A session lost or closed while this caller queued ends its command
        // here: its connection would refuse the send, or nobody answer it.
        fate = FateOf(record, sessionID);
        if (SESSION_OPEN == fate)
        {
            record.ClearWake();
            record.SetHandle(handle);
            pNetwork = &record.GetNetwork();
            pDirect = record.GetDirectResponseNetwork();
            pSemaphore = record.GetEventSemaphore();
            pWake = &record.GetWakeFlag();
        }
        else
        {
            FinishTurn(record, turn);
        }
    }
    if (SESSION_OPEN != fate)
    {
        return EndUnanswered(fate, handle, sessionID);
    }

    // A network that lets the caller read its own response saves the run
    // thread's hand-off: one wake-up per command instead of two.
    bool reserved(false);
    OcaStatus status(OCASTATUS_OK);
    if (nullptr != pDirect)
    {
        status = pDirect->SendCommandForResponse(sessionID, handle, targetONo, methodID, parmsIn, reserved);
    }
    else
    {
        status = pNetwork->SendCommand(static_cast<OcaBoolean>(true), sessionID, handle, targetONo, methodID, parmsIn);
    }
    if ((OCASTATUS_OK == status) && reserved)
    {
        return AwaitOwnResponse(sessionID, handle, *pNetwork, *pDirect, *pWake, *pSemaphore, timeout, parmsOut, turn);
    }
    if (OCASTATUS_OK == status)
    {
        // Ends the turn itself, with what it reads of the record.
        return AwaitResponse(sessionID, handle, *pSemaphore, IOcfTimer::GetTimerTickCount(), timeout, parmsOut, turn);
    }
    return EndRefused(sessionID, handle, status, pDirect, turn);
}

OcaStatus OcaCommandHandlerController::EndUnanswered(SessionFate fate, OcaUint32 handle, OcaSessionID sessionID)
{
    if (SESSION_CLOSED == fate)
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    OCA_ASSERT(SESSION_LOST == fate);
    // No response can come any more.
    OCA_LOG_ERROR_PARAMS("Message with handle %u lost with session %u", handle, static_cast<unsigned int>(sessionID));
    return OCASTATUS_DEVICE_ERROR;
}

OcaStatus OcaCommandHandlerController::EndRefused(OcaSessionID sessionID, OcaUint32 handle, OcaStatus status,
                                                  IOcaDirectResponseNetwork* pDirect, SessionTurn& turn)
{
    // Such a network refuses with 10 only a connection that is no longer
    // open: broken (the device is lost, though not reported yet), or closed
    // by the network's shutdown. Asked before the state mutex is taken.
    SessionFate seen(SESSION_OPEN);
    if ((nullptr != pDirect) && (OCASTATUS_PROCESSING_FAILED == status))
    {
        seen = pDirect->IsShutDown() ? SESSION_CLOSED : SESSION_LOST;
    }
    SessionFate fate(SESSION_OPEN);
    {
        OcfMutexLock lock(m_pMutex);
        SynchronousMessageInfo& record(m_synchronousMessageList.find(sessionID)->second);
        Settle(record, sessionID, seen);
        fate = FateOf(record, sessionID);
        FinishTurn(record, turn);
    }
    // Any other refusal keeps its status while nothing ended the session.
    return (SESSION_OPEN == fate) ? status : EndUnanswered(fate, handle, sessionID);
}

void OcaCommandHandlerController::FinishTurn(SynchronousMessageInfo& record, SessionTurn& turn)
{
    record.SetHandle(INVALID_HANDLE);
    record.SetCommandWithResponseActive(false);
    // Before the state mutex goes: the disconnect pass may free the record
    // as soon as it sees no caller.
    turn.End();
}

OcaStatus OcaCommandHandlerController::AwaitResponse(OcaSessionID sessionID, OcaUint32 handle,
                                                     IOcfEventSemaphore& semaphore, UINT32 start, INT32 timeout,
                                                     OcaMessageParameters& parmsOut, SessionTurn& turn)
{
    for (;;)
    {
        const bool woken(semaphore.Wait(RemainingTime(start, timeout)));

        IOcaControlNetwork* pNetwork(nullptr);
        OcaMessageResponse* pResponse(nullptr);
        SessionFate fate(SESSION_OPEN);
        {
            // One section reads the outcome and, unless the wait goes on,
            // ends the caller's turn.
            OcfMutexLock lock(m_pMutex);
            SynchronousMessageInfo& record(m_synchronousMessageList.find(sessionID)->second);
            pNetwork = &record.GetNetwork();
            pResponse = record.GetResponse();
            record.SetResponse(nullptr);
            if (woken)
            {
                fate = FateOf(record, sessionID);
            }
            if (!woken || (nullptr != pResponse) || (SESSION_OPEN != fate))
            {
                // A response that comes later no longer matches.
                FinishTurn(record, turn);
            }
        }

        if (!woken)
        {
            OCA_LOG_ERROR_PARAMS("Message with handle %u timed out", handle);
            pNetwork->ReturnMessage(pResponse);
            return OCASTATUS_TIMEOUT;
        }
        if (nullptr != pResponse)
        {
            const OcaStatus status(pResponse->GetStatus());
            if (OCASTATUS_OK == status)
            {
                HandOverResults(*pResponse, parmsOut);
            }
            pNetwork->ReturnMessage(pResponse);
            return status;
        }
        if (SESSION_OPEN != fate)
        {
            return EndUnanswered(fate, handle, sessionID);
        }
        // A signal left over from a response that came just after an
        // earlier caller's time-out: wait on for this command's response.
    }
}

OcaStatus OcaCommandHandlerController::AwaitOwnResponse(OcaSessionID sessionID, OcaUint32 handle,
                                                        IOcaControlNetwork& network, IOcaDirectResponseNetwork& direct,
                                                        const std::atomic<bool>& wake, IOcfEventSemaphore& semaphore,
                                                        INT32 timeout, OcaMessageParameters& parmsOut,
                                                        SessionTurn& turn)
{
    const UINT32 start(IOcfTimer::GetTimerTickCount());
    OcaMessageResponse* pResponse(nullptr);
    const IOcaDirectResponseNetwork::AwaitOutcome outcome(
        direct.AwaitResponse(sessionID, handle, timeout, wake, pResponse));
    if (IOcaDirectResponseNetwork::AWAIT_PASS == outcome)
    {
        // The pass supervises the session now and hands the response over,
        // if it comes, within what is left of the time-out.
        return AwaitResponse(sessionID, handle, semaphore, start, timeout, parmsOut, turn);
    }
    // What the caller saw of the connection: it broke (a loss), or the
    // network closed it (a disconnect or its shutdown); a wake tells nothing
    // of its own, whoever woke the caller settled the session first.
    SessionFate seen(SESSION_OPEN);
    if (IOcaDirectResponseNetwork::AWAIT_LOST == outcome)
    {
        seen = SESSION_LOST;
    }
    else if (IOcaDirectResponseNetwork::AWAIT_CLOSED == outcome)
    {
        seen = SESSION_CLOSED;
    }
    const bool answered((IOcaDirectResponseNetwork::AWAIT_RESPONSE == outcome) ||
                        (IOcaDirectResponseNetwork::AWAIT_TIMEOUT == outcome));
    SessionFate fate(SESSION_OPEN);
    {
        OcfMutexLock lock(m_pMutex);
        SynchronousMessageInfo& record(m_synchronousMessageList.find(sessionID)->second);
        if (!answered)
        {
            Settle(record, sessionID, seen);
            fate = FateOf(record, sessionID);
        }
        if (answered || (SESSION_OPEN != fate))
        {
            FinishTurn(record, turn);
        }
    }
    if (IOcaDirectResponseNetwork::AWAIT_RESPONSE == outcome)
    {
        const OcaStatus status(pResponse->GetStatus());
        if (OCASTATUS_OK == status)
        {
            HandOverResults(*pResponse, parmsOut);
        }
        network.ReturnMessage(pResponse);
        return status;
    }
    if (IOcaDirectResponseNetwork::AWAIT_TIMEOUT == outcome)
    {
        OCA_LOG_ERROR_PARAMS("Message with handle %u timed out", handle);
        return OCASTATUS_TIMEOUT;
    }
    if (SESSION_OPEN != fate)
    {
        return EndUnanswered(fate, handle, sessionID);
    }
    // Woken with nothing decided: the pass has the connection back and
    // hands the response over, as after AWAIT_PASS.
    return AwaitResponse(sessionID, handle, semaphore, start, timeout, parmsOut, turn);
}

void OcaCommandHandlerController::OnSessionLost(OcaSessionID sessionID)
{
    IOcaDirectResponseNetwork* pDirect(nullptr);
    {
        OcfMutexLock lock(m_pMutex);
        SynchronousMessageInfoList::iterator smIter(m_synchronousMessageList.find(sessionID));
        if (m_synchronousMessageList.end() == smIter)
        {
            return;
        }
        pDirect = smIter->second.GetDirectResponseNetwork();
    }
    // A network that shut down reports its sessions lost too; it is asked
    // with the state mutex released. The record outlives this: it is freed
    // only on this thread.
    const SessionFate seen(((nullptr != pDirect) && pDirect->IsShutDown()) ? SESSION_CLOSED : SESSION_LOST);
    OcfMutexLock lock(m_pMutex);
    SynchronousMessageInfo& record(m_synchronousMessageList.find(sessionID)->second);
    Settle(record, sessionID, seen);
    if (INVALID_HANDLE != record.GetHandle())
    {
        record.Wake();
    }
    const NetworkSessionInfo* pInfo(FindOcaNetworkSession(sessionID));
    if ((nullptr != pInfo) && !pInfo->m_bActiveConnected && !IsDisconnectRequested(sessionID))
    {
        // The pass drops a session the device opened as soon as it is lost,
        // and its ID may serve a new session later: the record goes as after
        // a disconnect, once no caller uses it.
        m_deviceDisconnectRequests.push_back(sessionID);
        m_disconnectRequestCount.store(m_deviceDisconnectRequests.size(), std::memory_order_release);
    }
}

// ---- Received messages ----

void OcaCommandHandlerController::HandleControllerMessage(OcaSessionID sessionID, const IOcaControlNetwork& ocaNetwork,
                                                          const OcaMessageGeneral& msg, bool& ownsMsg)
{
    ownsMsg = false;
    switch (msg.GetMessageType())
    {
    case OcaHeader::OCA_MSG_RSP:
        HandleResponse(sessionID, ocaNetwork, msg, ownsMsg);
        break;
    case OcaHeader::OCA_MSG_NTF:
        HandleNotification(sessionID, ocaNetwork, msg);
        break;
    default:
        break;
    }
}

void OcaCommandHandlerController::HandleResponse(OcaSessionID sessionID, const IOcaControlNetwork& ocaNetwork,
                                                 const OcaMessageGeneral& msg, bool& ownsMsg)
{
    OCA_LOG_TRACE_PARAMS("Received a response message from device (session %u)",
                         static_cast<unsigned int>(sessionID));
    OcaMessageResponse* pResponse(dynamic_cast<OcaMessageResponse*>(const_cast<OcaMessageGeneral*>(&msg)));
    OCA_ASSERT(nullptr != pResponse);

    IOcfEventSemaphore* pSemaphore(nullptr);
    {
        OcfMutexLock lock(m_pMutex);
        SynchronousMessageInfoList::iterator smIter(m_synchronousMessageList.find(sessionID));
        // A second response with the same handle finds the first still
        // stored and is treated as unknown rather than replacing it.
        if ((m_synchronousMessageList.end() != smIter) && (INVALID_HANDLE != smIter->second.GetHandle()) &&
            (smIter->second.GetHandle() == pResponse->GetHandle()) && (nullptr == smIter->second.GetResponse()))
        {
            OCA_ASSERT(&(smIter->second.GetNetwork()) == &ocaNetwork);
            smIter->second.SetResponse(pResponse);
            ownsMsg = true;
            pSemaphore = smIter->second.GetEventSemaphore();
        }
        else
        {
            OCA_LOG_WARNING_FROM_DEVICE("Got an unknown response handle=%u from device (session %u)",
                                        pResponse->GetHandle(), static_cast<unsigned int>(sessionID));
        }
    }
    // The record outlives this: it is freed only on this thread, and only
    // once its caller is done.
    if ((nullptr != pSemaphore) && !pSemaphore->Signal())
    {
        OCA_LOG_ERROR_PARAMS("Failed to signal that a synchronous response is available for session %u",
                             static_cast<unsigned int>(sessionID));
    }
}

void OcaCommandHandlerController::HandleNotification(OcaSessionID sessionID, const IOcaControlNetwork& ocaNetwork,
                                                     const OcaMessageGeneral& msg)
{
    const OcaMessageNotification* pNotification(dynamic_cast<const OcaMessageNotification*>(&msg));
    OCA_ASSERT(nullptr != pNotification);
    OcaRoot* pTarget(m_directory.GetObject(pNotification->GetTargetONo()));
    if (nullptr == pTarget)
    {
        OCA_LOG_WARNING_FROM_DEVICE("Notification recipient %u not found for event on session %u",
                                    pNotification->GetTargetONo(), static_cast<unsigned int>(sessionID));
        return;
    }
    // No handler lock is held: the event handlers' callbacks may call back.
    const OcaStatus rc(m_directory.Execute(*pTarget, ocaNetwork.GetReader(), ocaNetwork.GetWriter(), sessionID,
                                           pNotification->GetMethodID(), pNotification->GetParameters(), nullptr));
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_ERROR_FROM_DEVICE("OCA_MSG_NTF failure execution rc = %d at recipient %u on session %u",
                                  static_cast<int>(rc), pNotification->GetTargetONo(),
                                  static_cast<unsigned int>(sessionID));
    }
}

// ---- Shutdown ----

void OcaCommandHandlerController::Shutdown()
{
    // Snapshot under the state mutex; taking part in each record keeps it
    // from being freed while this walks the list without the mutex.
    std::vector<OcaSessionID> sessions;
    std::vector<IOcfMutex*> syncMutexes;
    {
        OcfMutexLock lock(m_pMutex);
        m_bShuttingDown = true;
        for (SynchronousMessageInfoList::iterator iter(m_synchronousMessageList.begin());
             iter != m_synchronousMessageList.end(); ++iter)
        {
            // Ends every wait, whichever way its caller waits.
            iter->second.Wake();
            iter->second.SetCommandWithResponseActive(true);
            sessions.push_back(iter->first);
            syncMutexes.push_back(iter->second.GetSyncMutex());
        }
    }
    for (std::size_t index(0); index < syncMutexes.size(); ++index)
    {
        // Waits until the caller that holds it has finished.
        (void)syncMutexes[index]->Take();
        syncMutexes[index]->Release();
    }
    {
        OcfMutexLock lock(m_pMutex);
        for (std::size_t index(0); index < sessions.size(); ++index)
        {
            SynchronousMessageInfoList::iterator smIter(m_synchronousMessageList.find(sessions[index]));
            if (m_synchronousMessageList.end() != smIter)
            {
                smIter->second.SetCommandWithResponseActive(false);
            }
        }
    }
    OcaCommandHandler::Shutdown();
}

/*
 * Runs the device side of the control protocol, one pass per RunWithTimeout call. The pass takes
 * the run mutex, looks up the networks again only when the directory's generation has changed, and
 * waits on all their sockets through the select function. It then lets each control network report
 * new, lost and keep-alive sessions and drains its pending messages, running commands through the
 * directory and sending their responses. A session map from session ID to network object number
 * and an active flag, the local pools and the delegate slots are guarded by the state mutex, which
 * is never held while a delegate, target or network runs. Notifications go either to in-process
 * targets through a small buffer pool or out through the session's network. Initialize must come
 * before any local traffic, and Shutdown before destruction.
 */
#include "common/OCA/OCF/OcaCommandHandler.h"

#include <atomic>
#include <limits>
#include <tuple>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfMutexLock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCF/LocalReader.h"
#include "common/OCA/OCF/LocalWriter.h"
#include "common/OCA/OCF/Messages/OcaMessageCommand.h"
#include "common/OCA/OCF/Messages/OcaMessageNotification.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/Utilities/ObjectPool.h"
#include "common/Utilities/OcaAssert.h"

namespace
{

// Local parameter buffers: two are held by the local responses for their
// whole life, three serve inputs and local notifications.
const OcaUint16 gs_nrLocalParameterBuffers(5);
const OcaUint16 gs_nrLocalResponses(2);

// Room for the lists refilled on every pass.
const std::size_t gs_networkListSize(4);
// Sized for the session lists of one pass, so that refilling them normally needs no new
// allocation.
const std::size_t gs_sessionListSize(OCA_SELECTABLE_SET_SIZE);

// Atomic so that SetSelectFunction can swap it while a pass runs on another thread; each pass
// loads it once, just before waiting.
std::atomic<OcaCommandHandler::SelectFunction> gs_selectFunction(&OcfSelectableSet::Select);

// The select wait time is a signed 32-bit value, so larger timeouts are clamped. Example:
// 0xFFFFFFFF becomes 2147483647 and 1000 stays 1000.
INT32 ToWaitTime(OcaUint32 timeout)
{
    const OcaUint32 longest(static_cast<OcaUint32>(std::numeric_limits<INT32>::max()));
    return static_cast<INT32>((timeout > longest) ? longest : timeout);
}

// Delegate slots, read and changed under the state mutex. A delegate is
// called after the mutex is released: it may call back into the handler.
template <class Delegate>
bool RegisterDelegate(IOcfMutex* stateMutex, Delegate*& slot, Delegate* pDelegate)
{
    // A slot holds one delegate; registering while one is already set answers false and keeps the
    // old one.
    OcfMutexLock lock(stateMutex);
    if (nullptr != slot)
    {
        return false;
    }
    slot = pDelegate;
    return true;
}

template <class Delegate>
bool UnregisterDelegate(IOcfMutex* stateMutex, Delegate*& slot, const Delegate* pDelegate)
{
    OcfMutexLock lock(stateMutex);
    // Only the delegate currently in the slot can remove itself; null or any other pointer answers
    // false and leaves the slot alone.
    if ((nullptr == pDelegate) || (pDelegate != slot))
    {
        return false;
    }
    slot = nullptr;
    return true;
}

template <class Delegate>
Delegate* ReadDelegate(IOcfMutex* stateMutex, Delegate* const& slot)
{
    // The pointer is copied out under the lock, and the caller invokes it after the lock is gone.
    OcfMutexLock lock(stateMutex);
    return slot;
}

} // namespace

OcaCommandHandler* OcaCommandHandler::m_pSingleton(nullptr);

void OcaCommandHandler::SetSelectFunction(SelectFunction function)
{
    // A null function puts back the default select.
    gs_selectFunction = (nullptr == function) ? &OcfSelectableSet::Select : function;
}

// Both mutexes come from the host interface. The run mutex lets only one thread do a pass at a
// time; the state mutex guards the session map, the session counter, the local pools and the
// delegate slots.
OcaCommandHandler::OcaCommandHandler(IOcaObjectDirectory& directory)
    : m_directory(directory),
      m_ocaNetworkSessions(),
      m_sessionId(OCA_INVALID_SESSIONID),
      m_pMutex(OcfHostInterface::GetInstance().RetrieveMutex()),
      m_pRunMutex(OcfHostInterface::GetInstance().RetrieveMutex()),
      m_pKeepAliveReceivedDelegate(nullptr),
      m_pConnectionEstablishedDelegate(nullptr),
      m_pConnectionLostDelegate(nullptr),
      m_pLocalMessageParameterPool(),
      m_pLocalResponsePool(),
      m_localWriter(),
      m_localReader(),
      m_controlNetworkList(),
      m_selectableNetworkList(),
      m_sessionList(),
      m_pReadSet(),
      m_pWriteSet(),
      m_pExceptSet(),
      m_notificationSink(*this)
{
    // Reserved once, so refilling these lists inside passes normally does not allocate.
    m_controlNetworkList.reserve(gs_networkListSize);
    m_selectableNetworkList.reserve(gs_networkListSize);
    m_sessionList.reserve(gs_sessionListSize);
}

OcaCommandHandler::~OcaCommandHandler()
{
    // The pools must already be gone, so Shutdown has to run before the handler is destroyed.
    OCA_ASSERT(nullptr == m_pLocalMessageParameterPool);
    OCA_ASSERT(nullptr == m_pLocalResponsePool);

    // Each mutex is handed back to the host interface it came from.
    if (nullptr != m_pRunMutex)
    {
        OcfHostInterface::GetInstance().ReleaseMutex(m_pRunMutex);
        m_pRunMutex = nullptr;
    }
    if (nullptr != m_pMutex)
    {
        OcfHostInterface::GetInstance().ReleaseMutex(m_pMutex);
        m_pMutex = nullptr;
    }
    m_pKeepAliveReceivedDelegate = nullptr;
    m_pConnectionEstablishedDelegate = nullptr;
    m_pConnectionLostDelegate = nullptr;
}

// A size of 0, or a second call while the pools exist, creates nothing. Without pools, local
// commands and local notifications fail later. The answer is always true.
OcaBoolean OcaCommandHandler::Initialize(OcaUint32 maxLocalBufferSize)
{
    OcfMutexLock lock(m_pMutex);
    if ((0 != maxLocalBufferSize) && (nullptr == m_pLocalMessageParameterPool))
    {
        m_pLocalMessageParameterPool =
            std::make_unique<OcaMessageParameters::Pool>(gs_nrLocalParameterBuffers, maxLocalBufferSize);
        m_pLocalMessageParameterPool->Initialize();
        OCA_ASSERT(nullptr == m_pLocalResponsePool);
        // Responses draw their buffers from the parameter pool, so that pool is made and
        // initialized first.
        m_pLocalResponsePool =
            std::make_unique<LocalMessageResponse::Pool>(gs_nrLocalResponses, *m_pLocalMessageParameterPool);
        m_pLocalResponsePool->Initialize();
    }
    return static_cast<OcaBoolean>(true);
}

void OcaCommandHandler::Shutdown()
{
    OcfMutexLock lock(m_pMutex);
    // The sessions are only forgotten; no network is asked to disconnect them.
    m_ocaNetworkSessions.clear();
    // The responses hold buffers of the parameter pool: they go first.
    if (nullptr != m_pLocalResponsePool)
    {
        m_pLocalResponsePool->Shutdown();
        m_pLocalResponsePool.reset();
    }
    if (nullptr != m_pLocalMessageParameterPool)
    {
        m_pLocalMessageParameterPool->Shutdown();
        m_pLocalMessageParameterPool.reset();
    }
}

// The lists and sets used below are touched only while the run mutex is held, which serializes
// passes started from several threads.
void OcaCommandHandler::RunWithTimeout(OcaUint32 timeout)
{
    TakeRunMutex();
    // The lists change only when a network is added or removed: looked up
    // then, with each control network's object number, not on every pass.
    const std::uint32_t generation(m_directory.GetNetworksGeneration());
    // On the first pass m_networksKnown is false, so the lists are always fetched once. The object
    // numbers come back in the same order as the control networks, one per network.
    if (!m_networksKnown || (generation != m_networksGeneration))
    {
        m_directory.GetControlNetworks(m_controlNetworkList, m_controlNetworkONos);
        m_directory.GetSelectableNetworks(m_selectableNetworkList);
        m_networksGeneration = generation;
        m_networksKnown = true;
    }
    // Sockets are handled before messages, so a message received in this pass is answered in the
    // same pass.
    HandleNetworks(timeout);
    HandleMessages();
    ReleaseRunMutex();
}

// The fast path skips a directory lookup for each network. Once the generation moves during a
// pass, each network is checked one by one, so one removed after the lists were taken is skipped.
template <class Network>
bool OcaCommandHandler::IsCurrentNetwork(const Network* network) const
{
    // While no network was added or removed since the lists were taken,
    // every listed one is still registered.
    return (m_networksKnown && (m_directory.GetNetworksGeneration() == m_networksGeneration)) ||
           m_directory.IsValidNetwork(network);
}

void OcaCommandHandler::HandleNetworks(OcaUint32 timeout)
{
    // The three sets are created on the first pass, then reused and emptied on every pass.
    if (nullptr == m_pReadSet)
    {
        m_pReadSet.reset(new OcfSelectableSet());
        m_pWriteSet.reset(new OcfSelectableSet());
        m_pExceptSet.reset(new OcfSelectableSet());
    }
    OcfSelectableSet& readSet(*m_pReadSet);
    OcfSelectableSet& writeSet(*m_pWriteSet);
    OcfSelectableSet& exceptSet(*m_pExceptSet);
    readSet.Clear();
    writeSet.Clear();
    exceptSet.Clear();

    bool messagePending(false);
    for (std::vector<IOcaControlNetwork*>::iterator iter(m_controlNetworkList.begin());
         iter != m_controlNetworkList.end(); ++iter)
    {
        OCA_ASSERT(nullptr != *iter);
        if (IsCurrentNetwork(*iter))
        {
            (*iter)->AddSelectables(readSet, writeSet, exceptSet);
            if (!messagePending)
            {
                // Networks are asked only until one has a waiting message; that one message is
                // enough to make the wait zero.
                messagePending = static_cast<bool>((*iter)->HasPendingMessage());
            }
        }
    }
    for (std::vector<IOcaSelectableNetwork*>::iterator iter(m_selectableNetworkList.begin());
         iter != m_selectableNetworkList.end(); ++iter)
    {
        // Selectable entries may be null and are skipped; control entries must not be null.
        if ((nullptr != *iter) && IsCurrentNetwork(*iter))
        {
            (*iter)->AddSelectables(readSet, writeSet, exceptSet);
        }
    }

    // Every network looks at the sets itself; the outcome is not needed.
    // A waiting message must not wait for socket activity.
    (void)gs_selectFunction.load()(&readSet, &writeSet, &exceptSet, messagePending ? 0 : ToWaitTime(timeout), true);

    // Walked by index because m_controlNetworkONos matches the control list entry for entry.
    for (std::size_t index(0); index < m_controlNetworkList.size(); ++index)
    {
        IOcaControlNetwork* network(m_controlNetworkList[index]);
        if (IsCurrentNetwork(network))
        {
            HandleOcaControlNetwork(network, m_controlNetworkONos[index], readSet, writeSet, exceptSet);
        }
    }
    for (std::vector<IOcaSelectableNetwork*>::iterator iter(m_selectableNetworkList.begin());
         iter != m_selectableNetworkList.end(); ++iter)
    {
        if ((nullptr != *iter) && IsCurrentNetwork(*iter))
        {
            (*iter)->HandleSelectables(readSet, writeSet, exceptSet);
        }
    }
}

void OcaCommandHandler::HandleOcaControlNetwork(IOcaControlNetwork* network, OcaONo networkONo,
                                                const OcfSelectableSet& readSet, const OcfSelectableSet& writeSet,
                                                const OcfSelectableSet& exceptSet)
{
    if (nullptr == network)
    {
        return;
    }
    // The network reads its sockets first, so the session lists taken below include what happened
    // in this pass.
    network->HandleSelectables(readSet, writeSet, exceptSet);

    // A reset request is passed to the directory before any sessions are handled.
    if (network->HasReceivedDeviceResetRequest())
    {
        m_directory.ResetDevice();
    }

    // m_sessionList is refilled by each of the three queries below and only read between them.
    network->GetNewConnections(m_sessionList);
    for (OcaSessionList::const_iterator iter(m_sessionList.begin()); iter != m_sessionList.end(); ++iter)
    {
        {
            OcfMutexLock lock(m_pMutex);
            // An entry that Connect recorded keeps its active flag.
            if (m_ocaNetworkSessions.end() == m_ocaNetworkSessions.find(*iter))
            {
                // A passive session is recorded under this network's object number with the active
                // flag false.
                m_ocaNetworkSessions[*iter] = NetworkSessionInfo(networkONo, false);
            }
        }
        // Called after the lock scope has closed, so the delegate may call back into the handler.
        ConnectionEstablished(*iter);
    }

    network->GetConnectionsLost(m_sessionList);
    for (OcaSessionList::const_iterator iter(m_sessionList.begin()); iter != m_sessionList.end(); ++iter)
    {
        const OcaSessionID sessionID(*iter);
        // Order on loss: the handler's own hook, then the directory, then the registered delegate.
        OnSessionLost(sessionID);
        m_directory.SessionLost(sessionID);
        ConnectionLost(sessionID);

        // A session this process opened stays until the controller
        // disconnects it. The network is looked up and disconnected with
        // this handler's mutex released: a network takes this mutex under
        // its own (a new session's identifier), so the two are never held
        // the other way.
        OcaONo sessionNetworkONo(OCA_INVALID_ONO);
        {
            OcfMutexLock lock(m_pMutex);
            const NetworkSessionInfo* pInfo(FindOcaNetworkSession(sessionID));
            // Only a session opened by a controller, with the flag false, is removed and
            // disconnected here; one this process opened keeps its entry.
            if ((nullptr != pInfo) && !pInfo->m_bActiveConnected)
            {
                sessionNetworkONo = pInfo->m_networkONo;
            }
        }
        // Looked up with the state mutex released, because the directory lookup is not made under
        // it.
        IOcaControlNetwork* pSessionNetwork(GetNetworkByONo(sessionNetworkONo));
        if (nullptr != pSessionNetwork)
        {
            bool erased(false);
            {
                OcfMutexLock lock(m_pMutex);
                OcaNetworkSessionMap::iterator entry(m_ocaNetworkSessions.find(sessionID));
                // Checked again because the entry may have changed between the two locks. It is
                // erased only if it is still passive and still on the same network, so exactly one
                // caller disconnects it.
                if ((m_ocaNetworkSessions.end() != entry) && !entry->second.m_bActiveConnected &&
                    (sessionNetworkONo == entry->second.m_networkONo))
                {
                    m_ocaNetworkSessions.erase(entry);
                    erased = true;
                }
            }
            if (erased)
            {
                (void)pSessionNetwork->Disconnect(sessionID);
            }
        }
    }

    // Each keep-alive is passed on to the delegate, if one is registered.
    network->GetSessionsWithKeepAliveReceived(m_sessionList);
    for (OcaSessionList::const_iterator iter(m_sessionList.begin()); iter != m_sessionList.end(); ++iter)
    {
        KeepAliveReceived(*iter);
    }
}

void OcaCommandHandler::HandleMessages()
{
    for (std::vector<IOcaControlNetwork*>::iterator iter(m_controlNetworkList.begin());
         iter != m_controlNetworkList.end(); ++iter)
    {
        OCA_ASSERT(nullptr != *iter);
        if (IsCurrentNetwork(*iter))
        {
            HandleMessagesOcaControlNetwork(*iter);
        }
    }
}

// Takes messages until the network reports that none are waiting or hands back no message.
void OcaCommandHandler::HandleMessagesOcaControlNetwork(IOcaControlNetwork* network)
{
    if (nullptr == network)
    {
        return;
    }
    OcaBoolean moreComing(static_cast<OcaBoolean>(true));
    while (moreComing)
    {
        OcaMessageSessionID messageSession;
        // moreComing is set by the network and ends the loop after the last message.
        network->GetFirstPendingMessage(messageSession, moreComing);
        OcaMessageGeneral* pMessage(messageSession.message);
        if (nullptr == pMessage)
        {
            break;
        }
        // Only HandleControllerMessage can claim the message; anything not claimed goes back to
        // the network.
        bool ownsMsg(false);
        switch (pMessage->GetMessageType())
        {
        case OcaHeader::OCA_MSG_CMD:
        case OcaHeader::OCA_MSG_CMD_RRQ:
        {
            const OcaMessageCommand* pCommand(dynamic_cast<const OcaMessageCommand*>(pMessage));
            OCA_ASSERT(nullptr != pCommand);
            if (OcaHeader::OCA_MSG_CMD == pMessage->GetMessageType())
            {
                // A command without response: the outcome is only logged.
                HandleCommand(*network, messageSession.sessionID, *pCommand);
            }
            else
            {
                HandleCommandWithResponse(*network, messageSession.sessionID, *pCommand);
            }
            break;
        }
        case OcaHeader::OCA_MSG_NTF:
        case OcaHeader::OCA_MSG_RSP:
        {
            // A device may send such messages without end: what they make
            // the handler log is limited per device.
            const OcaDeviceLogLimit::Scope fromDevice(m_deviceLogLimit, messageSession.sessionID,
                                                      messageSession.sender);
            // Controller-side messages are delegated; the scope above limits the logging one
            // device can cause.
            HandleControllerMessage(messageSession.sessionID, *network, *pMessage, ownsMsg);
            break;
        }
        // Keep-alives and any unknown type are ignored and returned to the network.
        case OcaHeader::OCA_MSG_KEEP_ALIVE:
        default:
            // The network has already noted the keep-alive.
            break;
        }
        if (!ownsMsg)
        {
            network->ReturnMessage(pMessage);
        }
    }
}

void OcaCommandHandler::HandleCommand(IOcaControlNetwork& network, OcaSessionID sessionID,
                                      const OcaMessageCommand& command)
{
    OCA_LOG_TRACE("OCA_MSG_CMD received");
    // An unknown object number drops a command without response silently.
    OcaRoot* pObject(m_directory.GetObject(command.GetTargetONo()));
    if (nullptr != pObject)
    {
        OcaStatus rc(m_directory.Execute(*pObject, network.GetReader(), network.GetWriter(), sessionID,
                                         command.GetMethodID(), command.GetParameters(), nullptr));
        // A method that is not implemented is not treated as an error to log.
        if ((OCASTATUS_OK != rc) && (OCASTATUS_NOT_IMPLEMENTED != rc))
        {
            OCA_LOG_ERROR_PARAMS("OCA_MSG_CMD failure execution rc = %d", static_cast<int>(rc));
        }
    }
}

void OcaCommandHandler::HandleCommandWithResponse(IOcaControlNetwork& network, OcaSessionID sessionID,
                                                  const OcaMessageCommand& command)
{
    OCA_LOG_TRACE("OCA_MSG_CMD_RRQ received");
    OcaRoot* pObject(m_directory.GetObject(command.GetTargetONo()));

    // The response is taken before the command runs, so a failed retrieval drops the command
    // without running it.
    OcaMessageGeneral* pMessage(network.RetrieveMessage(OcaHeader::OCA_MSG_RSP));
    OcaMessageResponse* pResponse(dynamic_cast<OcaMessageResponse*>(pMessage));
    if (nullptr == pResponse)
    {
        // Nothing to answer with: the command is not run, so the peer never
        // misses the outcome of a command that did take effect.
        network.ReturnMessage(pMessage);
        OCA_LOG_ERROR_PARAMS("No response message could be retrieved from the pool, command with handle %u is "
                             "dropped",
                             command.GetHandle());
        return;
    }

    // A pooled response may still hold an earlier answer (possibly another
    // session's): start empty, so that only this object's outputs travel.
    (void)pResponse->WriteParameters(NullTuple(), network.GetWriter());

    // An unknown target is answered with BAD_ONO and no outputs.
    OcaStatus status(OCASTATUS_BAD_ONO);
    if (nullptr != pObject)
    {
        status = m_directory.Execute(*pObject, network.GetReader(), network.GetWriter(), sessionID,
                                     command.GetMethodID(), command.GetParameters(), pResponse);
        if ((OCASTATUS_OK != status) && (OCASTATUS_NOT_IMPLEMENTED != status))
        {
            OCA_LOG_ERROR_PARAMS("OCA_MSG_CMD_RRQ failure execution rc = %s (targetONo %u, method %s)",
                                 ValueToString(status).GetString().c_str(), command.GetTargetONo(),
                                 command.GetMethodID().ToString().GetString().c_str());
        }
        // The target may have written outputs before failing, so they are cleared again.
        if (OCASTATUS_OK != status)
        {
            // Output values travel only with status 0.
            (void)pResponse->WriteParameters(NullTuple(), network.GetWriter());
        }
    }

    // Handle and status are set last, after the outputs.
    pResponse->WriteParameters(command.GetHandle(), status);
    OcaStatus rc(network.SendOcaMessage(sessionID, *pResponse));
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_ERROR_PARAMS("Sending response for command with handle %u failed (rc = %d)", command.GetHandle(),
                             static_cast<int>(rc));
    }
    // The response goes back to the network's pool whether or not the send worked.
    network.ReturnMessage(pResponse);
}

// The device handler takes no controller messages: they are logged and handed back to the network.
void OcaCommandHandler::HandleControllerMessage(OcaSessionID sessionID, const IOcaControlNetwork&,
                                                const OcaMessageGeneral&, bool& ownsMsg)
{
    OCA_LOG_WARNING_PARAMS("Controller message received on device for session %u",
                           static_cast<unsigned int>(sessionID));
    ownsMsg = false;
}

// Hook called for each lost session before the directory and the delegate hear of it; it does
// nothing here.
void OcaCommandHandler::OnSessionLost(OcaSessionID /*sessionID*/)
{
}

// Walks the counter to the next free ID. Example: last ID 5 with 6 already in the map gives 7.
// Invalid, local and in-use IDs are skipped, and the counter wraps through its type's range.
OcaSessionID OcaCommandHandler::CreateSessionID()
{
    OcfMutexLock lock(m_pMutex);
    const OcaSessionID lastSessionId(m_sessionId);
    m_sessionId = static_cast<OcaSessionID>(lastSessionId + 1);
    while (((OCA_INVALID_SESSIONID == m_sessionId) || (OCA_LOCAL_SESSIONID == m_sessionId) ||
            (m_ocaNetworkSessions.end() != m_ocaNetworkSessions.find(m_sessionId))) &&
           (m_sessionId != lastSessionId))
    {
        m_sessionId = static_cast<OcaSessionID>(m_sessionId + 1);
    }
    // The counter came all the way round without a free ID, so the call fails with
    // OCA_INVALID_SESSIONID.
    if (m_sessionId != lastSessionId)
    {
        return m_sessionId;
    }
    OCA_LOG_ERROR("No available session IDs");
    return OCA_INVALID_SESSIONID;
}

OcaBoolean OcaCommandHandler::SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                                const std::vector<OcaNotificationData>& notifications,
                                                const OcaNetworkAddress& networkAddress)
{
    // An empty list succeeds without a session or network being looked up.
    if (notifications.empty())
    {
        return static_cast<OcaBoolean>(true);
    }
    if (OCA_LOCAL_SESSIONID == sessionID)
    {
        // Delivery mode and address play no part in process.
        return SendLocalNotifications(notifications);
    }
    return SendNetworkNotifications(deliveryMode, sessionID, notifications, networkAddress);
}

OcaBoolean OcaCommandHandler::SendLocalNotifications(const std::vector<OcaNotificationData>& notifications)
{
    // The pool pointer is read under the state mutex, which is then released before any target
    // runs.
    OcaMessageParameters::Pool* pPool(nullptr);
    {
        OcfMutexLock lock(m_pMutex);
        pPool = m_pLocalMessageParameterPool.get();
    }
    if (nullptr == pPool)
    {
        OCA_LOG_ERROR("Local notifications cannot be handled");
        return static_cast<OcaBoolean>(false);
    }

    // One undelivered notification makes the answer false but does not stop the rest.
    bool allHandedOver(true);
    for (std::vector<OcaNotificationData>::const_iterator iter(notifications.begin()); iter != notifications.end();
         ++iter)
    {
        OcaRoot* pTarget(m_directory.GetObject(iter->GetTargetONo()));
        if (nullptr == pTarget)
        {
            OCA_LOG_WARNING_PARAMS("Object with object number %u not found", iter->GetTargetONo());
            allHandedOver = false;
            continue;
        }
        // The pool guards its own lending; the buffer goes back on every path.
        PoolLoan<OcaMessageParameters> buffer(pPool);
        // All buffers are lent out, for example to local commands in progress.
        if (!buffer)
        {
            OCA_LOG_ERROR_PARAMS("No local parameter buffer available, notification for object %u is not delivered",
                                 iter->GetTargetONo());
            allHandedOver = false;
            continue;
        }
        // A notification with no event data counts as not handed over.
        if ((nullptr == iter->GetEventData()) ||
            !buffer->WriteParameters(
                std::tuple<const OcaBlob&, const OcaEventData&>(iter->GetContext(), *iter->GetEventData()),
                m_localWriter))
        {
            // The buffer has logged why the parameters did not fit.
            allHandedOver = false;
            continue;
        }
        // The target runs without the state mutex: it may send local
        // commands or notifications itself.
        OcaStatus rc(m_directory.Execute(*pTarget, m_localReader, m_localWriter, OCA_LOCAL_SESSIONID,
                                         iter->GetMethodID(), *buffer, nullptr));
        // A target's failure is logged, but the notification still counts as handed over.
        if (OCASTATUS_OK != rc)
        {
            OCA_LOG_ERROR_PARAMS("OCA_MSG_NTF failure execution (rc = %d)", static_cast<int>(rc));
        }
    }
    return static_cast<OcaBoolean>(allHandedOver);
}

OcaBoolean OcaCommandHandler::SendNetworkNotifications(OcaNotificationDeliveryMode deliveryMode,
                                                       OcaSessionID sessionID,
                                                       const std::vector<OcaNotificationData>& notifications,
                                                       const OcaNetworkAddress& networkAddress)
{
    // Sessions not in the map, including ones already lost, have no network, and the call fails.
    IOcaControlNetwork* pNetwork(FindNetwork(sessionID));
    if (nullptr == pNetwork)
    {
        OCA_LOG_ERROR_PARAMS("Unable to find network for sessionID %u", static_cast<unsigned int>(sessionID));
        return static_cast<OcaBoolean>(false);
    }

    bool allHandedOver(true);
    // All filled notifications go out in one call to the network.
    std::vector<OcaMessageNotification*> filled;
    filled.reserve(notifications.size());
    for (std::vector<OcaNotificationData>::const_iterator iter(notifications.begin()); iter != notifications.end();
         ++iter)
    {
        OcaMessageGeneral* pMessage(pNetwork->RetrieveMessage(OcaHeader::OCA_MSG_NTF));
        OcaMessageNotification* pNotification(dynamic_cast<OcaMessageNotification*>(pMessage));
        if (nullptr == pNotification)
        {
            pNetwork->ReturnMessage(pMessage);
            OCA_LOG_ERROR("No notification message could be retrieved from the pool. Notification is not sent.");
            allHandedOver = false;
            continue;
        }
        if ((nullptr != iter->GetEventData()) &&
            pNotification->WriteParameters(iter->GetTargetONo(), iter->GetMethodID(), iter->GetContext(),
                                           *iter->GetEventData(), pNetwork->GetWriter()))
        {
            filled.push_back(pNotification);
        }
        else
        {
            // A message that could not be filled goes straight back to the pool.
            pNetwork->ReturnMessage(pNotification);
            allHandedOver = false;
        }
    }

    // Copied into a list of const pointers to match the network's send signature.
    const std::vector<const OcaMessageNotification*> outgoing(filled.begin(), filled.end());
    OcaStatus rc(pNetwork->SendNotifications(deliveryMode, sessionID, networkAddress, outgoing));
    // Each filled message goes back to the pool whatever the send returned.
    for (std::vector<OcaMessageNotification*>::iterator iter(filled.begin()); iter != filled.end(); ++iter)
    {
        pNetwork->ReturnMessage(*iter);
    }
    // True only when every notification was filled and the network accepted the batch.
    return static_cast<OcaBoolean>(allHandedOver && (OCASTATUS_OK == rc));
}

bool OcaCommandHandler::RegisterConnectionEstablishedEventHandler(IConnectionEstablishedDelegate* pDelegate)
{
    // Registration and removal of each delegate kind share the helpers above and the state mutex.
    return RegisterDelegate(m_pMutex, m_pConnectionEstablishedDelegate, pDelegate);
}

bool OcaCommandHandler::UnregisterConnectionEstablishedEventHandler(const IConnectionEstablishedDelegate* pDelegate)
{
    return UnregisterDelegate(m_pMutex, m_pConnectionEstablishedDelegate, pDelegate);
}

bool OcaCommandHandler::RegisterConnectionLostEventHandler(IConnectionLostDelegate* pDelegate)
{
    return RegisterDelegate(m_pMutex, m_pConnectionLostDelegate, pDelegate);
}

bool OcaCommandHandler::UnregisterConnectionLostEventHandler(const IConnectionLostDelegate* pDelegate)
{
    return UnregisterDelegate(m_pMutex, m_pConnectionLostDelegate, pDelegate);
}

// The delegate is read under the lock and called without it, so it may register or unregister
// delegates itself.
void OcaCommandHandler::ConnectionEstablished(OcaSessionID sessionID)
{
    IConnectionEstablishedDelegate* pDelegate(ReadDelegate(m_pMutex, m_pConnectionEstablishedDelegate));
    if (nullptr != pDelegate)
    {
        pDelegate->OnConnectionEstablished(sessionID);
    }
}

void OcaCommandHandler::ConnectionLost(OcaSessionID sessionID)
{
    IConnectionLostDelegate* pDelegate(ReadDelegate(m_pMutex, m_pConnectionLostDelegate));
    if (nullptr != pDelegate)
    {
        pDelegate->OnConnectionLost(sessionID);
    }
}

void OcaCommandHandler::KeepAliveReceived(OcaSessionID sessionID)
{
    IKeepAliveReceivedDelegate* pDelegate(ReadDelegate(m_pMutex, m_pKeepAliveReceivedDelegate));
    if (nullptr != pDelegate)
    {
        pDelegate->OnKeepAliveReceived(sessionID);
    }
}

// The object number is read under the state mutex; the directory is asked for the network after it
// is released.
IOcaControlNetwork* OcaCommandHandler::FindNetwork(OcaSessionID sessionID)
{
    OcaONo networkONo(OCA_INVALID_ONO);
    {
        OcfMutexLock lock(m_pMutex);
        networkONo = FindNetworkONo(sessionID);
    }
    return GetNetworkByONo(networkONo);
}

bool OcaCommandHandler::IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination)
{
    // The state mutex is released before the network is asked: the network
    // takes its own lock.
    IOcaControlNetwork* pNetwork(FindNetwork(sessionID));
    return (nullptr != pNetwork) && pNetwork->IsFastDestinationOfSession(sessionID, destination);
}

// Called with the state mutex held; the answer points into the map and stays valid only while that
// mutex is held.
OcaCommandHandler::NetworkSessionInfo* OcaCommandHandler::FindOcaNetworkSession(OcaSessionID sessionID)
{
    OcaNetworkSessionMap::iterator entry(m_ocaNetworkSessions.find(sessionID));
    return (m_ocaNetworkSessions.end() == entry) ? nullptr : &entry->second;
}

OcaONo OcaCommandHandler::FindNetworkONo(OcaSessionID sessionID)
{
    const NetworkSessionInfo* pInfo(FindOcaNetworkSession(sessionID));
    return (nullptr == pInfo) ? OCA_INVALID_ONO : pInfo->m_networkONo;
}

// An invalid object number gives null without asking the directory.
IOcaControlNetwork* OcaCommandHandler::GetNetworkByONo(OcaONo networkONo)
{
    if (OCA_INVALID_ONO == networkONo)
    {
        return nullptr;
    }
    return m_directory.GetNetwork(networkONo);
}

// With no mutex these helpers do nothing.
void OcaCommandHandler::TakeMutex()
{
    if (nullptr != m_pMutex)
    {
        (void)m_pMutex->Take();
    }
}

void OcaCommandHandler::ReleaseMutex()
{
    if (nullptr != m_pMutex)
    {
        m_pMutex->Release();
    }
}

void OcaCommandHandler::TakeRunMutex()
{
    if (nullptr != m_pRunMutex)
    {
        (void)m_pRunMutex->Take();
    }
}

void OcaCommandHandler::ReleaseRunMutex()
{
    if (nullptr != m_pRunMutex)
    {
        m_pRunMutex->Release();
    }
}

// ---- Commands on the local session ----

OcaCommandHandler::LocalCommand::LocalCommand(OcaCommandHandler& handler, OcaONo targetONo, bool withResponse)
    : m_handler(handler),
      m_withResponse(withResponse),
      m_status(OCASTATUS_DEVICE_ERROR),
      m_pTarget(nullptr),
      m_pInputs(nullptr),
      m_pResponse(nullptr)
{
    // The target is looked up before the state mutex is taken: the lookup
    // takes the block's or the device manager's mutex, which are never
    // waited for under this one.
    OcaRoot* pTarget(m_handler.m_directory.GetObject(targetONo));
    // The pools are looked at under the state mutex, which Initialize and
    // Shutdown hold while they make and remove them.
    m_handler.TakeMutex();
    // On every early return the state mutex stays held, status stays DEVICE_ERROR, and the
    // destructor releases the mutex.
    if (nullptr == m_handler.m_pLocalMessageParameterPool)
    {
        OCA_LOG_ERROR("Local commands cannot be handled");
        return;
    }
    m_pTarget = pTarget;
    if (nullptr == m_pTarget)
    {
        return;
    }
    // Inputs come from the shared buffer pool; with a response, both must be available.
    m_pInputs = m_handler.m_pLocalMessageParameterPool->RetrieveObject();
    if (m_withResponse)
    {
        OCA_ASSERT(nullptr != m_handler.m_pLocalResponsePool);
        m_pResponse = m_handler.m_pLocalResponsePool->RetrieveObject();
        // If only one of the two could be retrieved, the destructor returns it.
        if ((nullptr == m_pInputs) || (nullptr == m_pResponse))
        {
            OCA_LOG_ERROR("Unable to execute local command with response");
            return;
        }
    }
    else if (nullptr == m_pInputs)
    {
        OCA_LOG_ERROR("Unable to execute local command");
        return;
    }
    // OK means target, inputs and, if asked for, the response are all in hand.
    m_status = OCASTATUS_OK;
}

OcaCommandHandler::LocalCommand::~LocalCommand()
{
    if (nullptr != m_pInputs)
    {
        // The pool still exists: inputs exist only when it did, and Shutdown cannot remove it
        // while this command holds the state mutex.
        m_handler.m_pLocalMessageParameterPool->ReturnObject(m_pInputs);
    }
    if (nullptr != m_pResponse)
    {
        m_handler.m_pLocalResponsePool->ReturnObject(m_pResponse);
    }
    // Pairs with the TakeMutex in the constructor, or with the retake at the end of Run.
    m_handler.ReleaseMutex();
}

// Call only when construction left status OK, since the target and inputs are used directly. The
// mutex is released so the target can issue local commands of its own, and taken again so the
// destructor's release stays paired.
OcaStatus OcaCommandHandler::LocalCommand::Run(const OcaMethodID& methodID)
{
    m_handler.ReleaseMutex();
    const OcaStatus status(m_handler.m_directory.Execute(*m_pTarget, m_handler.m_localReader, m_handler.m_localWriter,
                                                         OCA_LOCAL_SESSIONID, methodID, *m_pInputs, m_pResponse));
    m_handler.TakeMutex();
    // With a response, the caller gets the status and decides what to report.
    if (!m_withResponse && (OCASTATUS_OK != status))
    {
        OCA_LOG_ERROR_PARAMS("OCA_MSG_CMD failure execution (rc = %d)", static_cast<int>(status));
    }
    return status;
}

// Logs that the response could not be unmarshaled and answers PARAMETER_ERROR.
OcaStatus OcaCommandHandler::LocalCommand::UnreadableOutputs() const
{
    OCA_LOG_WARNING("The response could not be unmarshaled");
    return OCASTATUS_PARAMETER_ERROR;
}

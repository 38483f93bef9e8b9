/*
 * Routes event subscriptions from sessions to emitters. The manager keeps one pooled controller
 * per subscribed event. Each controller holds a list of destinations, each pairing a subscriber
 * method and session with a delivery mode, a context and an optional pooled address, and it
 * registers itself once with the emitter as that event's delegate. Every add and remove goes
 * through AddToController or RemoveFromController. These serialise controller changes with
 * m_changeMutex and call the controller with the manager's mutex released; a controller emptied by
 * a removal returns to the pool. OnEvent either records the emitter as changed while notifications
 * are disabled, or collects the matching receivers and sends each one a notification through the
 * process-wide sink.
 */
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"

#include <algorithm>
#include <cstddef>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectListEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventDataBase.h"
#include "common/OCA/OCC/ControlClasses/OcaObjectDirectory.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_SUBSCRIPTION_MANAGER_CLASSID};

// Subscriptions belong to the session that asks.
typedef OcaSubscriptionManagerDeclaration D;
typedef OcaSubscriptionManager S;
constexpr OcaBinder<S> Bind;
// Only GetMaximumSubscriberContextLength is bound without the caller's session.
constexpr OcaMethodBinding<S> gs_methods[] = {
    Bind.CallWithSession<D::AddSubscription, &S::AddSubscription>(),
    Bind.CallWithSession<D::RemoveSubscription, &S::RemoveSubscription>(),
    Bind.CallWithSession<D::DisableNotifications, &S::DisableNotifications>(),
    Bind.CallWithSession<D::ReEnableNotifications, &S::ReEnableNotifications>(),
    Bind.CallWithSession<D::AddPropertyChangeSubscription, &S::AddPropertyChangeSubscription>(),
    Bind.CallWithSession<D::RemovePropertyChangeSubscription, &S::RemovePropertyChangeSubscription>(),
    Bind.Call<D::GetMaximumSubscriberContextLength, &S::GetMaximumSubscriberContextLength>()};
// Every incoming event's ID is compared with this one in OnEvent to tell property changes apart.
// It is also the event that property-change subscriptions are keyed by.
const OcaEventID gs_propertyChangedEventID(1, 1);
// Uses the same def level, 3, as the events raised in DisableNotifications and ReEnable.
const OcaPropertyID gs_statePropertyID(3, OcaSubscriptionManager::OCA_PROP_STATE);

// A function-local static built on first use, so that GetDestinationInfo can return a reference
// for destinations with no address.
const OcaNetworkAddress& EmptyAddress()
{
    static const OcaNetworkAddress empty;
    return empty;
}

// A pool's capacity holds from when the pool is made: a later change is
// refused.
template <class Pool>
OcaBoolean SetCapacityOfUnmadePool(const Pool* pool, OcaUint16& capacity, OcaUint16 newCapacity)
{
    // Initialize makes the pool, so capacities are fixed from then on. Shutdown nulls the
    // pointers, which lets the capacities be set again.
    if (nullptr != pool)
    {
        return false;
    }
    capacity = newCapacity;
    return true;
}
} // namespace

const OcaClassID OcaSubscriptionManager::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaSubscriptionManager> OcaSubscriptionManager::METHODS(gs_methods);
const OcaONo OcaSubscriptionManager::OBJECT_NUMBER;
const OcaUint16 OcaSubscriptionManager::MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH;
const OcaUint16 OcaSubscriptionManager::EVENTCONTROLLER_NOTIFICATION_SIZE;
// Shared by every controller and loaded afresh on each use. It may be null, in which case
// fast-destination checks and deliveries fail.
std::atomic<IOcaNotificationSink*> OcaSubscriptionManager::m_notificationSink(nullptr);

// ---- Destination ----

OcaSubscriptionManager::OcaEventController::OcaEventDestination::OcaEventDestination(
    const OcaMethod& subscriber, OcaSessionID sessionID, OcaUint8 deliveryMode, const OcaBlob& context,
    OcaNetworkAddress* destInfo)
    : m_subscriberONo(subscriber.GetONo()),
      m_subscriberDefLevel(subscriber.GetMethodID().GetDefLevel()),
      m_subscriberMethodIndex(subscriber.GetMethodID().GetMethodIndex()),
      m_ocaSessionID(sessionID),
      m_deliveryMode(deliveryMode),
      m_context(context),
      m_propertySubscriptions(),
      m_destInfo(destInfo)
{
}

// Rebuilt from the three stored parts each time, so each call returns a new value.
OcaMethod OcaSubscriptionManager::OcaEventController::OcaEventDestination::GetSubscriber() const
{
    return OcaMethod(m_subscriberONo, OcaMethodID(m_subscriberDefLevel, m_subscriberMethodIndex));
}

const OcaBlob& OcaSubscriptionManager::OcaEventController::OcaEventDestination::GetContext() const
{
    return m_context;
}

const OcaNetworkAddress& OcaSubscriptionManager::OcaEventController::OcaEventDestination::GetDestinationInfo() const
{
    return (nullptr != m_destInfo) ? *m_destInfo : EmptyAddress();
}

// An empty list means every property. With the list {p1}, only changes of p1 are sent.
bool OcaSubscriptionManager::OcaEventController::OcaEventDestination::ShouldSendPropertyChangedNotification(
    const OcaPropertyID& propertyID) const
{
    return m_propertySubscriptions.empty() ||
           (m_propertySubscriptions.end() !=
            std::find(m_propertySubscriptions.begin(), m_propertySubscriptions.end(), propertyID));
}

// A property already in the list gives invalid request and leaves the list unchanged.
OcaStatus OcaSubscriptionManager::OcaEventController::OcaEventDestination::AddPropertySubscription(
    const OcaPropertyID& propertyID)
{
    if (m_propertySubscriptions.end() !=
        std::find(m_propertySubscriptions.begin(), m_propertySubscriptions.end(), propertyID))
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    m_propertySubscriptions.push_back(propertyID);
    return OCASTATUS_OK;
}

OcaStatus OcaSubscriptionManager::OcaEventController::OcaEventDestination::RemovePropertySubscription(
    const OcaPropertyID& propertyID)
{
    std::vector<OcaPropertyID>::iterator it(
        std::find(m_propertySubscriptions.begin(), m_propertySubscriptions.end(), propertyID));
    if (m_propertySubscriptions.end() == it)
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    (void)m_propertySubscriptions.erase(it);
    return OCASTATUS_OK;
}

// Gives the pooled address back and nulls the pointer, so a second call does nothing. The address
// pool must still exist, as asserted.
void OcaSubscriptionManager::OcaEventController::OcaEventDestination::Cleanup(const OcaSubscriptionManager& manager)
{
    if (nullptr != m_destInfo)
    {
        OCA_ASSERT(nullptr != manager.m_eventDestinationPool);
        manager.m_eventDestinationPool->ReturnObject(m_destInfo);
        m_destInfo = nullptr;
    }
}

// A destination is identified by subscriber method plus session, so the same method subscribed
// from two sessions makes two destinations.
bool OcaSubscriptionManager::OcaEventController::OcaEventDestination::Matches(const OcaMethod& subscriber,
                                                                                OcaSessionID sessionID) const
{
    return (m_subscriberONo == subscriber.GetONo()) &&
           (m_subscriberDefLevel == subscriber.GetMethodID().GetDefLevel()) &&
           (m_subscriberMethodIndex == subscriber.GetMethodID().GetMethodIndex()) && (m_ocaSessionID == sessionID);
}

// ---- Controller ----

OcaSubscriptionManager::OcaEventController::OcaEventController(OcaSubscriptionManager& manager)
    : m_manager(manager),
      m_event(),
      m_eventDestinations(),
      m_destinationMutex(OcfHostInterface::GetInstance().RetrieveMutex())
{
    m_eventDestinations.reserve(10);
}

// Destinations return their addresses first, which needs the address pool still alive. Shutdown
// deletes that pool only after all controllers are returned.
OcaSubscriptionManager::OcaEventController::~OcaEventController()
{
    for (DestinationList::iterator it(m_eventDestinations.begin()); it != m_eventDestinations.end(); ++it)
    {
        it->Cleanup(m_manager);
    }
    m_eventDestinations.clear();
    (void)RemoveEventSubscription();
    if (nullptr != m_destinationMutex)
    {
        OcfHostInterface::GetInstance().ReleaseMutex(m_destinationMutex);
    }
}

// Without a host mutex, Take and Release do nothing.
void OcaSubscriptionManager::OcaEventController::Take() const
{
    if (nullptr != m_destinationMutex)
    {
        (void)m_destinationMutex->Take();
    }
}

void OcaSubscriptionManager::OcaEventController::Release() const
{
    if (nullptr != m_destinationMutex)
    {
        m_destinationMutex->Release();
    }
}

// A linear search that returns the first match. The caller holds the controller mutex.
OcaSubscriptionManager::OcaEventController::DestinationList::iterator OcaSubscriptionManager::OcaEventController::Find(
    const OcaMethod& subscriber, OcaSessionID sessionID)
{
    for (DestinationList::iterator it(m_eventDestinations.begin()); it != m_eventDestinations.end(); ++it)
    {
        if (it->Matches(subscriber, sessionID))
        {
            return it;
        }
    }
    return m_eventDestinations.end();
}

OcaRoot* OcaSubscriptionManager::OcaEventController::GetOcaRootObject(OcaONo oNo)
{
    return OcaObjectDirectory::FindObject(oNo);
}

// Runs in order: the context length check (a context of MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH+1 bytes
// gives parameter error), the fast-destination check for remote sessions, the address loan, the
// duplicate check, emitter registration for the first destination, and finally the append.
OcaStatus OcaSubscriptionManager::OcaEventController::AddSubscription(
    OcaSessionID sessionID, const OcaEvent& event, const OcaMethod& subscriber, const OcaBlob& context,
    OcaNotificationDeliveryMode deliveryMode, const OcaNetworkAddress& destination)
{
    if (context.GetDataSize() > MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH)
    {
        OCA_LOG_ERROR_PARAMS("The length of the context is %u, but should be less or equal to %u",
                             static_cast<unsigned>(context.GetDataSize()),
                             static_cast<unsigned>(MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH));
        return OCASTATUS_PARAMETER_ERROR;
    }
    // An address of zero bytes means no explicit destination. In that case no pool entry is
    // borrowed and the check below is skipped.
    const bool hasAddress(0 != destination.GetValue().GetDataSize());
    // A peer may only have datagrams sent to itself, never to a third party;
    // the sink knows the session's network, which knows its peer.
    if (hasAddress && (OCANOTIFICATIONDELIVERYMODE_FAST == deliveryMode) && (OCA_LOCAL_SESSIONID != sessionID))
    {
        IOcaNotificationSink* sink(m_notificationSink.load());
        if ((nullptr == sink) || !sink->IsFastDestinationOfSession(sessionID, destination))
        {
            OCA_LOG_WARNING_PARAMS("Fast delivery destination refused: it is not the peer of session %u",
                                   static_cast<unsigned>(sessionID));
            return OCASTATUS_PARAMETER_ERROR;
        }
    }

    // No other mutex is taken under this controller's: the emitter and the
    // pools are reached with it released. The manager makes one change of its
    // controllers at a time, so nothing adds or removes here meanwhile.
    // The address goes back to its pool on every path but success.
    PoolLoan<OcaNetworkAddress> address(hasAddress ? m_manager.m_eventDestinationPool : nullptr);
    // When the address pool is exhausted, the subscription fails with processing failed before
    // anything changes.
    if (hasAddress)
    {
        if (!address)
        {
            return OCASTATUS_PROCESSING_FAILED;
        }
        *address = destination;
    }

    OcaStatus status(OCASTATUS_OK);
    Take();
    // An empty list means this subscription must register the controller with the emitter, which
    // is done below with the mutex released.
    const bool first(m_eventDestinations.empty());
    if (first)
    {
        // A controller found by its event already holds it; only a new,
        // not yet published one is written here.
        if (m_event != event)
        {
            m_event = event;
        }
    }
    else if (m_eventDestinations.end() != Find(subscriber, sessionID))
    {
        // A repeat of the same subscriber and session gives invalid request and changes nothing.
        status = OCASTATUS_INVALID_REQUEST;
    }
    Release();

    // If no emitter has that object number, or it refuses, the list stays empty. AddToController
    // then clears the event of a new controller before it returns to the pool.
    if ((OCASTATUS_OK == status) && first)
    {
        OcaRoot* pEmitter(GetOcaRootObject(event.GetEmitterONo()));
        if (nullptr == pEmitter)
        {
            status = OCASTATUS_BAD_ONO;
        }
        else if (!pEmitter->AddEventSubscription(event.GetEventID(), *this))
        {
            status = OCASTATUS_PROCESSING_FAILED;
        }
    }
    if (OCASTATUS_OK != status)
    {
        return status;
    }
    // The loan hands the address to the destination here, so it is no longer returned on scope
    // exit.
    Take();
    m_eventDestinations.push_back(
        OcaEventDestination(subscriber, sessionID, static_cast<OcaUint8>(deliveryMode), context, address.Release()));
    Release();
    return status;
}

// The event argument is unused. An unknown subscriber is not an error: the result is that of
// RemoveEventSubscription, which is OK while other destinations remain.
OcaStatus OcaSubscriptionManager::OcaEventController::RemoveSubscription(OcaSessionID sessionID, const OcaEvent&,
                                                                         const OcaMethod& subscriber)
{
    Take();
    DestinationList::iterator it(Find(subscriber, sessionID));
    if (m_eventDestinations.end() != it)
    {
        it->Cleanup(m_manager);
        (void)m_eventDestinations.erase(it);
    }
    Release();
    return RemoveEventSubscription();
}

// Has three cases. A destination with no specific properties already receives all of them, which
// gives invalid request. A missing destination is created by a plain subscription and then
// narrowed to this property. An existing specific destination gains the property, and a duplicate
// gives invalid request.
OcaStatus OcaSubscriptionManager::OcaEventController::AddPropertyChangeSubscription(
    OcaSessionID sessionID, const OcaEvent& event, const OcaPropertyID& propertyID, const OcaMethod& subscriber,
    const OcaBlob& context, OcaNotificationDeliveryMode deliveryMode, const OcaNetworkAddress& destination)
{
    OcaStatus status(OCASTATUS_OK);
    Take();
    DestinationList::iterator it(Find(subscriber, sessionID));
    if ((m_eventDestinations.end() != it) && (0 == it->GetNumberOfSpecificPropertySubscriptions()))
    {
        OCA_LOG_INFO_PARAMS("Subscriber %u on session %hu already subscribed to all changed properties",
                            static_cast<unsigned>(subscriber.GetONo()), sessionID);
        status = OCASTATUS_INVALID_REQUEST;
    }
    else if (m_eventDestinations.end() == it)
    {
        // AddSubscription takes the controller mutex itself, and its append may move the list, so
        // the destination is looked up again afterwards.
        Release();
        status = AddSubscription(sessionID, event, subscriber, context, deliveryMode, destination);
        Take();
        if (OCASTATUS_OK == status)
        {
            it = Find(subscriber, sessionID);
            if (m_eventDestinations.end() == it)
            {
                status = OCASTATUS_PROCESSING_FAILED;
            }
        }
    }
    if (OCASTATUS_OK == status)
    {
        status = it->AddPropertySubscription(propertyID);
    }
    Release();
    return status;
}

// When the last specific property is removed, the whole destination goes too, because an empty
// list would mean all properties. An unknown subscriber leaves the status OK.
OcaStatus OcaSubscriptionManager::OcaEventController::RemovePropertyChangeSubscription(
    OcaSessionID sessionID, const OcaEvent&, const OcaPropertyID& propertyID, const OcaMethod& subscriber)
{
    OcaStatus status(OCASTATUS_OK);
    Take();
    DestinationList::iterator it(Find(subscriber, sessionID));
    if (m_eventDestinations.end() != it)
    {
        status = it->RemovePropertySubscription(propertyID);
        if ((OCASTATUS_OK == status) && (0 == it->GetNumberOfSpecificPropertySubscriptions()))
        {
            it->Cleanup(m_manager);
            (void)m_eventDestinations.erase(it);
        }
    }
    Release();
    if (OCASTATUS_OK == status)
    {
        status = RemoveEventSubscription();
    }
    return status;
}

// Erases every destination of the session, giving back their addresses, then unsubscribes from the
// emitter if none remain.
void OcaSubscriptionManager::OcaEventController::SessionLost(OcaSessionID sessionID)
{
    Take();
    DestinationList::iterator it(m_eventDestinations.begin());
    while (it != m_eventDestinations.end())
    {
        if (it->GetSessionID() == sessionID)
        {
            it->Cleanup(m_manager);
            it = m_eventDestinations.erase(it);
        }
        else
        {
            ++it;
        }
    }
    Release();
    (void)RemoveEventSubscription();
}

OcaStatus OcaSubscriptionManager::OcaEventController::RemoveEventSubscription()
{
    // The emitter is looked up and reached with this controller's mutex
    // released: the look-up takes the device manager's mutex, which is taken
    // before the subscription manager's and so before this one. The manager
    // makes one change of its controllers at a time, so nothing subscribes
    // here meanwhile.
    Take();
    // The state is read and the event copied under the mutex, because m_event may be cleared once
    // the mutex is released.
    const bool unused(m_eventDestinations.empty() && (OCA_INVALID_ONO != m_event.GetEmitterONo()));
    const OcaEvent event(m_event);
    Release();
    if (!unused)
    {
        return OCASTATUS_OK;
    }
    OcaRoot* pEmitter(GetOcaRootObject(event.GetEmitterONo()));
    if (nullptr == pEmitter)
    {
        return OCASTATUS_BAD_ONO;
    }
    // Whether the emitter actually held the subscription is not checked.
    pEmitter->RemoveEventSubscription(event.GetEventID());
    return OCASTATUS_OK;
}

bool OcaSubscriptionManager::OcaEventController::CanBeDeleted() const
{
    Take();
    const bool empty(m_eventDestinations.empty());
    Release();
    return empty;
}

OcaEvent OcaSubscriptionManager::OcaEventController::GetEvent() const
{
    // No controller mutex: the manager calls this under its own, and every
    // write of a published controller's event holds both mutexes. Taking
    // the controller's here would order manager before controller.
    return m_event;
}

// Called from the manager with its own mutex held, which keeps the order manager before
// controller.
void OcaSubscriptionManager::OcaEventController::ClearEvent()
{
    Take();
    m_event = OcaEvent();
    Release();
}

// While notifications are disabled, only the emitter is recorded for the later state
// synchronisation. A property-changed event whose data is not property-change data reaches no one.
// Afterwards the emitter subscription is dropped if a subscriber unsubscribed everything during
// delivery.
void OcaSubscriptionManager::OcaEventController::OnEvent(const OcaEventData& eventData)
{
    if (OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED == m_manager.GetState())
    {
        m_manager.AddChangedObject(eventData.GetEvent().GetEmitterONo());
    }
    else
    {
        const bool isPropertyChanged(eventData.GetEvent().GetEventID() == gs_propertyChangedEventID);
        const OcaPropertyChangedEventDataBase* pChanged(
            isPropertyChanged ? dynamic_cast<const OcaPropertyChangedEventDataBase*>(&eventData) : nullptr);
        // The receivers are copied out and served without the controller's
        // mutex: a delivery may run a local subscriber that reaches the
        // device manager or this manager, which must never wait on a lock
        // taken after this one (and a subscriber may (un)subscribe here).
        std::vector<Receiver> receivers;
        Take();
        receivers.reserve(m_eventDestinations.size());
        for (DestinationList::const_iterator it(m_eventDestinations.begin()); it != m_eventDestinations.end(); ++it)
        {
            if (isPropertyChanged &&
                ((nullptr == pChanged) || !it->ShouldSendPropertyChangedNotification(pChanged->GetPropertyID())))
            {
                continue;
            }
            receivers.push_back(Receiver{it->GetSubscriber(), it->GetSessionID(), it->GetDeliveryMode(),
                                         it->GetContext(), it->GetDestinationInfo()});
        }
        Release();
        std::vector<OcaNotificationData> notificationData;
        // One notification per receiver: the vector is refilled for each send and then cleared.
        notificationData.reserve(EVENTCONTROLLER_NOTIFICATION_SIZE);
        for (const Receiver& receiver : receivers)
        {
            notificationData.push_back(OcaNotificationData(receiver.subscriber.GetONo(),
                                                           receiver.subscriber.GetMethodID(), receiver.context,
                                                           &eventData));
            IOcaNotificationSink* sink(m_notificationSink.load());
            // A missing sink counts as a failed send. Each failure is logged and delivery goes on
            // to the next receiver.
            if ((nullptr == sink) || !sink->SendNotifications(receiver.deliveryMode, receiver.sessionID,
                                                              notificationData, receiver.destination))
            {
                OCA_LOG_WARNING_PARAMS("SendNotification failed: session = %u, event = %s",
                                       static_cast<unsigned>(receiver.sessionID),
                                       eventData.ToString().GetString().c_str());
            }
            notificationData.clear();
        }
    }
    (void)RemoveEventSubscription();
}

// ---- Manager ----

void OcaSubscriptionManager::SetNotificationSink(IOcaNotificationSink* sink)
{
    m_notificationSink.store(sink);
}

// Both pool capacities start at 0 until SetNrEvents and SetNrEventAddressDestinations set them
// before Initialize.
OcaSubscriptionManager::OcaSubscriptionManager()
    : OcaControlClass(OBJECT_NUMBER, OcaString("SubscriptionManager"), OcaString("SubscriptionManager")),
      m_state(OCASUBSCRIPTIONMANAGERSTATE_NORMAL),
      m_disabledSessionID(0),
      m_changedObjects(),
      m_nrEvents(0),
      m_nrEventAddressDestinations(0),
      m_eventControllerPool(nullptr),
      m_eventDestinationPool(nullptr),
      m_eventHandlers(),
      m_pNotificationsDisabledEventDelegate(nullptr),
      m_pSynchronizeStateEventDelegate(nullptr)
{
}

OcaSubscriptionManager::~OcaSubscriptionManager()
{
    // Asserts that Shutdown has run, leaving both pools deleted and no controllers held.
    OCA_ASSERT((nullptr == m_eventControllerPool) && (nullptr == m_eventDestinationPool) && m_eventHandlers.empty());
}

OcaBoolean OcaSubscriptionManager::SetNrEvents(OcaUint16 nrEvents)
{
    ScopedMutex lock(*this);
    return SetCapacityOfUnmadePool(m_eventControllerPool, m_nrEvents, nrEvents);
}

OcaBoolean OcaSubscriptionManager::SetNrEventAddressDestinations(OcaUint16 nrEventAddressDestinations)
{
    ScopedMutex lock(*this);
    return SetCapacityOfUnmadePool(m_eventDestinationPool, m_nrEventAddressDestinations, nrEventAddressDestinations);
}

// Refuses a second initialisation while the pools exist. The base runs with the mutex released.
// The address pool is made before the controller pool, and the list is reserved to m_nrEvents
// entries.
OcaBoolean OcaSubscriptionManager::Initialize()
{
    ScopedMutex lock(*this);
    if ((nullptr != m_eventControllerPool) || (nullptr != m_eventDestinationPool))
    {
        return false;
    }
    lock.Release();
    const OcaBoolean result(OcaManager::Initialize());
    lock.Take();
    if (result)
    {
        m_eventDestinationPool = new OcaEventController::OcaEventDestination::AddressPool(m_nrEventAddressDestinations);
        m_eventDestinationPool->Initialize();
        m_eventControllerPool = new OcaEventController::Pool(m_nrEvents, *this);
        m_eventControllerPool->Initialize();
        m_eventHandlers.reserve(m_nrEvents);
    }
    return result;
}

// Holds the change mutex throughout, so no add or remove runs meanwhile. Nulling the controller
// pool first makes AddToController return device error. The address pool pointer is nulled only
// after the controllers are returned, because their Cleanup uses it.
OcaBoolean OcaSubscriptionManager::Shutdown()
{
    std::unique_lock<std::mutex> changes(m_changeMutex);
    ScopedMutex lock(*this);
    ControllerList controllers;
    controllers.swap(m_eventHandlers);
    OcaEventController::Pool* pControllerPool(m_eventControllerPool);
    OcaEventController::OcaEventDestination::AddressPool* pAddressPool(m_eventDestinationPool);
    m_eventControllerPool = nullptr;
    lock.Release();
    // A destroyed controller unsubscribes from its emitter, which may be
    // this manager; its destinations still give their addresses back.
    for (ControllerList::iterator it(controllers.begin()); it != controllers.end(); ++it)
    {
        if (nullptr != pControllerPool)
        {
            pControllerPool->ReturnObject(*it);
        }
    }
    ShutdownAndDeletePool(pControllerPool);
    lock.Take();
    m_eventDestinationPool = nullptr;
    lock.Release();
    ShutdownAndDeletePool(pAddressPool);
    changes.unlock();
    return OcaManager::Shutdown();
}

// The caller holds the manager mutex. GetEvent is read without the controller mutex, as GetEvent
// explains.
OcaSubscriptionManager::ControllerList::iterator OcaSubscriptionManager::FindEvent(const OcaEvent& event)
{
    for (ControllerList::iterator it(m_eventHandlers.begin()); it != m_eventHandlers.end(); ++it)
    {
        if ((*it)->GetEvent() == event)
        {
            return it;
        }
    }
    return m_eventHandlers.end();
}

// With no controller for the event, one is borrowed and the add runs with only the change mutex
// held. Only a successful add publishes it; on failure its event is cleared and the loan returns
// it. Two sessions adding to the same new event are serialised, so the second finds the published
// controller.
template <class AddOperation>
OcaStatus OcaSubscriptionManager::AddToController(const OcaEvent& event, AddOperation add)
{
    const std::lock_guard<std::mutex> changes(m_changeMutex);
    ScopedMutex lock(*this);
    if (nullptr == m_eventControllerPool)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaStatus status(OCASTATUS_OK);
    ControllerList::iterator it(FindEvent(event));
    if (m_eventHandlers.end() == it)
    {
        // A controller that takes no subscription goes back to the pool,
        // still under the lock.
        PoolLoan<OcaEventController> controller(m_eventControllerPool);
        if (!controller)
        {
            OCA_LOG_WARNING_PARAMS("%s", "No more event controllers available in pool");
            return OCASTATUS_DEVICE_ERROR;
        }
        lock.Release();
        status = add(*controller);
        lock.Take();
        if (OCASTATUS_OK != status)
        {
            controller->ClearEvent();
        }
        else
        {
            m_eventHandlers.push_back(controller.Release());
        }
    }
    else
    {
        OcaEventController* pController(*it);
        lock.Release();
        status = add(*pController);
        lock.Take();
    }
    return status;
}

// The caller holds the manager mutex. The event is cleared before the controller returns to the
// pool, so its next use starts from the new event.
void OcaSubscriptionManager::ReleaseIfEmpty(const OcaEvent& event)
{
    ControllerList::iterator it(FindEvent(event));
    if ((m_eventHandlers.end() != it) && (*it)->CanBeDeleted())
    {
        OcaEventController* pController(*it);
        (void)m_eventHandlers.erase(it);
        pController->ClearEvent();
        m_eventControllerPool->ReturnObject(pController);
    }
}

// An event without a controller gives parameter error. The empty check runs only after a
// successful removal.
template <class RemoveOperation>
OcaStatus OcaSubscriptionManager::RemoveFromController(const OcaEvent& event, RemoveOperation remove)
{
    const std::lock_guard<std::mutex> changes(m_changeMutex);
    ScopedMutex lock(*this);
    ControllerList::iterator it(FindEvent(event));
    if (m_eventHandlers.end() == it)
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaEventController* pController(*it);
    lock.Release();
    const OcaStatus status(remove(*pController));
    lock.Take();
    if (OCASTATUS_OK == status)
    {
        ReleaseIfEmpty(event);
    }
    return status;
}

OcaStatus OcaSubscriptionManager::AddSubscription(OcaSessionID sessionID, const OcaEvent& event,
                                                  const OcaMethod& subscriber, const OcaBlob& context,
                                                  OcaNotificationDeliveryMode deliveryMode,
                                                  const OcaNetworkAddress& destination)
{
    return AddToController(event, [&](OcaEventController& controller) {
        return controller.AddSubscription(sessionID, event, subscriber, context, deliveryMode, destination);
    });
}

OcaStatus OcaSubscriptionManager::RemoveSubscription(OcaSessionID sessionID, const OcaEvent& event,
                                                     const OcaMethod& subscriber)
{
    return RemoveFromController(event, [&](OcaEventController& controller) {
        return controller.RemoveSubscription(sessionID, event, subscriber);
    });
}

OcaStatus OcaSubscriptionManager::AddPropertyChangeSubscription(OcaSessionID sessionID, OcaONo emitter,
                                                                const OcaPropertyID& propertyID,
                                                                const OcaMethod& subscriber, const OcaBlob& context,
                                                                OcaNotificationDeliveryMode deliveryMode,
                                                                const OcaNetworkAddress& destination)
{
    // Every property of one emitter shares the single controller of that emitter's
    // property-changed event.
    const OcaEvent event(emitter, gs_propertyChangedEventID);
    return AddToController(event, [&](OcaEventController& controller) {
        return controller.AddPropertyChangeSubscription(sessionID, event, propertyID, subscriber, context,
                                                        deliveryMode, destination);
    });
}

OcaStatus OcaSubscriptionManager::RemovePropertyChangeSubscription(OcaSessionID sessionID, OcaONo emitter,
                                                                   const OcaPropertyID& propertyID,
                                                                   const OcaMethod& subscriber)
{
    const OcaEvent event(emitter, gs_propertyChangedEventID);
    return RemoveFromController(event, [&](OcaEventController& controller) {
        return controller.RemovePropertyChangeSubscription(sessionID, event, propertyID, subscriber);
    });
}

// Allowed only from the normal state and never for session 0. The delegate is read under the lock
// but called without it. The state changes only after both events are raised.
OcaStatus OcaSubscriptionManager::DisableNotifications(OcaSessionID sessionID)
{
    ScopedMutex lock(*this);
    if ((OCASUBSCRIPTIONMANAGERSTATE_NORMAL != m_state) || (0 == sessionID))
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    IEventDelegate* pDelegate(m_pNotificationsDisabledEventDelegate);
    lock.Release();
    // Raised while still normal, so that subscribers get them.
    PropertyChanged(OcaPropertyChangedEventData<OcaSubscriptionManagerState>(
        OBJECT_NUMBER, gs_statePropertyID, OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED,
        OCAPROPERTYCHANGETYPE_CURRENT_CHANGED));
    if (nullptr != pDelegate)
    {
        pDelegate->OnEvent(OcaEventData(OcaEvent(OBJECT_NUMBER, OcaEventID(3, OCA_EVENT_NOTIFICATIONS_DISABLED))));
    }
    lock.Take();
    m_state = OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED;
    m_disabledSessionID = sessionID;
    return OCASTATUS_OK;
}

// The caller holds the lock, and this returns with it released. The changed-object list is copied
// and emptied under the lock, then sent with the synchronize-state event.
void OcaSubscriptionManager::ReEnable(ScopedMutex& lock)
{
    m_state = OCASUBSCRIPTIONMANAGERSTATE_NORMAL;
    const OcaList<OcaONo> changedObjects(m_changedObjects);
    m_changedObjects.Clear();
    m_disabledSessionID = 0;
    lock.Release();
    PropertyChanged(OcaPropertyChangedEventData<OcaSubscriptionManagerState>(
        OBJECT_NUMBER, gs_statePropertyID, OCASUBSCRIPTIONMANAGERSTATE_NORMAL, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED));
    RaiseEvent(m_pSynchronizeStateEventDelegate,
               OcaObjectListEventData(OcaEvent(OBJECT_NUMBER, OcaEventID(3, OCA_EVENT_SYNCHRONIZE_STATE)),
                                      OcaList<OcaUint32>(changedObjects)));
}

// Only the session that disabled notifications may re-enable them. If session 5 disabled them,
// session 7 gets invalid request.
OcaStatus OcaSubscriptionManager::ReEnableNotifications(OcaSessionID sessionID)
{
    ScopedMutex lock(*this);
    if ((OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED != m_state) || (0 == sessionID) ||
        (m_disabledSessionID != sessionID))
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    // ReEnable returns with the lock released, so it is taken again for the return.
    ReEnable(lock);
    lock.Take();
    return OCASTATUS_OK;
}

OcaStatus OcaSubscriptionManager::GetMaximumSubscriberContextLength(OcaUint16& length) const
{
    length = MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH;
    return OCASTATUS_OK;
}

OcaSubscriptionManagerState OcaSubscriptionManager::GetState() const
{
    ScopedMutex lock(*this);
    return m_state;
}

// Duplicates are ignored, so each emitter appears once however often it fires while notifications
// are disabled.
void OcaSubscriptionManager::AddChangedObject(OcaONo oNo)
{
    ScopedMutex lock(*this);
    for (OcaUint16 i(0); i < m_changedObjects.GetCount(); ++i)
    {
        if (m_changedObjects.GetItem(i) == oNo)
        {
            return;
        }
    }
    m_changedObjects.Add(oNo);
}

// Events at this class's def level use the two delegate slots below; any other level goes to the
// base.
OcaBoolean OcaSubscriptionManager::AddEventSubscription(const OcaEventID& eventID, IEventDelegate& eventDelegate)
{
    if (eventID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return OcaManager::AddEventSubscription(eventID, eventDelegate);
    }
    return SubscribeEventDelegate(EventDelegateSlot(eventID), eventDelegate);
}

void OcaSubscriptionManager::RemoveEventSubscription(const OcaEventID& eventID)
{
    if (eventID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        OcaManager::RemoveEventSubscription(eventID);
        return;
    }
    UnsubscribeEventDelegate(EventDelegateSlot(eventID));
}

OcaRoot::IEventDelegate** OcaSubscriptionManager::EventDelegateSlot(const OcaEventID& eventID)
{
    switch (eventID.GetEventIndex())
    {
    case OCA_EVENT_NOTIFICATIONS_DISABLED:
        return &m_pNotificationsDisabledEventDelegate;
    case OCA_EVENT_SYNCHRONIZE_STATE:
        return &m_pSynchronizeStateEventDelegate;
    default:
        return nullptr;
    }
}

// Controllers are walked by index because releasing one shifts the list. With [A, B, C], if B
// empties, the index stays at 1 and C is visited next. The lock is held again when the loop ends.
OcaBoolean OcaSubscriptionManager::SessionLost(OcaSessionID sessionID)
{
    std::unique_lock<std::mutex> changes(m_changeMutex);
    ScopedMutex lock(*this);
    size_t index(0);
    while (index < m_eventHandlers.size())
    {
        OcaEventController* pController(m_eventHandlers[index]);
        const OcaEvent event(pController->GetEvent());
        lock.Release();
        pController->SessionLost(sessionID);
        lock.Take();
        ControllerList::iterator it(FindEvent(event));
        if ((m_eventHandlers.end() != it) && (*it)->CanBeDeleted())
        {
            index = static_cast<size_t>(it - m_eventHandlers.begin());
            ReleaseIfEmpty(event);
        }
        else
        {
            ++index;
        }
    }
    // The events raised below may reach a local subscriber that subscribes.
    changes.unlock();
    // The lock is still held, so this reads the state safely. ReEnable and the else branch both
    // leave the lock released before the base runs.
    if ((OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED == m_state) && (m_disabledSessionID == sessionID))
    {
        ReEnable(lock);
    }
    else
    {
        lock.Release();
    }
    return OcaManager::SessionLost(sessionID);
}

size_t OcaSubscriptionManager::GetNrEventControllers() const
{
    ScopedMutex lock(*this);
    return m_eventHandlers.size();
}

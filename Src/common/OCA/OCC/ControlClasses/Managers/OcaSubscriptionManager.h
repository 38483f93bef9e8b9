#ifndef OCASUBSCRIPTIONMANAGER_H
#define OCASUBSCRIPTIONMANAGER_H

#include <atomic>
#include <mutex>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfHostMutexObjectPool.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethod.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyID.h"
#include "common/OCA/OCF/IOcaNotificationSink.h"
#include "common/OCA/OCF/OcaNotificationData.h"
#include "common/Utilities/Singleton.h"

#define OCA_SUBSCRIPTION_MANAGER_CLASSID OCA_MANAGER_CLASSID, 4

// The device's event subscriptions (object number 4): one event controller
// per subscribed event, which is the emitter's delegate and sends one
// notification per subscriber. Notifications can be suspended by one session.
class OcaSubscriptionManager : public OcaControlClass<OcaSubscriptionManager, OcaManager>,
                               public Singleton<OcaSubscriptionManager>
{
public:
    class OcaEventController : public OcaRoot::IEventDelegate
    {
    public:
        class OcaEventDestination
        {
        public:
            class AddressPool : public OcfHostMutexObjectPool<OcaNetworkAddress>
            {
            public:
                explicit AddressPool(OcaUint16 nrObjects) : OcfHostMutexObjectPool<OcaNetworkAddress>(nrObjects) {}

            protected:
                OcaNetworkAddress* CreateObject() const override { return new OcaNetworkAddress(); }
            };

            OcaEventDestination(const OcaMethod& subscriber, OcaSessionID sessionID, OcaUint8 deliveryMode,
                                const OcaBlob& context, OcaNetworkAddress* destInfo);

            OcaMethod GetSubscriber() const;
            OcaSessionID GetSessionID() const { return m_ocaSessionID; }
            OcaNotificationDeliveryMode GetDeliveryMode() const
            {
                return static_cast<OcaNotificationDeliveryMode>(m_deliveryMode);
            }
            const OcaBlob& GetContext() const;
            const OcaNetworkAddress& GetDestinationInfo() const;
            bool ShouldSendPropertyChangedNotification(const OcaPropertyID& propertyID) const;
            OcaUint16 GetNumberOfSpecificPropertySubscriptions() const
            {
                return static_cast<OcaUint16>(m_propertySubscriptions.size());
            }
            OcaStatus AddPropertySubscription(const OcaPropertyID& propertyID);
            OcaStatus RemovePropertySubscription(const OcaPropertyID& propertyID);
            // Gives the address back; once, before the entry is erased
            // (copies share it).
            void Cleanup(const OcaSubscriptionManager& manager);

            bool Matches(const OcaMethod& subscriber, OcaSessionID sessionID) const;

        private:
            OcaONo m_subscriberONo;
            OcaUint16 m_subscriberDefLevel;
            OcaUint16 m_subscriberMethodIndex;
            OcaSessionID m_ocaSessionID;
            OcaUint8 m_deliveryMode;
            OcaBlob m_context;
            std::vector<OcaPropertyID> m_propertySubscriptions;
            // Not owned: lent by the manager's address pool (null without an
            // address) and given back by Cleanup, not by a destructor, since
            // the destination list copies its entries.
            OcaNetworkAddress* m_destInfo;
        };

        class Pool : public OcfHostMutexObjectPool<OcaEventController>
        {
        public:
            Pool(OcaUint16 nrObjects, OcaSubscriptionManager& manager)
                : OcfHostMutexObjectPool<OcaEventController>(nrObjects), m_manager(manager)
            {
            }

        protected:
            OcaEventController* CreateObject() const override { return new OcaEventController(m_manager); }

        private:
            OcaSubscriptionManager& m_manager;
        };

        explicit OcaEventController(OcaSubscriptionManager& manager);
        void OnEvent(const OcaEventData& eventData) override;
        virtual ~OcaEventController();

        OcaStatus AddSubscription(OcaSessionID sessionID, const OcaEvent& event, const OcaMethod& subscriber,
                                  const OcaBlob& context, OcaNotificationDeliveryMode deliveryMode,
                                  const OcaNetworkAddress& destination);
        OcaStatus RemoveSubscription(OcaSessionID sessionID, const OcaEvent& event, const OcaMethod& subscriber);
        OcaStatus AddPropertyChangeSubscription(OcaSessionID sessionID, const OcaEvent& event,
                                                const OcaPropertyID& propertyID, const OcaMethod& subscriber,
                                                const OcaBlob& context, OcaNotificationDeliveryMode deliveryMode,
                                                const OcaNetworkAddress& destination);
        OcaStatus RemovePropertyChangeSubscription(OcaSessionID sessionID, const OcaEvent& event,
                                                   const OcaPropertyID& propertyID, const OcaMethod& subscriber);
        void SessionLost(OcaSessionID sessionID);
        OcaStatus RemoveEventSubscription();
        bool CanBeDeleted() const;
        OcaEvent GetEvent() const;
        void ClearEvent();
        static OcaRoot* GetOcaRootObject(OcaONo oNo);

    private:
        OcaEventController(const OcaEventController&) = delete;
        OcaEventController& operator=(const OcaEventController&) = delete;

        typedef std::vector<OcaEventDestination> DestinationList;

        // What one delivery needs, copied out of a destination.
        struct Receiver
        {
            OcaMethod subscriber;
            OcaSessionID sessionID;
            OcaNotificationDeliveryMode deliveryMode;
            OcaBlob context;
            OcaNetworkAddress destination;
        };

        DestinationList::iterator Find(const OcaMethod& subscriber, OcaSessionID sessionID);
        void Take() const;
        void Release() const;

        OcaSubscriptionManager& m_manager;
        // Written under both the manager's and this controller's mutex
        // once the controller is published, so either one suffices to read.
        OcaEvent m_event;
        DestinationList m_eventDestinations;
        IOcfMutex* m_destinationMutex;
    };

    enum MethodIndex
    {
        ADD_SUBSCRIPTION = 1,
        REMOVE_SUBSCRIPTION = 2,
        DISABLE_NOTIFICATIONS = 3,
        RE_ENABLE_NOTIFICATIONS = 4,
        ADD_PROPERTY_CHANGE_SUBSCRIPTION = 5,
        REMOVE_PROPERTY_CHANGE_SUBSCRIPTION = 6,
        GET_MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH = 7
    };

    enum PropertyIndex
    {
        OCA_PROP_STATE = 1
    };

    enum EventIndex
    {
        OCA_EVENT_NOTIFICATIONS_DISABLED = 1,
        OCA_EVENT_SYNCHRONIZE_STATE = 2
    };

    static const OcaONo OBJECT_NUMBER = 4;
    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaSubscriptionManager> METHODS;
    static const OcaUint16 MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH = 4;
    static const OcaUint16 EVENTCONTROLLER_NOTIFICATION_SIZE = 1;

    // Where notifications go: the command handler hands itself in when it
    // is made and takes itself back when it is freed. Without one,
    // notifications are not handed over, and fast destinations given over
    // network sessions are refused (the sink tells a session's peer).
    static void SetNotificationSink(IOcaNotificationSink* sink);

    OcaBoolean SetNrEvents(OcaUint16 nrEvents);
    OcaBoolean SetNrEventAddressDestinations(OcaUint16 nrEventAddressDestinations);
    OcaBoolean Initialize() override;
    OcaBoolean Shutdown() override;

    OcaStatus AddSubscription(OcaSessionID sessionID, const OcaEvent& event, const OcaMethod& subscriber,
                              const OcaBlob& context, OcaNotificationDeliveryMode deliveryMode,
                              const OcaNetworkAddress& destination);
    OcaStatus RemoveSubscription(OcaSessionID sessionID, const OcaEvent& event, const OcaMethod& subscriber);
    OcaStatus DisableNotifications(OcaSessionID sessionID);
    OcaStatus ReEnableNotifications(OcaSessionID sessionID);
    OcaStatus AddPropertyChangeSubscription(OcaSessionID sessionID, OcaONo emitter, const OcaPropertyID& propertyID,
                                            const OcaMethod& subscriber, const OcaBlob& context,
                                            OcaNotificationDeliveryMode deliveryMode,
                                            const OcaNetworkAddress& destination);
    OcaStatus RemovePropertyChangeSubscription(OcaSessionID sessionID, OcaONo emitter,
                                               const OcaPropertyID& propertyID, const OcaMethod& subscriber);
    OcaStatus GetMaximumSubscriberContextLength(OcaUint16& length) const;

    // Both lock the manager: events may be raised on any thread.
    OcaSubscriptionManagerState GetState() const;
    void AddChangedObject(OcaONo oNo);

    OcaBoolean AddEventSubscription(const OcaEventID& eventID, IEventDelegate& eventDelegate) override;
    void RemoveEventSubscription(const OcaEventID& eventID) override;
    OcaBoolean SessionLost(OcaSessionID sessionID) override;

    // For tests: the number of active controllers.
    size_t GetNrEventControllers() const;

private:
    friend class Singleton<OcaSubscriptionManager>;
    OcaSubscriptionManager();
    virtual ~OcaSubscriptionManager();

    typedef std::vector<OcaEventController*> ControllerList;
    ControllerList::iterator FindEvent(const OcaEvent& event);
    // Shared by the two Add methods; add runs on the controller.
    template <class AddOperation>
    OcaStatus AddToController(const OcaEvent& event, AddOperation add);
    template <class RemoveOperation>
    OcaStatus RemoveFromController(const OcaEvent& event, RemoveOperation remove);
    // Returns the controller with that event to the pool when it has no
    // destination left; mutex held.
    void ReleaseIfEmpty(const OcaEvent& event);
    // State back to normal and the objects changed meanwhile taken, under
    // the mutex; the events are then raised with it released (and left so).
    void ReEnable(ScopedMutex& lock);
    // The delegate slot of one of this class's events, or nullptr.
    IEventDelegate** EventDelegateSlot(const OcaEventID& eventID);

    static std::atomic<IOcaNotificationSink*> m_notificationSink;

    OcaSubscriptionManagerState m_state;
    OcaSessionID m_disabledSessionID;
    OcaList<OcaONo> m_changedObjects;
    OcaUint16 m_nrEvents;
    OcaUint16 m_nrEventAddressDestinations;
    // Owned (made by Initialize, deleted by Shutdown). Raw pointers: Shutdown
    // takes them out under the mutex and deletes them after releasing it,
    // while controllers and destinations still give objects back to them.
    OcaEventController::Pool* m_eventControllerPool;
    OcaEventController::OcaEventDestination::AddressPool* m_eventDestinationPool;
    ControllerList m_eventHandlers;
    // Held across one whole change of the controllers (add, remove, a lost
    // session, shutdown), so that a controller can reach its emitter with no
    // mutex of its own held while no other change runs. Taken before any
    // other mutex and never while one is held; deliveries never take it.
    std::mutex m_changeMutex;
    OcaRoot::IEventDelegate* m_pNotificationsDisabledEventDelegate;
    OcaRoot::IEventDelegate* m_pSynchronizeStateEventDelegate;

    friend class OcaEventController;
    friend class OcaEventController::OcaEventDestination;
};

#endif // OCASUBSCRIPTIONMANAGER_H

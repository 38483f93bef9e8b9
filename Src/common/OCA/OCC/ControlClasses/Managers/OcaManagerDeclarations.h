/*
 * Describes each manager class level for the generic declaration machinery. Each struct lists
 * typed property rows, method rows built from getters, setters or general methods, and a class row
 * that names the class, its level and its parent row. Each manager's class row points to
 * OcaManagerDeclaration::CLASS, which points to the root's row, so the rows form a chain from each
 * manager up to the root. Method rows carry the argument types, the result types and the
 * properties each method changes or reads, and the source files bind them to member functions
 * through these typedefs.
 */
#ifndef OCAMANAGERDECLARATIONS_H
#define OCAMANAGERDECLARATIONS_H

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaFirmwareManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/OcaRootDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagementDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethod.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelGUID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaVersion.h"

// There is one line per class, each using the same class ID macro that the class's header defines.
OCA_DECLARE_CLASS_LEVEL(OcaManager, OCA_MANAGER_CLASSID);
OCA_DECLARE_CLASS_LEVEL(OcaDeviceManager, OCA_DEVICEMANAGER_CLASSID);
OCA_DECLARE_CLASS_LEVEL(OcaSubscriptionManager, OCA_SUBSCRIPTION_MANAGER_CLASSID);
OCA_DECLARE_CLASS_LEVEL(OcaFirmwareManager, OCA_FIRMWARE_MANAGER_CLASSID);
OCA_DECLARE_CLASS_LEVEL(OcaSecurityManager, OCA_SECURITY_MANAGER_CLASSID);
OCA_DECLARE_CLASS_LEVEL(OcaNetworkManager, OCA_NETWORK_MANAGER_CLASSID);

// The managers (see OcaDeclaration.h).

struct OcaManagerDeclaration : OcaClassDeclaration<OcaManager>
{
    // The manager level adds no methods, properties or events of its own and links to the root's
    // row as its parent.
    static constexpr OcaClassRow CLASS{"OcaManager", LEVEL, NoMethods(), NoProperties(), NoEvents(),
                                       &OcaRootDeclaration::CLASS};
};

// Object 1.
struct OcaDeviceManagerDeclaration : OcaClassDeclaration<OcaDeviceManager>
{
    typedef OcaDeviceManager D;
    // Each property typedef pairs an index from OcaDeviceManager with its wire type, and the
    // getters and setters below reuse these typedefs so that each one reads or writes the same
    // type.
    typedef Property<D::OCA_PROP_MODEL_GUID, OcaModelGUID> ModelGUID;
    typedef Property<D::OCA_PROP_SERIAL_NUMBER, OcaString> SerialNumber;
    typedef Property<D::OCA_PROP_MODEL_DESCRIPTION, OcaModelDescription> ModelDescription;
    typedef Property<D::OCA_PROP_DEVICE_NAME, OcaString> DeviceName;
    // Named ProtocolVersion although its index is OCA_PROP_OCA_VERSION, and its getter returns an
    // OcaUint16.
    typedef Property<D::OCA_PROP_OCA_VERSION, OcaUint16> ProtocolVersion;
    typedef Property<D::OCA_PROP_ROLE, OcaString> DeviceRole;
    typedef Property<D::OCA_PROP_USER_INVENTORY_CODE, OcaString> UserInventoryCode;
    typedef Property<D::OCA_PROP_ENABLED, OcaBoolean> Enabled;
    typedef Property<D::OCA_PROP_STATE, OcaDeviceState> State;
    // Busy has a property row but no getter or setter in this declaration.
    typedef Property<D::OCA_PROP_BUSY, OcaBoolean> Busy;
    typedef Property<D::OCA_PROP_RESET_CAUSE, OcaResetCause> ResetCause;
    typedef Property<D::OCA_PROP_MESSAGE, OcaString> Message;
    typedef Property<D::OCA_PROP_MANAGERS, OcaList<OcaManagerDescriptor>> Managers;
    typedef Property<D::OCA_PROP_DEVICE_REVISION_ID, OcaString> DeviceRevisionID;

    // Getter and Setter take the method index and the property, so the index and the type each
    // come from one place.
    typedef Getter<D::GET_OCA_VERSION, ProtocolVersion> GetOcaVersion;
    typedef Getter<D::GET_MODEL_GUID, ModelGUID> GetModelGUID;
    typedef Getter<D::GET_SERIAL_NUMBER, SerialNumber> GetSerialNumber;
    typedef Getter<D::GET_DEVICE_NAME, DeviceName> GetDeviceName;
    typedef Setter<D::SET_DEVICE_NAME, DeviceName> SetDeviceName;
    typedef Getter<D::GET_MODEL_DESCRIPTION, ModelDescription> GetModelDescription;
    typedef Getter<D::GET_DEVICE_ROLE, DeviceRole> GetDeviceRole;
    typedef Setter<D::SET_DEVICE_ROLE, DeviceRole> SetDeviceRole;
    typedef Getter<D::GET_USER_INVENTORY_CODE, UserInventoryCode> GetUserInventoryCode;
    typedef Setter<D::SET_USER_INVENTORY_CODE, UserInventoryCode> SetUserInventoryCode;
    typedef Getter<D::GET_ENABLED, Enabled> GetEnabled;
    typedef Setter<D::SET_ENABLED, Enabled> SetEnabled;
    typedef Getter<D::GET_STATE, State> GetState;
    // Takes the 16-byte key and an address, returns nothing and declares no property changed. The
    // C++ method's session parameter is not among these types.
    typedef Method<D::SET_RESET_KEY, OcaTypes<OcaBlobFixedLen<16>, OcaNetworkAddress>, OcaTypes<>, OcaChanges<>>
        SetResetKey;
    typedef Getter<D::GET_RESET_CAUSE, ResetCause> GetResetCause;
    // Takes no arguments and returns no results, and is listed as changing ResetCause, the
    // property that GetResetCause reads.
    typedef Method<D::CLEAR_RESET_CAUSE, OcaTypes<>, OcaTypes<>, OcaChanges<ResetCause::INDEX>> ClearResetCause;
    typedef Getter<D::GET_MESSAGE, Message> GetMessage;
    typedef Setter<D::SET_MESSAGE, Message> SetMessage;
    typedef Getter<D::GET_MANAGERS, Managers> GetManagers;
    typedef Getter<D::GET_DEVICE_REVISION_ID, DeviceRevisionID> GetDeviceRevisionID;

    // Rows follow method indices 1 to 20 in order.
    static constexpr OcaMethodRow METHODS[] = {
        GetOcaVersion::ROW,     GetModelGUID::ROW,         GetSerialNumber::ROW, GetDeviceName::ROW,
        SetDeviceName::ROW,     GetModelDescription::ROW,  GetDeviceRole::ROW,   SetDeviceRole::ROW,
        GetUserInventoryCode::ROW, SetUserInventoryCode::ROW, GetEnabled::ROW,   SetEnabled::ROW,
        GetState::ROW,          SetResetKey::ROW,          GetResetCause::ROW,   ClearResetCause::ROW,
        GetMessage::ROW,        SetMessage::ROW,           GetManagers::ROW,     GetDeviceRevisionID::ROW};
    // Rows follow property indices 1 to 14 in order, Busy included.
    static constexpr OcaPropertyRow PROPERTIES[] = {
        ModelGUID::ROW, SerialNumber::ROW, ModelDescription::ROW, DeviceName::ROW, ProtocolVersion::ROW,
        DeviceRole::ROW, UserInventoryCode::ROW, Enabled::ROW, State::ROW, Busy::ROW,
        ResetCause::ROW, Message::ROW, Managers::ROW, DeviceRevisionID::ROW};
    // Rows(METHODS) and Rows(PROPERTIES) hand the arrays to the class row, and NoEvents() says
    // this level declares no events.
    static constexpr OcaClassRow CLASS{"OcaDeviceManager", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaManagerDeclaration::CLASS};
};

// Object 4.
struct OcaSubscriptionManagerDeclaration : OcaClassDeclaration<OcaSubscriptionManager>
{
    typedef OcaSubscriptionManager S;
    // This is the only property here, and DisableNotifications and ReEnableNotifications declare
    // that they change it.
    typedef Property<S::OCA_PROP_STATE, OcaSubscriptionManagerState> State;

    // Takes an event, an OcaMethod, a blob, a delivery mode and an address, returns nothing and
    // declares no property changed.
    typedef Method<S::ADD_SUBSCRIPTION,
                   OcaTypes<OcaEvent, OcaMethod, OcaBlob, OcaNotificationDeliveryMode, OcaNetworkAddress>, OcaTypes<>,
                   OcaChanges<>>
        AddSubscription;
    typedef Method<S::REMOVE_SUBSCRIPTION, OcaTypes<OcaEvent, OcaMethod>, OcaTypes<>, OcaChanges<>>
        RemoveSubscription;
    typedef Method<S::DISABLE_NOTIFICATIONS, OcaTypes<>, OcaTypes<>, OcaChanges<State::INDEX>> DisableNotifications;
    typedef Method<S::RE_ENABLE_NOTIFICATIONS, OcaTypes<>, OcaTypes<>, OcaChanges<State::INDEX>>
        ReEnableNotifications;
    // Works like AddSubscription but takes an object number and a property ID in place of the
    // event.
    typedef Method<S::ADD_PROPERTY_CHANGE_SUBSCRIPTION,
                   OcaTypes<OcaONo, OcaPropertyID, OcaMethod, OcaBlob, OcaNotificationDeliveryMode, OcaNetworkAddress>,
                   OcaTypes<>, OcaChanges<>>
        AddPropertyChangeSubscription;
    // Removal takes the object number, property ID and method, without the blob, mode or address.
    typedef Method<S::REMOVE_PROPERTY_CHANGE_SUBSCRIPTION, OcaTypes<OcaONo, OcaPropertyID, OcaMethod>, OcaTypes<>,
                   OcaChanges<>>
        RemovePropertyChangeSubscription;
    // Returns one OcaUint16, and OcaReads<> lists no property read.
    typedef Method<S::GET_MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH, OcaTypes<>, OcaTypes<OcaUint16>, OcaReads<>>
        GetMaximumSubscriberContextLength;

    static constexpr OcaMethodRow METHODS[] = {AddSubscription::ROW,
                                               RemoveSubscription::ROW,
                                               DisableNotifications::ROW,
                                               ReEnableNotifications::ROW,
                                               AddPropertyChangeSubscription::ROW,
                                               RemovePropertyChangeSubscription::ROW,
                                               GetMaximumSubscriberContextLength::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {State::ROW};
    static constexpr OcaClassRow CLASS{"OcaSubscriptionManager", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaManagerDeclaration::CLASS};
};

// Object 3.
struct OcaFirmwareManagerDeclaration : OcaClassDeclaration<OcaFirmwareManager>
{
    typedef OcaFirmwareManager F;
    typedef Property<F::OCA_PROP_COMPONENT_VERSIONS, OcaList<OcaVersion>> ComponentVersions;

    typedef Getter<F::GET_COMPONENT_VERSIONS, ComponentVersions> GetComponentVersions;
    // Every firmware method after the getter lists an empty OcaChanges<>.
    typedef Method<F::START_UPDATE_PROCESS, OcaTypes<>, OcaTypes<>, OcaChanges<>> StartUpdateProcess;
    typedef Method<F::BEGIN_ACTIVE_IMAGE_UPDATE, OcaTypes<OcaComponent>, OcaTypes<>, OcaChanges<>>
        BeginActiveImageUpdate;
    // Takes an OcaUint32 and a blob of image data, and the C++ member takes the same two in the
    // same order.
    typedef Method<F::ADD_IMAGE_DATA, OcaTypes<OcaUint32, OcaBlob>, OcaTypes<>, OcaChanges<>> AddImageData;
    typedef Method<F::VERIFY_IMAGE, OcaTypes<OcaBlob>, OcaTypes<>, OcaChanges<>> VerifyImage;
    typedef Method<F::END_ACTIVE_IMAGE_UPDATE, OcaTypes<>, OcaTypes<>, OcaChanges<>> EndActiveImageUpdate;
    // Takes the component, the server address and the file name, in the order of the C++
    // parameters.
    typedef Method<F::BEGIN_PASSIVE_COMPONENT_UPDATE, OcaTypes<OcaComponent, OcaNetworkAddress, OcaString>,
                   OcaTypes<>, OcaChanges<>>
        BeginPassiveComponentUpdate;
    typedef Method<F::END_UPDATE_PROCESS, OcaTypes<>, OcaTypes<>, OcaChanges<>> EndUpdateProcess;

    // Rows follow method indices 1 to 8, the same order as the binding table in
    // OcaFirmwareManager.cpp.
    static constexpr OcaMethodRow METHODS[] = {GetComponentVersions::ROW,   StartUpdateProcess::ROW,
                                               BeginActiveImageUpdate::ROW, AddImageData::ROW,
                                               VerifyImage::ROW,            EndActiveImageUpdate::ROW,
                                               BeginPassiveComponentUpdate::ROW, EndUpdateProcess::ROW};
    // A single property row, matching the header's single property index.
    static constexpr OcaPropertyRow PROPERTIES[] = {ComponentVersions::ROW};
    static constexpr OcaClassRow CLASS{"OcaFirmwareManager", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaManagerDeclaration::CLASS};
};

// Object 2.
struct OcaSecurityManagerDeclaration : OcaClassDeclaration<OcaSecurityManager>
{
    typedef OcaSecurityManager S;
    // EnableControlSecurity and DisableControlSecurity list this property as changed, and the key
    // methods list none.
    typedef Property<S::OCA_PROP_SECURE_CONTROL_DATA, OcaBoolean> SecureControlData;

    typedef Method<S::ENABLE_CONTROL_SECURITY, OcaTypes<>, OcaTypes<>, OcaChanges<SecureControlData::INDEX>>
        EnableControlSecurity;
    typedef Method<S::DISABLE_CONTROL_SECURITY, OcaTypes<>, OcaTypes<>, OcaChanges<SecureControlData::INDEX>>
        DisableControlSecurity;
    // ChangePreSharedKey and AddPreSharedKey take the same types: an OcaString and a blob.
    typedef Method<S::CHANGE_PRE_SHARED_KEY, OcaTypes<OcaString, OcaBlob>, OcaTypes<>, OcaChanges<>>
        ChangePreSharedKey;
    typedef Method<S::ADD_PRE_SHARED_KEY, OcaTypes<OcaString, OcaBlob>, OcaTypes<>, OcaChanges<>> AddPreSharedKey;
    // DeletePreSharedKey takes only the string.
    typedef Method<S::DELETE_PRE_SHARED_KEY, OcaTypes<OcaString>, OcaTypes<>, OcaChanges<>> DeletePreSharedKey;

    static constexpr OcaMethodRow METHODS[] = {EnableControlSecurity::ROW, DisableControlSecurity::ROW,
                                               ChangePreSharedKey::ROW, AddPreSharedKey::ROW,
                                               DeletePreSharedKey::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {SecureControlData::ROW};
    static constexpr OcaClassRow CLASS{"OcaSecurityManager", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaManagerDeclaration::CLASS};
};

// Object 6.
struct OcaNetworkManagerDeclaration : OcaClassDeclaration<OcaNetworkManager>
{
    typedef OcaNetworkManager N;
    // Each of the four properties is a list of object numbers, read by the getter of matching
    // name.
    typedef Property<N::OCA_PROP_NETWORKS, OcaList<OcaONo>> Networks;
    typedef Property<N::OCA_PROP_STREAM_NETWORKS, OcaList<OcaONo>> StreamNetworks;
    typedef Property<N::OCA_PROP_CONTROL_NETWORKS, OcaList<OcaONo>> ControlNetworks;
    typedef Property<N::OCA_PROP_MEDIA_TRANSPORT_NETWORKS, OcaList<OcaONo>> MediaTransportNetworks;

    typedef Getter<N::GET_NETWORKS, Networks> GetNetworks;
    typedef Getter<N::GET_STREAM_NETWORKS, StreamNetworks> GetStreamNetworks;
    typedef Getter<N::GET_CONTROL_NETWORKS, ControlNetworks> GetControlNetworks;
    typedef Getter<N::GET_MEDIA_TRANSPORT_NETWORKS, MediaTransportNetworks> GetMediaTransportNetworks;

    // Each row is a plain getter, and this manager declares no setters.
    static constexpr OcaMethodRow METHODS[] = {GetNetworks::ROW, GetStreamNetworks::ROW, GetControlNetworks::ROW,
                                               GetMediaTransportNetworks::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Networks::ROW, StreamNetworks::ROW, ControlNetworks::ROW,
                                                    MediaTransportNetworks::ROW};
    static constexpr OcaClassRow CLASS{"OcaNetworkManager", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaManagerDeclaration::CLASS};
};

#endif // OCAMANAGERDECLARATIONS_H

/*
 * Implements the network agent. It binds its 13 methods, and three of them (SetIDAdvertised,
 * SetSystemInterfaces, Shutdown) are first admitted by the device manager. Initialize registers
 * the network with the network manager and then sizes the message-parameter pool; Teardown deletes
 * the pool and unregisters. The two setters go through SetThroughSubclass, which compares, sets
 * through a value hook, stores and notifies under the mutex. The media-port list changes only
 * through add and delete, and each change sends a property notification.
 */
#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"

#include <cstddef>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_NETWORK_CLASSID};

// These arrays are template arguments, so they have static storage; each names the change passed
// to MayAdministerHost.
constexpr char gs_setIDAdvertised[] = "SetIDAdvertised";
constexpr char gs_setSystemInterfaces[] = "SetSystemInterfaces";
constexpr char gs_shutdown[] = "Shutdown of a network";

// These change the host or take it off the network; refused before the
// parameters are read, so nothing changes.
template <const char* change>
OcaStatus AdmitHostChange(OcaNetwork&, OcaSessionID sessionID)
{
    // Returning PERMISSION_DENIED here stops the call before its parameters are read.
    return OcaDeviceManager::GetInstance().MayAdministerHost(sessionID, change) ? OCASTATUS_OK
                                                                                 : OCASTATUS_PERMISSION_DENIED;
}

typedef OcaNetworkDeclaration D;
constexpr OcaBinder<OcaNetwork> Bind;
constexpr OcaMethodBinding<OcaNetwork> gs_methods[] = {
    Bind.Call<D::GetLinkType, &OcaNetwork::GetLinkType>(),
    Bind.Call<D::GetIDAdvertised, &OcaNetwork::GetIDAdvertised>(),
    Bind.Call<D::SetIDAdvertised, &OcaNetwork::SetIDAdvertised>().Admitting(&AdmitHostChange<gs_setIDAdvertised>),
    Bind.Call<D::GetControlProtocol, &OcaNetwork::GetControlProtocol>(),
    Bind.Call<D::GetMediaProtocol, &OcaNetwork::GetMediaProtocol>(),
    Bind.Call<D::GetStatus, &OcaNetwork::GetStatus>(),
    Bind.Call<D::GetStatistics, &OcaNetwork::GetStatistics>(),
    Bind.Call<D::ResetStatistics, &OcaNetwork::ResetStatistics>(),
    Bind.Call<D::GetSystemInterfaces, &OcaNetwork::GetSystemInterfaces>(),
    Bind.Call<D::SetSystemInterfaces, &OcaNetwork::SetSystemInterfaces>().Admitting(
        &AdmitHostChange<gs_setSystemInterfaces>),
    Bind.Call<D::GetMediaPorts, &OcaNetwork::GetMediaPorts>(),
    Bind.Call<D::Startup, &OcaNetwork::Startup>(),
    Bind.Call<D::Shutdown, &OcaNetwork::Shutdown>().Admitting(&AdmitHostChange<gs_shutdown>)};
}

const OcaClassID OcaNetwork::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaNetwork> OcaNetwork::METHODS(gs_methods);

OcaNetwork::OcaNetwork(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, OcaNetworkLinkType linkType,
                       const OcaNetworkNodeID& idAdvertised, OcaNetworkControlProtocol controlProtocol,
                       OcaNetworkMediaProtocol mediaProtocol,
                       const OcaList<OcaNetworkSystemInterfaceID>& systemInterfaces)
    : OcaControlClass(objectNumber, lockable, role),
      IOcaControlNetwork(),
      m_networkLinkType(linkType),
      m_idAdvertised(idAdvertised),
      m_networkControlProtocol(controlProtocol),
      m_networkMediaProtocol(mediaProtocol),
      m_interfaces(systemInterfaces),
      m_networkMediaPorts(),
      m_messageParameterPool(),
      m_nrGeneralMessages(0),
      m_dummyReader(),
      m_dummyWriter()
{
    // These asserts check that the enum values are in range; a media protocol may also lie at or
    // above the extension point.
    OCA_ASSERT(linkType < OCANETWORKLINKTYPE_MAXIMUM);
    OCA_ASSERT(controlProtocol < OCANETWORKCONTROLPROTOCOL_MAXIMUM);
    OCA_ASSERT((mediaProtocol < OCANETWORKMEDIAPROTOCOL_MAXIMUM) ||
               (mediaProtocol >= OCANETWORKMEDIAPROTOCOL_EXTENSION_POINT));
}

OcaNetwork::~OcaNetwork()
{
    // A pool left over by a missing Teardown still gives its mutex back.
    ShutdownAndDeletePool(m_messageParameterPool);
}

// The pool is sized from the limits. For example, 4 connections, 8 messages and 10 notifications
// give 4+10+16=30 general messages and 10+16+2=28 parameter buffers. Both counts are cast to 16
// bits, so larger sums wrap.
OcaBoolean OcaNetwork::Initialize(OcaUint16 maxNrConnections, OcaUint16 maxNrMessages, OcaUint16 maxNrNotifications,
                                  OcaUint32 bufferSize)
{
    // Registered before this network's mutex is taken: the manager calls its
    // networks under its own mutex, so its mutex is never taken under a
    // network's.
    const OcaBoolean result(OcaNetworkManager::GetInstance().AddNetwork(*this));
    ScopedMutex lock(*this);
    // Initialize must not run twice without a Teardown in between, since the pool must still be
    // empty.
    OCA_ASSERT(nullptr == m_messageParameterPool);
    OcaUint16 nrParameterBuffers(0);
    // With no messages and no notifications, both counts stay 0 and the pool has no buffers.
    if ((0 != maxNrMessages) || (0 != maxNrNotifications))
    {
        m_nrGeneralMessages = static_cast<OcaUint16>(maxNrConnections + maxNrNotifications + (2 * maxNrMessages));
        nrParameterBuffers = static_cast<OcaUint16>(maxNrNotifications + (2 * maxNrMessages) + 2);
    }
    m_messageParameterPool = std::make_unique<OcaMessageParameters::Pool>(nrParameterBuffers, bufferSize);
    m_messageParameterPool->Initialize();
    // The result is whether the manager accepted the network; the pool is created either way.
    return result;
}

void OcaNetwork::Teardown()
{
    {
        ScopedMutex lock(*this);
        // The pool is deleted under this network's mutex, and the inner scope releases the mutex
        // before RemoveNetwork.
        ShutdownAndDeletePool(m_messageParameterPool);
    }
    // The network manager raises its event; not under this object's mutex.
    OcaNetworkManager::GetInstance().RemoveNetwork(*this);
}

// Valid only between Initialize and Teardown. The returned reference outlives the lock.
OcaMessageParameters::Pool& OcaNetwork::GetMessageParameterPool()
{
    ScopedMutex lock(*this);
    return InternalGetMessageParameterPool();
}

OcaMessageParameters::Pool& OcaNetwork::InternalGetMessageParameterPool()
{
    OCA_ASSERT(nullptr != m_messageParameterPool);
    return *m_messageParameterPool;
}

OcaStatus OcaNetwork::GetLinkType(OcaNetworkLinkType& linkType) const
{
    return ReadLocked(m_networkLinkType, linkType);
}

OcaStatus OcaNetwork::GetControlProtocol(OcaNetworkControlProtocol& protocol) const
{
    return ReadLocked(m_networkControlProtocol, protocol);
}

OcaStatus OcaNetwork::GetMediaProtocol(OcaNetworkMediaProtocol& protocol) const
{
    return ReadLocked(m_networkMediaProtocol, protocol);
}

OcaStatus OcaNetwork::GetMediaPorts(OcaList<OcaONo>& ports) const
{
    return ReadLocked(m_networkMediaPorts, ports);
}

// Reads through GetIDAdvertisedValue, the same hook that SetThroughSubclass compares against.
OcaStatus OcaNetwork::GetIDAdvertised(OcaNetworkNodeID& nodeID) const
{
    ScopedMutex lock(*this);
    return GetIDAdvertisedValue(nodeID);
}

OcaStatus OcaNetwork::GetSystemInterfaces(OcaList<OcaNetworkSystemInterfaceID>& interfaces) const
{
    ScopedMutex lock(*this);
    return GetSystemInterfacesValue(interfaces);
}

// Reads the current value through getValue; a failed read, or a value equal to the new one,
// returns at once without a set or a notification. Otherwise it calls setValue, then stores the
// member, re-reads the value, and notifies with what was re-read.
template <class T>
OcaStatus OcaNetwork::SetThroughSubclass(const T& value, T& member, OcaStatus (OcaNetwork::*getValue)(T&) const,
                                         OcaStatus (OcaNetwork::*setValue)(const T&), PropertyIndex property,
                                         const char* setFailure)
{
    ScopedMutex lock(*this);
    T current;
    OcaStatus rc((this->*getValue)(current));
    if ((OCASTATUS_OK != rc) || (current == value))
    {
        return rc;
    }
    rc = (this->*setValue)(value);
    if (OCASTATUS_OK != rc)
    {
        if (nullptr != setFailure)
        {
            OCA_LOG_ERROR_PARAMS(setFailure, static_cast<int>(rc));
        }
        return rc;
    }
    // The member changes only after setValue succeeds, so a refused value leaves the old one in
    // place.
    member = value;
    T newValue;
    rc = (this->*getValue)(newValue);
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_WARNING_PARAMS("Unable to retrieve new value after setting (rc = %d)", static_cast<int>(rc));
        return rc;
    }
    // The mutex's lock object is passed to NotifyPropertyChanged together with the value that was
    // re-read.
    NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), property), newValue,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return rc;
}

OcaStatus OcaNetwork::SetIDAdvertised(const OcaNetworkNodeID& nodeID)
{
    // A refused node ID means the network could not advertise itself under
    // the new one, which must not pass unnoticed.
    return SetThroughSubclass(nodeID, m_idAdvertised, &OcaNetwork::GetIDAdvertisedValue,
                              &OcaNetwork::SetIDAdvertisedValue, OCA_PROP_ID_ADVERTISED,
                              "Unable to set the advertised network node ID (rc = %d)");
}

OcaStatus OcaNetwork::SetSystemInterfaces(const OcaList<OcaNetworkSystemInterfaceID>& interfaces)
{
    return SetThroughSubclass(interfaces, m_interfaces, &OcaNetwork::GetSystemInterfacesValue,
                              &OcaNetwork::SetSystemInterfacesValue, OCA_PROP_SYSTEM_INTERFACES, nullptr);
}

OcaStatus OcaNetwork::ChangeMediaPorts(OcaONo port, bool add)
{
    ScopedMutex lock(*this);
    // Adding a port that is present, or removing one that is absent, is refused with no change and
    // no notification.
    if (add == static_cast<bool>(m_networkMediaPorts.Contains(port)))
    {
        if (add)
        {
            OCA_LOG_ERROR_PARAMS("Network media port %u already associated with network %u",
                                 static_cast<unsigned>(port), static_cast<unsigned>(GetObjectNumber()));
        }
        else
        {
            OCA_LOG_ERROR_PARAMS("Network media port %u not associated with network %u",
                                 static_cast<unsigned>(port), static_cast<unsigned>(GetObjectNumber()));
        }
        return OCASTATUS_INVALID_REQUEST;
    }
    if (add)
    {
        m_networkMediaPorts.Add(port);
    }
    else
    {
        m_networkMediaPorts.RemoveElement(port);
    }
    // The notification sends a copy of the whole list, taken after the change, with ITEM_ADDED or
    // ITEM_DELETED.
    const OcaList<OcaONo> ports(m_networkMediaPorts);
    NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_MEDIA_PORTS), ports,
                          add ? OCAPROPERTYCHANGETYPE_ITEM_ADDED : OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    return OCASTATUS_OK;
}

OcaStatus OcaNetwork::AddNetworkMediaPort(OcaONo port)
{
    return ChangeMediaPorts(port, true);
}

OcaStatus OcaNetwork::DeleteNetworkMediaPort(OcaONo port)
{
    return ChangeMediaPorts(port, false);
}

// Takes no lock and stores nothing; it only sends the given statistics as the current value.
void OcaNetwork::StatisticsChanged(const OcaNetworkStatistics& statistics)
{
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_STATISTICS), statistics,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

// Like StatisticsChanged, this notifies with the given list without storing it in m_interfaces.
void OcaNetwork::SystemInterfaceIDsChanged(const OcaList<OcaNetworkSystemInterfaceID>& interfaces)
{
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_SYSTEM_INTERFACES), interfaces,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

OcaStatus OcaNetwork::GetIDAdvertisedValue(OcaNetworkNodeID& nodeID) const
{
    nodeID = m_idAdvertised;
    return OCASTATUS_OK;
}

OcaStatus OcaNetwork::GetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID>& interfaces) const
{
    interfaces = m_interfaces;
    return OCASTATUS_OK;
}

// Accepts any key, address and session, and reports success without storing anything.
OcaStatus OcaNetwork::SetResetKey(const OcaBlobFixedLen<16>&, const OcaNetworkAddress&, OcaSessionID)
{
    return OCASTATUS_OK;
}

// Outgoing connections are not implemented here, so the session ID is never written.
OcaStatus OcaNetwork::Connect(OcaUint32, const OcaConnectParameters&, OcaSessionID&)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

// The dummy writer and reader are members created in the constructor, so these references stay
// valid for the object's lifetime.
const IOcaWriter& OcaNetwork::GetWriter() const
{
    return m_dummyWriter;
}

const IOcaReader& OcaNetwork::GetReader() const
{
    return m_dummyReader;
}

// This base class never reports a received reset request.
OcaBoolean OcaNetwork::HasReceivedDeviceResetRequest()
{
    return false;
}

#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"

#include <cstddef>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_NETWORK_CLASSID};
}

const OcaClassID OcaNetwork::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);

OcaNetwork::OcaNetwork(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, OcaNetworkLinkType linkType,
                       const OcaNetworkNodeID& idAdvertised, OcaNetworkControlProtocol controlProtocol,
                       OcaNetworkMediaProtocol mediaProtocol,
                       const OcaList<OcaNetworkSystemInterfaceID>& systemInterfaces)
    : OcaAgent(objectNumber, lockable, role),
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

const OcaClassID& OcaNetwork::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber OcaNetwork::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

OcaBoolean OcaNetwork::Initialize(OcaUint16 maxNrConnections, OcaUint16 maxNrMessages, OcaUint16 maxNrNotifications,
                                  OcaUint32 bufferSize)
{
    // Registered before this network's mutex is taken: the manager calls its
    // networks under its own mutex, so its mutex is never taken under a
    // network's.
    const OcaBoolean result(OcaNetworkManager::GetInstance().AddNetwork(*this));
    ScopedMutex lock(*this);
    OCA_ASSERT(nullptr == m_messageParameterPool);
    OcaUint16 nrParameterBuffers(0);
    if ((0 != maxNrMessages) || (0 != maxNrNotifications))
    {
        m_nrGeneralMessages = static_cast<OcaUint16>(maxNrConnections + maxNrNotifications + (2 * maxNrMessages));
        nrParameterBuffers = static_cast<OcaUint16>(maxNrNotifications + (2 * maxNrMessages) + 2);
    }
    m_messageParameterPool = std::make_unique<OcaMessageParameters::Pool>(nrParameterBuffers, bufferSize);
    m_messageParameterPool->Initialize();
    return result;
}

void OcaNetwork::Teardown()
{
    {
        ScopedMutex lock(*this);
        ShutdownAndDeletePool(m_messageParameterPool);
    }
    // The network manager raises its event; not under this object's mutex.
    OcaNetworkManager::GetInstance().RemoveNetwork(*this);
}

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
    ScopedMutex lock(*this);
    linkType = m_networkLinkType;
    return OCASTATUS_OK;
}

OcaStatus OcaNetwork::GetControlProtocol(OcaNetworkControlProtocol& protocol) const
{
    ScopedMutex lock(*this);
    protocol = m_networkControlProtocol;
    return OCASTATUS_OK;
}

OcaStatus OcaNetwork::GetMediaProtocol(OcaNetworkMediaProtocol& protocol) const
{
    ScopedMutex lock(*this);
    protocol = m_networkMediaProtocol;
    return OCASTATUS_OK;
}

OcaStatus OcaNetwork::GetMediaPorts(OcaList<OcaONo>& ports) const
{
    ScopedMutex lock(*this);
    ports = m_networkMediaPorts;
    return OCASTATUS_OK;
}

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
    member = value;
    T newValue;
    rc = (this->*getValue)(newValue);
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_WARNING_PARAMS("Unable to retrieve new value after setting (rc = %d)", static_cast<int>(rc));
        return rc;
    }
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

void OcaNetwork::StatisticsChanged(const OcaNetworkStatistics& statistics)
{
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_STATISTICS), statistics,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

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

OcaStatus OcaNetwork::SetResetKey(const OcaBlobFixedLen<16>&, const OcaNetworkAddress&, OcaSessionID)
{
    return OCASTATUS_OK;
}

OcaStatus OcaNetwork::Connect(OcaUint32, const OcaConnectParameters&, OcaSessionID&)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

const IOcaWriter& OcaNetwork::GetWriter() const
{
    return m_dummyWriter;
}

const IOcaReader& OcaNetwork::GetReader() const
{
    return m_dummyReader;
}

OcaBoolean OcaNetwork::HasReceivedDeviceResetRequest()
{
    return false;
}

OcaStatus OcaNetwork::Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                              const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                              OcaMessageResponse* response)
{
    if (IsLocked(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    if (methodID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return OcaAgent::Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    const MethodCall call(reader, writer, parameters, response);
    const OcaUint16 index(methodID.GetMethodIndex());
    switch (index)
    {
    case GET_LINK_TYPE:
        return call.Get<OcaNetworkLinkType>([this](OcaNetworkLinkType& value) { return GetLinkType(value); });
    case GET_ID_ADVERTISED:
        return call.Get<OcaNetworkNodeID>([this](OcaNetworkNodeID& value) { return GetIDAdvertised(value); });
    case GET_CONTROL_PROTOCOL:
        return call.Get<OcaNetworkControlProtocol>(
            [this](OcaNetworkControlProtocol& value) { return GetControlProtocol(value); });
    case GET_MEDIA_PROTOCOL:
        return call.Get<OcaNetworkMediaProtocol>(
            [this](OcaNetworkMediaProtocol& value) { return GetMediaProtocol(value); });
    case GET_STATUS:
        return call.Get<OcaNetworkStatus>([this](OcaNetworkStatus& value) { return GetStatus(value); });
    case GET_STATISTICS:
        return call.Get<OcaNetworkStatistics>([this](OcaNetworkStatistics& value) { return GetStatistics(value); });
    case GET_SYSTEM_INTERFACES:
        return call.Get<OcaList<OcaNetworkSystemInterfaceID>>(
            [this](OcaList<OcaNetworkSystemInterfaceID>& value) { return GetSystemInterfaces(value); });
    case GET_MEDIA_PORTS:
        return call.Get<OcaList<OcaONo>>([this](OcaList<OcaONo>& value) { return GetMediaPorts(value); });
    case SET_ID_ADVERTISED:
    case RESET_STATISTICS:
    case SET_SYSTEM_INTERFACES:
    case STARTUP:
    case SHUTDOWN:
        break;
    default:
        return OCASTATUS_BAD_METHOD;
    }

    // The changing methods.
    if (IsLockedReadonly(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    // These change the host or take it off the network; refused before the
    // parameters are read, so nothing changes.
    const char* hostChange(nullptr);
    switch (index)
    {
    case SET_ID_ADVERTISED:
        hostChange = "SetIDAdvertised";
        break;
    case SET_SYSTEM_INTERFACES:
        hostChange = "SetSystemInterfaces";
        break;
    case SHUTDOWN:
        hostChange = "Shutdown of a network";
        break;
    default:
        break;
    }
    if ((nullptr != hostChange) && !OcaDeviceManager::GetInstance().MayAdministerHost(sessionID, hostChange))
    {
        return OCASTATUS_PERMISSION_DENIED;
    }
    switch (index)
    {
    case SET_ID_ADVERTISED:
        return call.Set<OcaNetworkNodeID>([this](const OcaNetworkNodeID& value) { return SetIDAdvertised(value); });
    case RESET_STATISTICS:
        return call.Do([this]() { return ResetStatistics(); });
    case SET_SYSTEM_INTERFACES:
        return call.Set<OcaList<OcaNetworkSystemInterfaceID>>(
            [this](const OcaList<OcaNetworkSystemInterfaceID>& value) { return SetSystemInterfaces(value); });
    case STARTUP:
        return call.Do([this]() { return Startup(); });
    default: // SHUTDOWN
        return call.Do([this]() { return Shutdown(); });
    }
}

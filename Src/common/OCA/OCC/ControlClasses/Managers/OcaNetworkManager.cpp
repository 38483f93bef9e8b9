#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"

#include <algorithm>

#include "common/OCA/OCF/IOcaControlNetwork.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_NETWORK_MANAGER_CLASSID};
}

const OcaClassID OcaNetworkManager::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaONo OcaNetworkManager::OBJECT_NUMBER;
OcaNetworkManager* OcaNetworkManager::m_pSingleton(NULL);

OcaNetworkManager& OcaNetworkManager::GetInstance()
{
    if (NULL == m_pSingleton)
    {
        m_pSingleton = new OcaNetworkManager();
    }
    return *m_pSingleton;
}

void OcaNetworkManager::FreeInstance()
{
    delete m_pSingleton;
    m_pSingleton = NULL;
}

OcaNetworkManager::OcaNetworkManager()
    : OcaManager(OBJECT_NUMBER, OcaString("NetworkManager"), OcaString("NetworkManager")),
      m_networks(),
      m_controlNetworks(),
      m_selectableNetworks()
{
}

OcaNetworkManager::~OcaNetworkManager()
{
}

const OcaClassID& OcaNetworkManager::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber OcaNetworkManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

OcaStatus OcaNetworkManager::GetNetworks(OcaList<OcaONo>& networks) const
{
    ScopedMutex lock(*this);
    networks.Clear();
    for (NetworkList::const_iterator it(m_networks.begin()); it != m_networks.end(); ++it)
    {
        networks.Add(it->first);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkManager::GetStreamNetworks(OcaList<OcaONo>& networks) const
{
    networks.Clear();
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkManager::GetControlNetworks(OcaList<OcaONo>& networks) const
{
    ScopedMutex lock(*this);
    networks.Clear();
    for (ControlNetworkList::const_iterator it(m_controlNetworks.begin()); it != m_controlNetworks.end(); ++it)
    {
        networks.Add(it->first);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkManager::GetMediaTransportNetworks(OcaList<OcaONo>& networks) const
{
    networks.Clear();
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkManager::SetResetKey(const OcaBlobFixedLen<16>&, const OcaNetworkAddress&) const
{
    // No network registers with this manager yet.
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkManager::Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                                     const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                                     OcaMessageResponse* response)
{
    if (IsLocked(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    if (methodID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return OcaManager::Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    const MethodCall call(reader, writer, parameters, response);
    switch (methodID.GetMethodIndex())
    {
    case GET_NETWORKS:
        return call.Get<OcaList<OcaONo>>([this](OcaList<OcaONo>& value) { return GetNetworks(value); });
    case GET_STREAM_NETWORKS:
        return call.Get<OcaList<OcaONo>>([this](OcaList<OcaONo>& value) { return GetStreamNetworks(value); });
    case GET_CONTROL_NETWORKS:
        return call.Get<OcaList<OcaONo>>([this](OcaList<OcaONo>& value) { return GetControlNetworks(value); });
    case GET_MEDIA_TRANSPORT_NETWORKS:
        return call.Get<OcaList<OcaONo>>(
            [this](OcaList<OcaONo>& value) { return GetMediaTransportNetworks(value); });
    default:
        return OCASTATUS_BAD_METHOD;
    }
}

// ---- What the command handler asks on every pass ----

OcaBoolean OcaNetworkManager::AddControlNetwork(OcaONo objectNumber, IOcaControlNetwork& network)
{
    ScopedMutex lock(*this);
    return static_cast<OcaBoolean>(m_controlNetworks.insert(std::make_pair(objectNumber, &network)).second);
}

void OcaNetworkManager::RemoveControlNetwork(OcaONo objectNumber)
{
    ScopedMutex lock(*this);
    (void)m_controlNetworks.erase(objectNumber);
}

IOcaControlNetwork* OcaNetworkManager::GetControlNetwork(OcaONo objectNumber) const
{
    ScopedMutex lock(*this);
    ControlNetworkList::const_iterator it(m_controlNetworks.find(objectNumber));
    return (m_controlNetworks.end() == it) ? NULL : it->second;
}

void OcaNetworkManager::GetControlNetworks(std::vector<IOcaControlNetwork*>& networks) const
{
    ScopedMutex lock(*this);
    networks.clear();
    for (ControlNetworkList::const_iterator it(m_controlNetworks.begin()); it != m_controlNetworks.end(); ++it)
    {
        networks.push_back(it->second);
    }
}

void OcaNetworkManager::GetSelectableNetworks(std::vector<IOcaSelectableNetwork*>& networks) const
{
    ScopedMutex lock(*this);
    networks.assign(m_selectableNetworks.begin(), m_selectableNetworks.end());
}

bool OcaNetworkManager::IsValidNetwork(const IOcaControlNetwork* network) const
{
    ScopedMutex lock(*this);
    for (ControlNetworkList::const_iterator it(m_controlNetworks.begin()); it != m_controlNetworks.end(); ++it)
    {
        if (it->second == network)
        {
            return true;
        }
    }
    return false;
}

bool OcaNetworkManager::IsValidNetwork(const IOcaSelectableNetwork* network) const
{
    ScopedMutex lock(*this);
    return m_selectableNetworks.end() != std::find(m_selectableNetworks.begin(), m_selectableNetworks.end(), network);
}

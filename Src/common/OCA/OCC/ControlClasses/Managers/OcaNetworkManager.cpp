/*
 * Keeps the host's networks in several sets keyed by object number: network agents, plain control
 * networks, stream networks and media-transport networks, plus a list of selectable networks. Each
 * method that touches these sets takes the object's mutex, so the sets are read and changed by one
 * caller at a time. The remote getters return only object numbers, while the pointer accessors and
 * validity checks serve code inside the host. Adding or removing a network agent raises a change
 * event on the Networks property, and each change to the agent or control-network sets bumps a
 * shared generation counter.
 */
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"

#include <algorithm>
#include <cstddef>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_NETWORK_MANAGER_CLASSID};

// Its namesake lists the networks themselves, for the command handler.
OcaStatus ListControlNetworks(const OcaNetworkManager& manager, OcaList<OcaONo>& networks)
{
    return manager.GetControlNetworks(networks);
}

typedef OcaNetworkManagerDeclaration D;
constexpr OcaBinder<OcaNetworkManager> Bind;
// Rows bind in declaration order, and GetControlNetworks goes through the free function above.
constexpr OcaMethodBinding<OcaNetworkManager> gs_methods[] = {
    Bind.Call<D::GetNetworks, &OcaNetworkManager::GetNetworks>(),
    Bind.Call<D::GetStreamNetworks, &OcaNetworkManager::GetStreamNetworks>(),
    Bind.Call<D::GetControlNetworks, &ListControlNetworks>(),
    Bind.Call<D::GetMediaTransportNetworks, &OcaNetworkManager::GetMediaTransportNetworks>()};
}

const OcaClassID OcaNetworkManager::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaNetworkManager> OcaNetworkManager::METHODS(gs_methods);
const OcaONo OcaNetworkManager::OBJECT_NUMBER;
// This counter is shared by every instance. It is bumped on construction, on destruction and on
// each successful add or remove below, so a value read before any of these differs from a value
// read after.
std::atomic<std::uint32_t> OcaNetworkManager::s_generation(0);

OcaNetworkManager::OcaNetworkManager()
    : OcaControlClass(OBJECT_NUMBER, OcaString("NetworkManager"), OcaString("NetworkManager")),
      m_networks(),
      m_streamNetworks(),
      m_controlNetworks(),
      m_mediaTransportNetworks(),
      m_selectableNetworks()
{
    s_generation.fetch_add(1, std::memory_order_acq_rel);
}

OcaNetworkManager::~OcaNetworkManager()
{
    s_generation.fetch_add(1, std::memory_order_acq_rel);
}

namespace
{
// Appends the keys of a collection, ascending.
template <class Map>
void AppendObjectNumbers(const Map& map, OcaList<OcaONo>& objectNumbers)
{
    // Clearing first means the caller's list holds only this map's keys and no leftover entries.
    objectNumbers.Clear();
    for (typename Map::const_iterator it(map.begin()); it != map.end(); ++it)
    {
        objectNumbers.Add(it->first);
    }
}

OcaBoolean SwitchNetworkSecurity(OcaNetwork& network, bool enable)
{
    return enable ? network.EnableControlSecurity() : network.DisableControlSecurity();
}

// Returns the stored pointer, or nullptr when the number is absent, so mapped_type must be a
// pointer type.
template <class Map>
typename Map::mapped_type FindNetwork(const Map& map, OcaONo objectNumber)
{
    const typename Map::const_iterator it(map.find(objectNumber));
    return (map.end() == it) ? nullptr : it->second;
}
}

OcaStatus OcaNetworkManager::GetNetworks(OcaList<OcaONo>& networks) const
{
    ScopedMutex lock(*this);
    // Each getter copies the keys while holding the lock, so the caller gets a snapshot.
    AppendObjectNumbers(m_networks, networks);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkManager::GetStreamNetworks(OcaList<OcaONo>& networks) const
{
    ScopedMutex lock(*this);
    AppendObjectNumbers(m_streamNetworks, networks);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkManager::GetControlNetworks(OcaList<OcaONo>& networks) const
{
    ScopedMutex lock(*this);
    AppendObjectNumbers(m_controlNetworks, networks);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkManager::GetMediaTransportNetworks(OcaList<OcaONo>& networks) const
{
    ScopedMutex lock(*this);
    AppendObjectNumbers(m_mediaTransportNetworks, networks);
    return OCASTATUS_OK;
}

void OcaNetworkManager::NotifyNetworksChanged(ScopedMutex& lock, OcaPropertyChangeType changeType)
{
    OcaList<OcaONo> networks;
    AppendObjectNumbers(m_networks, networks);
    // The property ID's level is the class ID's field count, so the event names Networks at this
    // class's own level and carries the full new list.
    NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_NETWORKS), networks, changeType);
}

OcaBoolean OcaNetworkManager::AddNetwork(const OcaNetwork& network)
{
    ScopedMutex lock(*this);
    // The manager calls the networks back, so it keeps them modifiable.
    if (!m_networks.insert(NetworkList::value_type(network.GetObjectNumber(), const_cast<OcaNetwork*>(&network)))
             .second)
    {
        // A duplicate object number returns false and leaves the set, the counter and the event
        // untouched, even when it is the same agent.
        return false;
    }
    s_generation.fetch_add(1, std::memory_order_acq_rel);
    NotifyNetworksChanged(lock, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return true;
}

void OcaNetworkManager::RemoveNetwork(const OcaNetwork& network)
{
    ScopedMutex lock(*this);
    const NetworkList::iterator it(m_networks.find(network.GetObjectNumber()));
    // Only the registered agent itself unregisters its object number.
    if ((m_networks.end() != it) && (&network == it->second))
    {
        // Reached only when both the number and the address match; otherwise the call does nothing
        // and raises no event.
        m_networks.erase(it);
        s_generation.fetch_add(1, std::memory_order_acq_rel);
        NotifyNetworksChanged(lock, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    }
}

OcaBoolean OcaNetworkManager::AddControlNetwork(OcaONo objectNumber, IOcaControlNetwork& network)
{
    ScopedMutex lock(*this);
    // Control networks raise no event, unlike network agents, and a duplicate number returns
    // false.
    const bool added(m_controlNetworks.insert(std::make_pair(objectNumber, &network)).second);
    if (added)
    {
        s_generation.fetch_add(1, std::memory_order_acq_rel);
    }
    return static_cast<OcaBoolean>(added);
}

void OcaNetworkManager::RemoveControlNetwork(OcaONo objectNumber)
{
    ScopedMutex lock(*this);
    // erase returns how many entries were removed, so the counter moves only when the number was
    // present.
    if (0 != m_controlNetworks.erase(objectNumber))
    {
        s_generation.fetch_add(1, std::memory_order_acq_rel);
    }
}

OcaNetwork* OcaNetworkManager::GetNetwork(OcaONo objectNumber) const
{
    ScopedMutex lock(*this);
    return FindNetwork(m_networks, objectNumber);
}

IOcaControlNetwork* OcaNetworkManager::GetControlNetwork(OcaONo objectNumber) const
{
    ScopedMutex lock(*this);
    return FindNetwork(m_controlNetworks, objectNumber);
}

void OcaNetworkManager::GetControlNetworks(std::vector<IOcaControlNetwork*>& networks) const
{
    ScopedMutex lock(*this);
    networks.clear();
    // Agents come first and plain control networks follow, and each agent pointer converts to
    // IOcaControlNetwork* on push_back.
    for (NetworkList::const_iterator it(m_networks.begin()); it != m_networks.end(); ++it)
    {
        networks.push_back(it->second);
    }
    for (ControlNetworkList::const_iterator it(m_controlNetworks.begin()); it != m_controlNetworks.end(); ++it)
    {
        networks.push_back(it->second);
    }
}

void OcaNetworkManager::GetSelectableNetworks(std::vector<IOcaSelectableNetwork*>& networks) const
{
    ScopedMutex lock(*this);
    networks.clear();
    // Media-transport networks come first, then the selectable list in its stored order.
    for (MediaTransportNetworkList::const_iterator it(m_mediaTransportNetworks.begin());
         it != m_mediaTransportNetworks.end(); ++it)
    {
        networks.push_back(it->second);
    }
    networks.insert(networks.end(), m_selectableNetworks.begin(), m_selectableNetworks.end());
}

bool OcaNetworkManager::IsValidNetwork(const IOcaControlNetwork* network) const
{
    ScopedMutex lock(*this);
    // Compares addresses only and never calls the network, scanning the agents first and then the
    // control networks.
    for (NetworkList::const_iterator it(m_networks.begin()); it != m_networks.end(); ++it)
    {
        if (static_cast<const IOcaControlNetwork*>(it->second) == network)
        {
            return true;
        }
    }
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
    for (MediaTransportNetworkList::const_iterator it(m_mediaTransportNetworks.begin());
         it != m_mediaTransportNetworks.end(); ++it)
    {
        if (it->second == network)
        {
            return true;
        }
    }
    // std::find scans the selectable list linearly, and a match anywhere in it returns true.
    return m_selectableNetworks.end() != std::find(m_selectableNetworks.begin(), m_selectableNetworks.end(), network);
}

OcaBoolean OcaNetworkManager::EnableControlSecurity()
{
    return SwitchControlSecurity(true);
}

OcaBoolean OcaNetworkManager::DisableControlSecurity()
{
    return SwitchControlSecurity(false);
}

OcaBoolean OcaNetworkManager::SwitchControlSecurity(bool enable)
{
    // Only network agents carry a security switch; plain control networks
    // have none.
    ScopedMutex lock(*this);
    for (NetworkList::iterator it(m_networks.begin()); it != m_networks.end(); ++it)
    {
        // Example: with agents 10, 20 and 30 where 30 refuses, 20 and then 10 are switched back
        // with !enable, their results are ignored, and false is returned. With no agents the loop
        // does nothing and true is returned.
        if (!SwitchNetworkSecurity(*it->second, enable))
        {
            // Undo, newest first; the refusing network is not called again.
            while (m_networks.begin() != it)
            {
                --it;
                static_cast<void>(SwitchNetworkSecurity(*it->second, !enable));
            }
            return false;
        }
    }
    return true;
}

OcaStatus OcaNetworkManager::SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                                         OcaSessionID sessionID) const
{
    // The key is a secret: only object numbers and statuses are logged. Only
    // network agents take a reset key.
    ScopedMutex lock(*this);
    OcaStatus rc(OCASTATUS_OK);
    // The loop stops at the first agent that fails, so agents before it keep the new key and
    // agents after it are not called. With no agents the method returns OCASTATUS_OK.
    for (NetworkList::const_iterator it(m_networks.begin()); (it != m_networks.end()) && (OCASTATUS_OK == rc); ++it)
    {
        rc = it->second->SetResetKey(key, address, sessionID);
        if (OCASTATUS_OK != rc)
        {
            OCA_LOG_ERROR_PARAMS("Unable to set reset key on network %u (rc = %d)", static_cast<unsigned>(it->first),
                                 static_cast<int>(rc));
        }
    }
    return rc;
}

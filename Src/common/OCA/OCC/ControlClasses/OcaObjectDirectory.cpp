/*
 * Finds the device's objects by object number and passes them calls, network queries and session
 * losses, always fetching the tree's singletons afresh. Object lookups go to the root block or the
 * device manager. Network questions go to the network manager. A lost session is handed to the
 * device manager first, then to the root block.
 */
#include "common/OCA/OCC/ControlClasses/OcaObjectDirectory.h"

#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/OcaRoot.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
// The tree's singletons as they are now: each call may find a new one.
OcaBlock& RootBlock()
{
    return OcaBlock::GetRootBlock();
}

OcaDeviceManager& DeviceManager()
{
    return OcaDeviceManager::GetInstance();
}

OcaNetworkManager& NetworkManager()
{
    return OcaNetworkManager::GetInstance();
}
} // namespace

OcaRoot* OcaObjectDirectory::FindObject(OcaONo oNo)
{
    // The root block's own number and every number at or above the minimum device object number
    // are looked up in the root block's tree; all lower numbers are asked of the device manager,
    // which answers for the managers.
    if ((OCA_ROOT_BLOCK_ONO == oNo) || (OCA_MINIMUM_DEVICE_OBJECT_ONO <= oNo))
    {
        return RootBlock().GetObject(oNo);
    }
    return DeviceManager().GetManager(oNo);
}

OcaRoot* OcaObjectDirectory::GetObject(OcaONo oNo)
{
    // The same lookup as FindObject, with the same split between the root block and the device
    // manager.
    return FindObject(oNo);
}

OcaStatus OcaObjectDirectory::Execute(OcaRoot& object, const IOcaReader& reader, const IOcaWriter& writer,
                                      OcaSessionID sessionID, const OcaMethodID& methodID,
                                      const OcaMessageParameters& parameters, OcaMessageResponse* response)
{
    return object.Execute(reader, writer, sessionID, methodID, parameters, response);
}

IOcaControlNetwork* OcaObjectDirectory::GetRootBlockNetwork(OcaONo oNo)
{
    // Only the root block's tree is searched here, not the managers; an object found there is
    // asserted to be a control network.
    OcaRoot* pObject(RootBlock().GetObject(oNo));
    if (nullptr == pObject)
    {
        return nullptr;
    }
    IOcaControlNetwork* pNetwork(dynamic_cast<IOcaControlNetwork*>(pObject));
    OCA_ASSERT(nullptr != pNetwork);
    return pNetwork;
}

void OcaObjectDirectory::GetControlNetworks(std::vector<IOcaControlNetwork*>& networks, std::vector<OcaONo>& oNos)
{
    NetworkManager().GetControlNetworks(networks);
    // The numbers are rebuilt from empty so that oNos[i] is the object number of networks[i].
    oNos.clear();
    for (std::vector<IOcaControlNetwork*>::const_iterator iter(networks.begin()); iter != networks.end(); ++iter)
    {
        OCA_ASSERT(nullptr != *iter);
        // Every control network is also an object of the tree.
        const OcaRoot* pRoot(dynamic_cast<const OcaRoot*>(*iter));
        OCA_ASSERT(nullptr != pRoot);
        oNos.push_back(pRoot->GetObjectNumber());
    }
}

void OcaObjectDirectory::GetSelectableNetworks(std::vector<IOcaSelectableNetwork*>& networks)
{
    NetworkManager().GetSelectableNetworks(networks);
}

std::uint32_t OcaObjectDirectory::GetNetworksGeneration()
{
    return OcaNetworkManager::GetGeneration();
}

bool OcaObjectDirectory::IsValidNetwork(const IOcaControlNetwork* network)
{
    return NetworkManager().IsValidNetwork(network);
}

bool OcaObjectDirectory::IsValidNetwork(const IOcaSelectableNetwork* network)
{
    return NetworkManager().IsValidNetwork(network);
}

IOcaControlNetwork* OcaObjectDirectory::GetNetwork(OcaONo networkONo)
{
    const OcaNetworkManager& networkManager(NetworkManager());
    // The general network lookup goes first; the control-network lookup is asked only when it
    // gives null.
    IOcaControlNetwork* pNetwork(networkManager.GetNetwork(networkONo));
    if (nullptr == pNetwork)
    {
        pNetwork = networkManager.GetControlNetwork(networkONo);
    }
    return pNetwork;
}

void OcaObjectDirectory::ResetDevice()
{
    DeviceManager().ResetDevice();
}

void OcaObjectDirectory::SessionLost(OcaSessionID sessionID)
{
    OcaDeviceManager& deviceManager(DeviceManager());
    // Each holder runs ExecuteSessionLost only when its SessionLost returns true, the device
    // manager before the root block.
    if (deviceManager.SessionLost(sessionID))
    {
        deviceManager.ExecuteSessionLost(sessionID);
    }
    OcaBlock& rootBlock(RootBlock());
    if (rootBlock.SessionLost(sessionID))
    {
        rootBlock.ExecuteSessionLost(sessionID);
    }
}

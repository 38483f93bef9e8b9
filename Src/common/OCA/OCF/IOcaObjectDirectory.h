#ifndef IOCAOBJECTDIRECTORY_H
#define IOCAOBJECTDIRECTORY_H

#include <cstdint>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"

class IOcaControlNetwork;
class IOcaReader;
class IOcaSelectableNetwork;
class IOcaWriter;
class OcaMessageParameters;
class OcaMessageResponse;
class OcaRoot;

// What the command handler asks of the local object tree: the objects by
// number, the control networks and the device itself. The framework knows
// the tree's objects only as opaque OcaRoot pointers that it hands back.
// Implemented by the control classes; the command handler is given one when
// it is made.
class IOcaObjectDirectory
{
public:
    virtual ~IOcaObjectDirectory() = default;

    // The local object with that number: 100 and 4096 upward through the
    // root block, 1 to 4095 through the device manager; null when none.
    virtual OcaRoot* GetObject(OcaONo oNo) = 0;
    // Runs a method of an object that GetObject gave.
    virtual OcaStatus Execute(OcaRoot& object, const IOcaReader& reader, const IOcaWriter& writer,
                              OcaSessionID sessionID, const OcaMethodID& methodID,
                              const OcaMessageParameters& parameters, OcaMessageResponse* response) = 0;
    // The root block's object of that number as a control network; null when
    // there is no such object.
    virtual IOcaControlNetwork* GetRootBlockNetwork(OcaONo oNo) = 0;

    // The registered control networks, each with its object number at the
    // same index, and the selectable networks.
    virtual void GetControlNetworks(std::vector<IOcaControlNetwork*>& networks, std::vector<OcaONo>& oNos) = 0;
    virtual void GetSelectableNetworks(std::vector<IOcaSelectableNetwork*>& networks) = 0;
    // Changes whenever a network is added or removed.
    virtual std::uint32_t GetNetworksGeneration() = 0;
    virtual bool IsValidNetwork(const IOcaControlNetwork* network) = 0;
    virtual bool IsValidNetwork(const IOcaSelectableNetwork* network) = 0;
    // The network with that object number: a network agent first, then a
    // control network that is no agent; null when none.
    virtual IOcaControlNetwork* GetNetwork(OcaONo networkONo) = 0;

    // A network received a device reset request.
    virtual void ResetDevice() = 0;
    // The session is gone: the managers, then the root block's objects,
    // free what it held.
    virtual void SessionLost(OcaSessionID sessionID) = 0;
};

#endif // IOCAOBJECTDIRECTORY_H

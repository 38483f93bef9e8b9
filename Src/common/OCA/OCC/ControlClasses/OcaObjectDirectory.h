#ifndef OCAOBJECTDIRECTORY_H
#define OCAOBJECTDIRECTORY_H

#include "common/OCA/OCF/IOcaObjectDirectory.h"

// The object directory of this process's tree: the root block and the
// managers as they are at each call (they are made on first use and may be
// freed and made anew between a handler's passes).
class OcaObjectDirectory : public IOcaObjectDirectory
{
public:
    // The local object with that number, as GetObject finds it.
    static OcaRoot* FindObject(OcaONo oNo);

    OcaRoot* GetObject(OcaONo oNo) override;
    OcaStatus Execute(OcaRoot& object, const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                      const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                      OcaMessageResponse* response) override;
    IOcaControlNetwork* GetRootBlockNetwork(OcaONo oNo) override;

    void GetControlNetworks(std::vector<IOcaControlNetwork*>& networks, std::vector<OcaONo>& oNos) override;
    void GetSelectableNetworks(std::vector<IOcaSelectableNetwork*>& networks) override;
    std::uint32_t GetNetworksGeneration() override;
    bool IsValidNetwork(const IOcaControlNetwork* network) override;
    bool IsValidNetwork(const IOcaSelectableNetwork* network) override;
    IOcaControlNetwork* GetNetwork(OcaONo networkONo) override;

    void ResetDevice() override;
    void SessionLost(OcaSessionID sessionID) override;
};

#endif // OCAOBJECTDIRECTORY_H

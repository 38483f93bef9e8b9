#ifndef OCP1NETWORKNODEID_H
#define OCP1NETWORKNODEID_H

#include "common/OCA/OCC/ControlDataTypes/OcaNetworkNodeID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Network node ID whose blob holds exactly one node ID text.
class Ocp1NetworkNodeID : public OcaNetworkNodeID
{
public:
    explicit Ocp1NetworkNodeID(const OcaString& nodeID);

    OcaString GetNodeID() const;

    // A new node ID the caller owns, or null when the base's blob is not of
    // this form.
    static Ocp1NetworkNodeID* CreateFromBase(const OcaNetworkNodeID& base);

    // A blob with bytes after the text is not a node ID of this form.
    static bool GetValuesFromBase(const OcaNetworkNodeID& base, OcaString& nodeId);

    void UpdateBlob(const OcaString& nodeID);

    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                   const IOcaReader& reader) override;
    OcaString ToString() const override;
};

#endif // OCP1NETWORKNODEID_H

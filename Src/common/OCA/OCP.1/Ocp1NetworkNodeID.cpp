/*
 * Stores one node ID text in the base node ID's blob and decodes it again on every read. The
 * constructor and UpdateBlob encode the text through Ocp1FieldsBlob. GetNodeID, CreateFromBase,
 * Unmarshal and ToString all go through GetValuesFromBase, which uses its own Ocp1Reader.
 */
#include "common/OCA/OCP.1/Ocp1NetworkNodeID.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Ocp1FieldsBlob.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/Utilities/OcaAssert.h"

Ocp1NetworkNodeID::Ocp1NetworkNodeID(const OcaString& nodeID)
    : OcaNetworkNodeID()
{
    UpdateBlob(nodeID);
}

OcaString Ocp1NetworkNodeID::GetNodeID() const
{
    OcaString nodeID;
    if (!GetValuesFromBase(*this, nodeID))
    {
        // A blob that does not decode gives an empty text, not a partly read one.
        return OcaString();
    }
    return nodeID;
}

Ocp1NetworkNodeID* Ocp1NetworkNodeID::CreateFromBase(const OcaNetworkNodeID& base)
{
    OcaString nodeID;
    if (!GetValuesFromBase(base, nodeID))
    {
        OCA_LOG_WARNING("Network node ID not an Ocp1NetworkNodeID");
        return nullptr;
    }
    return new Ocp1NetworkNodeID(nodeID);
}

bool Ocp1NetworkNodeID::GetValuesFromBase(const OcaNetworkNodeID& base, OcaString& nodeId)
{
    const Ocp1Reader reader;
    const OcaBlob& blob(base.GetValue());
    OcaUint32 bytesLeft(blob.GetDataSize());
    const OcaUint8* cursor(blob.GetData());
    // For example, a blob holding an address's host and port decodes the host but leaves the
    // port's two bytes over, so it does not pass as a node ID.
    return UnmarshalValue<OcaString>(nodeId, bytesLeft, &cursor, reader) &&
           (static_cast<OcaUint32>(0) == bytesLeft);
}

void Ocp1NetworkNodeID::UpdateBlob(const OcaString& nodeID)
{
    SetValue(Ocp1FieldsBlob(nodeID));
}

bool Ocp1NetworkNodeID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                                  const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // The base takes the raw bytes, and the decode after it makes a node ID of another form fail
    // the unmarshal.
    if (!OcaNetworkNodeID::Unmarshal(bytesLeft, source, reader))
    {
        return false;
    }
    OcaString nodeID;
    return GetValuesFromBase(*this, nodeID);
}

OcaString Ocp1NetworkNodeID::ToString() const
{
    OcaString nodeID;
    // The decode result is ignored, so a malformed blob still prints, with whatever text was
    // decoded.
    static_cast<void>(GetValuesFromBase(*this, nodeID));
    OcaString text("nodeID: ");
    text += nodeID;
    return text;
}

#ifndef OCALIBVOLDATA_PARAMSET_H
#define OCALIBVOLDATA_PARAMSET_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Data of a parameter-set volume: the block type it applies to and the
// parameter values, opaque here.
class OcaLibVolData_ParamSet : public IOcaMarshal
{
public:
    OcaLibVolData_ParamSet();
    OcaLibVolData_ParamSet(OcaONo targetBlockType, const OcaBlob& parData);
    OcaLibVolData_ParamSet(const OcaLibVolData_ParamSet& source);
    virtual ~OcaLibVolData_ParamSet();

    OcaLibVolData_ParamSet& operator=(const OcaLibVolData_ParamSet& source);
    bool operator==(const OcaLibVolData_ParamSet& rhs) const;
    bool operator!=(const OcaLibVolData_ParamSet& rhs) const;

    OcaONo GetTargetBlockType() const { return m_targetBlockType; }
    const OcaBlob& GetParData() const { return m_parData; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaONo m_targetBlockType;
    OcaBlob m_parData;
};

#endif // OCALIBVOLDATA_PARAMSET_H

/*
 * Declares parameter-set data as an OcaRecord over two fields, the target block type and the
 * parameter blob. OcaRecord is a friend so it can reach the private FieldNames and the const and
 * mutable Fields tuples, which must list the fields in the same order as the names.
 */
#ifndef OCALIBVOLDATA_PARAMSET_H
#define OCALIBVOLDATA_PARAMSET_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Data of a parameter-set volume: the block type it applies to and the
// parameter values, opaque here.
class OcaLibVolData_ParamSet : public OcaRecord<OcaLibVolData_ParamSet>
{
public:
    OcaLibVolData_ParamSet();
    OcaLibVolData_ParamSet(OcaONo targetBlockType, const OcaBlob& parData);

    OcaONo GetTargetBlockType() const { return m_targetBlockType; }
    const OcaBlob& GetParData() const { return m_parData; }

private:
    friend class OcaRecord<OcaLibVolData_ParamSet>;
    // Each name pairs with the tuple element at the same index in Fields, so adding a field means
    // updating the names and both tuples.
    static constexpr const char* FieldNames[] = {"targetBlockType", "parData"};
    auto Fields() const { return std::tie(m_targetBlockType, m_parData); }
    auto Fields() { return std::tie(m_targetBlockType, m_parData); }

    OcaONo m_targetBlockType;
    OcaBlob m_parData;
};

#endif // OCALIBVOLDATA_PARAMSET_H

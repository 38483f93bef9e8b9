/*
 * Builds parameter-set data: by default target block type 0 and an empty blob, otherwise the given
 * block type and a copy of the given blob.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaLibVolData_ParamSet::OcaLibVolData_ParamSet()
    : m_targetBlockType(0),
      m_parData()
{
}

OcaLibVolData_ParamSet::OcaLibVolData_ParamSet(OcaONo targetBlockType, const OcaBlob& parData)
    : m_targetBlockType(targetBlockType),
      m_parData(parData)
{
}

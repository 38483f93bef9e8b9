/*
 * Fills a model GUID from a 64-bit number and formats it; both constructors leave the reserved
 * blob at its default, and Initialize writes the two codes.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaModelGUID.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaModelGUID::OcaModelGUID()
    : m_reserved(),
      m_mfrCode(),
      m_modelCode()
{
}

OcaModelGUID::OcaModelGUID(OcaUint64 guid)
    : m_reserved(),
      m_mfrCode(),
      m_modelCode()
{
    Initialize(guid);
}

void OcaModelGUID::Initialize(OcaUint64 guid)
{
    OcaUint8 mfrCode[OCA_MODEL_GUID_MFR_CODE_LENGTH];
    for (OcaUint16 i = 0; i < OCA_MODEL_GUID_MFR_CODE_LENGTH; i++)
    {
        // Most significant byte first: for 0x00ABCDEF12345678, i = 0 shifts by 48 and keeps bits
        // 55..48, giving AB, and the next steps give CD and EF.
        mfrCode[i] = static_cast<OcaUint8>(guid >> (8 * (6 - i)));
    }
    OcaUint8 modelCode[OCA_MODEL_GUID_MODEL_CODE_LENGTH];
    for (OcaUint16 i = 0; i < OCA_MODEL_GUID_MODEL_CODE_LENGTH; i++)
    {
        // Same scheme for the low four bytes, giving 12 34 56 78 for that example.
        modelCode[i] = static_cast<OcaUint8>(guid >> (8 * (3 - i)));
    }
    m_mfrCode = MfrCodeType(mfrCode);
    m_modelCode = ModelCodeType(modelCode);
}

OcaString OcaModelGUID::ToString() const
{
    return OcaString(std::string("mfrCode: {") + m_mfrCode.ToString().GetString() +
                     "},modelCode: {" + m_modelCode.ToString().GetString() + "}");
}

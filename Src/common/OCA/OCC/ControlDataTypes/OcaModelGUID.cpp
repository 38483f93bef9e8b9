#include "common/OCA/OCC/ControlDataTypes/OcaModelGUID.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaModelGUID::OcaModelGUID()
    : IOcaMarshal(),
      m_reserved(),
      m_mfrCode(),
      m_modelCode()
{
}

OcaModelGUID::OcaModelGUID(OcaUint64 guid)
    : IOcaMarshal(),
      m_reserved(),
      m_mfrCode(),
      m_modelCode()
{
    Initialize(guid);
}

OcaModelGUID::OcaModelGUID(const OcaModelGUID& source)
    : IOcaMarshal(source),
      m_reserved(source.m_reserved),
      m_mfrCode(source.m_mfrCode),
      m_modelCode(source.m_modelCode)
{
}

OcaModelGUID::~OcaModelGUID()
{
}

void OcaModelGUID::Initialize(OcaUint64 guid)
{
    OcaUint8 mfrCode[OCA_MODEL_GUID_MFR_CODE_LENGTH];
    for (OcaUint16 i = 0; i < OCA_MODEL_GUID_MFR_CODE_LENGTH; i++)
    {
        mfrCode[i] = static_cast<OcaUint8>(guid >> (8 * (6 - i)));
    }
    OcaUint8 modelCode[OCA_MODEL_GUID_MODEL_CODE_LENGTH];
    for (OcaUint16 i = 0; i < OCA_MODEL_GUID_MODEL_CODE_LENGTH; i++)
    {
        modelCode[i] = static_cast<OcaUint8>(guid >> (8 * (3 - i)));
    }
    m_mfrCode = MfrCodeType(mfrCode);
    m_modelCode = ModelCodeType(modelCode);
}

OcaModelGUID& OcaModelGUID::operator=(const OcaModelGUID& source)
{
    if (this != &source)
    {
        m_reserved = source.m_reserved;
        m_mfrCode = source.m_mfrCode;
        m_modelCode = source.m_modelCode;
    }
    return *this;
}

bool OcaModelGUID::operator==(const OcaModelGUID& rhs) const
{
    return (m_reserved == rhs.m_reserved) &&
           (m_mfrCode == rhs.m_mfrCode) &&
           (m_modelCode == rhs.m_modelCode);
}

bool OcaModelGUID::operator!=(const OcaModelGUID& rhs) const
{
    return !(*this == rhs);
}

void OcaModelGUID::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_reserved, m_mfrCode, m_modelCode);
}

bool OcaModelGUID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_reserved, m_mfrCode, m_modelCode));
    if (!result)
    {
        *this = OcaModelGUID();
    }
    return result;
}

OcaUint32 OcaModelGUID::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_reserved, m_mfrCode, m_modelCode);
}

OcaString OcaModelGUID::ToString() const
{
    return OcaString(std::string("mfrCode: {") + m_mfrCode.ToString().GetString() +
                     "},modelCode: {" + m_modelCode.ToString().GetString() + "}");
}

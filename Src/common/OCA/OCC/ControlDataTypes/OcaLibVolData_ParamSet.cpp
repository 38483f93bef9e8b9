#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaLibVolData_ParamSet::OcaLibVolData_ParamSet()
    : IOcaMarshal(),
      m_targetBlockType(0),
      m_parData()
{
}

OcaLibVolData_ParamSet::OcaLibVolData_ParamSet(OcaONo targetBlockType, const OcaBlob& parData)
    : IOcaMarshal(),
      m_targetBlockType(targetBlockType),
      m_parData(parData)
{
}

OcaLibVolData_ParamSet::OcaLibVolData_ParamSet(const OcaLibVolData_ParamSet& source)
    : IOcaMarshal(source),
      m_targetBlockType(source.m_targetBlockType),
      m_parData(source.m_parData)
{
}

OcaLibVolData_ParamSet::~OcaLibVolData_ParamSet()
{
}

OcaLibVolData_ParamSet& OcaLibVolData_ParamSet::operator=(const OcaLibVolData_ParamSet& source)
{
    if (this != &source)
    {
        m_targetBlockType = source.m_targetBlockType;
        m_parData = source.m_parData;
    }
    return *this;
}

bool OcaLibVolData_ParamSet::operator==(const OcaLibVolData_ParamSet& rhs) const
{
    return (m_targetBlockType == rhs.m_targetBlockType) && (m_parData == rhs.m_parData);
}

bool OcaLibVolData_ParamSet::operator!=(const OcaLibVolData_ParamSet& rhs) const
{
    return !(*this == rhs);
}

void OcaLibVolData_ParamSet::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_targetBlockType, m_parData);
}

bool OcaLibVolData_ParamSet::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_targetBlockType, m_parData));
    if (!result)
    {
        *this = OcaLibVolData_ParamSet();
    }
    return result;
}

OcaUint32 OcaLibVolData_ParamSet::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_targetBlockType, m_parData);
}

OcaString OcaLibVolData_ParamSet::ToString() const
{
    return OcaString(std::string("targetBlockType: ") + ValueToString<OcaONo>(m_targetBlockType).GetString() +
                     ",parData: {" + m_parData.ToString().GetString() + "}");
}

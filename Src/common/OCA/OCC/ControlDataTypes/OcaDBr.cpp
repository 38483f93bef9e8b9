#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaDBr::OcaDBr()
    : IOcaMarshal(),
      m_value(0.0f),
      m_ref(0.0f)
{
}

OcaDBr::OcaDBr(OcaDB value, OcaDBz ref)
    : IOcaMarshal(),
      m_value(value),
      m_ref(ref)
{
}

OcaDBr::OcaDBr(const OcaDBr& source)
    : IOcaMarshal(source),
      m_value(source.m_value),
      m_ref(source.m_ref)
{
}

OcaDBr::~OcaDBr()
{
}

OcaDBr& OcaDBr::operator=(const OcaDBr& source)
{
    if (this != &source)
    {
        m_value = source.m_value;
        m_ref = source.m_ref;
    }
    return *this;
}

bool OcaDBr::operator==(const OcaDBr& rhs) const
{
    return CompareValue<OcaFloat32>(m_value, rhs.m_value) && CompareValue<OcaFloat32>(m_ref, rhs.m_ref);
}

bool OcaDBr::operator!=(const OcaDBr& rhs) const
{
    return !(*this == rhs);
}

void OcaDBr::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_value, m_ref);
}

bool OcaDBr::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_value, m_ref));
    if (!result)
    {
        *this = OcaDBr();
    }
    return result;
}

OcaUint32 OcaDBr::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_value, m_ref);
}

OcaString OcaDBr::ToString() const
{
    return OcaString(std::string("value: ") + ValueToString<OcaFloat32>(m_value).GetString() +
                     ",ref: " + ValueToString<OcaFloat32>(m_ref).GetString());
}

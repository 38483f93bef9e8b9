#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaLibVolIdentifier::OcaLibVolIdentifier()
    : IOcaMarshal(),
      m_library(0),
      m_id(0)
{
}

OcaLibVolIdentifier::OcaLibVolIdentifier(OcaONo library, OcaLibVolID id)
    : IOcaMarshal(),
      m_library(library),
      m_id(id)
{
}

OcaLibVolIdentifier::OcaLibVolIdentifier(const OcaLibVolIdentifier& source)
    : IOcaMarshal(source),
      m_library(source.m_library),
      m_id(source.m_id)
{
}

OcaLibVolIdentifier::~OcaLibVolIdentifier()
{
}

OcaLibVolIdentifier& OcaLibVolIdentifier::operator=(const OcaLibVolIdentifier& source)
{
    m_library = source.m_library;
    m_id = source.m_id;
    return *this;
}

bool OcaLibVolIdentifier::operator==(const OcaLibVolIdentifier& rhs) const
{
    return (m_library == rhs.m_library) && (m_id == rhs.m_id);
}

bool OcaLibVolIdentifier::operator!=(const OcaLibVolIdentifier& rhs) const
{
    return !(*this == rhs);
}

void OcaLibVolIdentifier::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_library, m_id);
}

bool OcaLibVolIdentifier::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_library, m_id));
    if (!result)
    {
        *this = OcaLibVolIdentifier();
    }
    return result;
}

OcaUint32 OcaLibVolIdentifier::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_library, m_id);
}

OcaString OcaLibVolIdentifier::ToString() const
{
    return OcaString(std::string("library: ") + ValueToString<OcaONo>(m_library).GetString() +
                     ",id: " + ValueToString<OcaLibVolID>(m_id).GetString());
}

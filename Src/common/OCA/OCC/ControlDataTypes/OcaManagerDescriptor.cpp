#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaManagerDescriptor::OcaManagerDescriptor()
    : IOcaMarshal(),
      m_objectNumber(0),
      m_name(),
      m_classID(),
      m_classVersion(0)
{
}

OcaManagerDescriptor::OcaManagerDescriptor(OcaONo objectNumber, const OcaString& name, const OcaClassID& classID,
                                           OcaClassVersionNumber classVersion)
    : IOcaMarshal(),
      m_objectNumber(objectNumber),
      m_name(name),
      m_classID(classID),
      m_classVersion(classVersion)
{
    OCA_ASSERT(m_classVersion > 0);
}

OcaManagerDescriptor::OcaManagerDescriptor(const OcaManagerDescriptor& source)
    : IOcaMarshal(source),
      m_objectNumber(source.m_objectNumber),
      m_name(source.m_name),
      m_classID(source.m_classID),
      m_classVersion(source.m_classVersion)
{
}

OcaManagerDescriptor::~OcaManagerDescriptor()
{
}

OcaManagerDescriptor& OcaManagerDescriptor::operator=(const OcaManagerDescriptor& source)
{
    if (this != &source)
    {
        m_objectNumber = source.m_objectNumber;
        m_name = source.m_name;
        m_classID = source.m_classID;
        m_classVersion = source.m_classVersion;
    }
    return *this;
}

bool OcaManagerDescriptor::operator==(const OcaManagerDescriptor& rhs) const
{
    return (m_objectNumber == rhs.m_objectNumber) &&
           (m_name == rhs.m_name) &&
           (m_classID == rhs.m_classID) &&
           (m_classVersion == rhs.m_classVersion);
}

bool OcaManagerDescriptor::operator!=(const OcaManagerDescriptor& rhs) const
{
    return !(*this == rhs);
}

void OcaManagerDescriptor::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_objectNumber, m_name, m_classID, m_classVersion);
}

bool OcaManagerDescriptor::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_objectNumber, m_name, m_classID, m_classVersion));
    if (!result)
    {
        *this = OcaManagerDescriptor();
    }
    return result;
}

OcaUint32 OcaManagerDescriptor::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_objectNumber, m_name, m_classID, m_classVersion);
}

OcaString OcaManagerDescriptor::ToString() const
{
    return OcaString(std::string("objectNumber: ") + ValueToString<OcaONo>(m_objectNumber).GetString() +
                     ",name: " + m_name.GetString() +
                     ",classID: {" + m_classID.ToString().GetString() +
                     "},classVersion: " + ValueToString<OcaClassVersionNumber>(m_classVersion).GetString());
}

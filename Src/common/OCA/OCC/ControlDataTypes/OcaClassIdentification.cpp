#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaClassIdentification::OcaClassIdentification()
    : m_classID(),
      m_classVersion(0)
{
}

OcaClassIdentification::OcaClassIdentification(const OcaClassID& classID, OcaClassVersionNumber classVersion)
    : m_classID(classID),
      m_classVersion(classVersion)
{
}

bool OcaClassIdentification::operator==(const OcaClassIdentification& rhs) const
{
    return (m_classID == rhs.m_classID) && (m_classVersion == rhs.m_classVersion);
}

OcaString OcaClassIdentification::ToString() const
{
    return OcaString("classID: {" + FieldText(m_classID) + "},version: " + FieldText(m_classVersion));
}

void OcaClassIdentification::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_classID, m_classVersion);
}

bool OcaClassIdentification::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_classID, m_classVersion));
    if (!result)
    {
        *this = OcaClassIdentification();
    }
    return result;
}

OcaUint32 OcaClassIdentification::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_classID, m_classVersion);
}

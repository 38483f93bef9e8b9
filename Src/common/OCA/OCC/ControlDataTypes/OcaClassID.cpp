#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

OcaClassID::OcaClassID()
    : m_fieldCount(0),
      m_pFields(NULL)
{
    std::fill(m_fields, m_fields + MAX_INLINE_FIELDS, static_cast<OcaUint16>(0));
}

OcaClassID::OcaClassID(OcaUint16 fieldCount, const OcaUint16* fields)
    : OcaClassID()
{
    OCA_ASSERT(NULL != fields);
    OCA_ASSERT(AreFieldsValid(fieldCount, fields, false));
    CopyFields(fieldCount, fields);
}

OcaClassID::OcaClassID(const OcaClassID& source)
    : IOcaMarshal(source),
      m_fieldCount(0),
      m_pFields(NULL)
{
    std::fill(m_fields, m_fields + MAX_INLINE_FIELDS, static_cast<OcaUint16>(0));
    CopyFields(source.m_fieldCount, source.GetFields());
}

OcaClassID::~OcaClassID()
{
    delete[] m_pFields;
}

OcaClassID& OcaClassID::operator=(const OcaClassID& source)
{
    if (this != &source)
    {
        Clear();
        CopyFields(source.m_fieldCount, source.GetFields());
    }
    return *this;
}

const OcaUint16* OcaClassID::GetFields() const
{
    return (NULL != m_pFields) ? m_pFields : m_fields;
}

bool OcaClassID::StartsWith(const OcaClassID& other) const
{
    if (m_fieldCount < other.m_fieldCount)
    {
        return false;
    }
    return std::equal(other.GetFields(), other.GetFields() + other.m_fieldCount, GetFields());
}

bool OcaClassID::operator==(const OcaClassID& rhs) const
{
    if (m_fieldCount != rhs.m_fieldCount)
    {
        return false;
    }
    OCA_ASSERT((m_fieldCount > MAX_INLINE_FIELDS) == (NULL != m_pFields));
    OCA_ASSERT((rhs.m_fieldCount > MAX_INLINE_FIELDS) == (NULL != rhs.m_pFields));
    return std::equal(GetFields(), GetFields() + m_fieldCount, rhs.GetFields());
}

OcaString OcaClassID::ToString() const
{
    // Built without a fixed limit: identifiers from the network can hold up
    // to 65535 fields.
    std::string text;
    const OcaUint16* fields(GetFields());
    for (OcaUint16 i(0); i < m_fieldCount; ++i)
    {
        if (i > 0)
        {
            text += '.';
        }
        text += std::to_string(fields[i]);
    }
    return OcaString(text);
}

void OcaClassID::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    writer.Write(m_fieldCount, destination);
    const OcaUint16* fields(GetFields());
    for (OcaUint16 i(0); i < m_fieldCount; ++i)
    {
        writer.Write(fields[i], destination);
    }
}

bool OcaClassID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    Clear();

    OcaUint16 count(0);
    bool result(reader.Read(bytesLeft, source, count));
    if (result)
    {
        OcaUint16* target(m_fields);
        if (count > MAX_INLINE_FIELDS)
        {
            m_pFields = new OcaUint16[count];
            target = m_pFields;
        }
        m_fieldCount = count;
        for (OcaUint16 i(0); result && (i < count); ++i)
        {
            result = reader.Read(bytesLeft, source, target[i]);
        }
        // Only the root of the path is checked: proprietary fields from a
        // peer are taken as they come.
        result = result && ((0 == count) || (1 == target[0]));
    }
    if (!result)
    {
        Clear();
    }
    return result;
}

OcaUint32 OcaClassID::GetSize(const IOcaWriter& writer) const
{
    return writer.GetSize(m_fieldCount) * (static_cast<OcaUint32>(m_fieldCount) + 1);
}

bool OcaClassID::AreFieldsValid(OcaUint16 fieldCount, const OcaUint16* fields, OcaBoolean allowPartial)
{
    bool result((0 != fieldCount) && (NULL != fields) && (1 == fields[0]));
    bool proprietaryClass(false);
    bool testClass(false);
    for (OcaUint16 i(0); result && (i < fieldCount); ++i)
    {
        const OcaUint16 field(fields[i]);
        if (OCA_CLASS_ID_PROPRIETARY_CLASS_FIELD == field)
        {
            // The marker and the two OUI fields must all be present.
            result = !proprietaryClass && (allowPartial || ((fieldCount - i) >= 3));
            // Nothing after the manufacturer identification is checked.
            break;
        }
        if (proprietaryClass)
        {
            result = (0 != (field & OCA_CLASS_ID_PROPRIETARY_CLASS_FIELD_MASK)) &&
                     (!testClass ||
                      (OCA_CLASS_ID_PROPRIETARY_TEST_CLASS_FIELD_MASK ==
                       (field & OCA_CLASS_ID_PROPRIETARY_TEST_CLASS_FIELD_MASK)));
        }
        proprietaryClass = (0 != (field & OCA_CLASS_ID_PROPRIETARY_CLASS_FIELD_MASK));
        testClass = (OCA_CLASS_ID_PROPRIETARY_TEST_CLASS_FIELD_MASK ==
                     (field & OCA_CLASS_ID_PROPRIETARY_TEST_CLASS_FIELD_MASK));
    }
    return result;
}

void OcaClassID::Clear()
{
    delete[] m_pFields;
    m_pFields = NULL;
    m_fieldCount = 0;
}

void OcaClassID::CopyFields(OcaUint16 fieldCount, const OcaUint16* fields)
{
    OcaUint16* target(m_fields);
    if (fieldCount > MAX_INLINE_FIELDS)
    {
        m_pFields = new OcaUint16[fieldCount];
        target = m_pFields;
    }
    std::copy(fields, fields + fieldCount, target);
    m_fieldCount = fieldCount;
}

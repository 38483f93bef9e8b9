/*
 * Implements the class identifier as a vector of 16-bit path fields, with prefix and equality
 * tests, dotted text, and a wire codec of an OcaUint16 count followed by each field. The array
 * constructor asserts that its input passes AreFieldsValid. Unmarshal only checks that a non-empty
 * path starts at 1. Unmarshal clears the fields first and again on any failure, so a failed read
 * leaves an empty ID.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

OcaClassID::OcaClassID()
    : IOcaMarshal(),
      m_fields()
{
}

OcaClassID::OcaClassID(OcaUint16 fieldCount, const OcaUint16* fields)
    : OcaClassID()
{
    OCA_ASSERT(nullptr != fields);
    // allowPartial is false here, so a manufacturer marker must be followed by both OUI fields.
    OCA_ASSERT(AreFieldsValid(fieldCount, fields, false));
    m_fields.assign(fields, fields + fieldCount);
}

const OcaUint16* OcaClassID::GetFields() const
{
    return m_fields.empty() ? nullptr : m_fields.data();
}

bool OcaClassID::StartsWith(const OcaClassID& other) const
{
    // Without this check std::equal would read past the end; 1.1.2 starts with 1.1, but 1.1 does
    // not start with 1.1.2.
    if (m_fields.size() < other.m_fields.size())
    {
        return false;
    }
    return std::equal(other.m_fields.begin(), other.m_fields.end(), m_fields.begin());
}

bool OcaClassID::operator==(const OcaClassID& rhs) const
{
    return m_fields == rhs.m_fields;
}

OcaString OcaClassID::ToString() const
{
    // Built without a fixed limit: identifiers from the network can hold up
    // to 65535 fields.
    std::string text;
    for (std::size_t i(0); i < m_fields.size(); ++i)
    {
        if (i > 0)
        {
            text += '.';
        }
        text += std::to_string(m_fields[i]);
    }
    return OcaString(text);
}

void OcaClassID::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    writer.Write(GetFieldCount(), destination);
    for (OcaUint16 field : m_fields)
    {
        writer.Write(field, destination);
    }
}

bool OcaClassID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    m_fields.clear();

    OcaUint16 count(0);
    bool result(reader.Read(bytesLeft, source, count));
    if (result)
    {
        m_fields.resize(count);
        // Stops at the first failed read; the partly filled vector is then cleared below.
        for (OcaUint16 i(0); result && (i < count); ++i)
        {
            result = reader.Read(bytesLeft, source, m_fields[i]);
        }
        // Only the root of the path is checked: proprietary fields from a
        // peer are taken as they come.
        result = result && ((0 == count) || (1 == m_fields[0]));
    }
    if (!result)
    {
        m_fields.clear();
    }
    return result;
}

OcaUint32 OcaClassID::GetSize(const IOcaWriter& writer) const
{
    // The count and each field are one OcaUint16, so the size is that unit times the field count
    // plus one: if the writer counts 2 bytes, 1.1.2 takes 2 * 4 = 8.
    return writer.GetSize(GetFieldCount()) * (static_cast<OcaUint32>(m_fields.size()) + 1);
}

bool OcaClassID::AreFieldsValid(OcaUint16 fieldCount, const OcaUint16* fields, OcaBoolean allowPartial)
{
    // Empty input, a null array or a first field other than 1 fails without entering the loop.
    bool result((0 != fieldCount) && (nullptr != fields) && (1 == fields[0]));
    bool proprietaryClass(false);
    bool testClass(false);
    for (OcaUint16 i(0); result && (i < fieldCount); ++i)
    {
        const OcaUint16 field(fields[i]);
        // This runs before the follow rule below, so a marker right after a proprietary field
        // fails; for 1, 0xFFFF, x, y the marker at index 1 leaves 4 - 1 = 3 fields.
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
        // Both flags describe the field just checked and are used on the next one: after 0x8001, a
        // field 0x0002 fails the proprietary test; after 0xFF01, 0x8002 fails because 0x8002 &
        // 0xFF00 is 0x8000.
        proprietaryClass = (0 != (field & OCA_CLASS_ID_PROPRIETARY_CLASS_FIELD_MASK));
        testClass = (OCA_CLASS_ID_PROPRIETARY_TEST_CLASS_FIELD_MASK ==
                     (field & OCA_CLASS_ID_PROPRIETARY_TEST_CLASS_FIELD_MASK));
    }
    return result;
}

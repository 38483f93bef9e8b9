/*
 * Gives a member ID its text and wire forms, handing the field helpers the definition level first
 * and the index second for writing, reading and sizing.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaMemberID.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaString OcaMemberID::ToString() const
{
    return OcaString("level: " + FieldText(m_defLevel) + ",index: " + FieldText(m_index));
}

void OcaMemberID::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    MarshalFields(destination, writer, m_defLevel, m_index);
}

bool OcaMemberID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // The level may already be stored when the index read fails, so both are reset together below.
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_defLevel, m_index));
    if (!result)
    {
        m_defLevel = 0;
        m_index = 0;
    }
    return result;
}

OcaUint32 OcaMemberID::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_defLevel, m_index);
}

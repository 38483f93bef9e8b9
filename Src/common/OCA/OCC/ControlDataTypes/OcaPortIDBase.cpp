/*
 * Implements the shared port ID fields: mode then index, written, read and sized in that order
 * through the field helpers. The text form is built with FieldText.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaPortIDBase.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaPortIDBase::OcaPortIDBase()
    : m_mode(GetDefaultValue<OcaPortMode>()),
      m_index(GetDefaultValue<OcaUint16>())
{
}

OcaPortIDBase::OcaPortIDBase(OcaPortMode mode, OcaUint16 index)
    : m_mode(mode),
      m_index(index)
{
}

// Compares both fields exactly; the derived IDs' operator== call it only with an ID of their own
// type.
bool OcaPortIDBase::HasSameFields(const OcaPortIDBase& rhs) const
{
    return (m_mode == rhs.m_mode) &&
           (m_index == rhs.m_index);
}

OcaString OcaPortIDBase::ToString() const
{
    return OcaString("mode: " + FieldText(m_mode) +
                     ",index: " + FieldText(m_index));
}

void OcaPortIDBase::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    MarshalFields(destination, writer, m_mode, m_index);
}

bool OcaPortIDBase::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // Both fields are read in order from the same cursor. On failure the whole object is
    // reassigned from a default-built one, rather than each field being reset separately.
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_mode, m_index));
    if (!result)
    {
        *this = OcaPortIDBase();
    }
    return result;
}

OcaUint32 OcaPortIDBase::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_mode, m_index);
}

#include "common/OCA/OCC/ControlDataTypes/OcaMethod.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaMethod::OcaMethod()
    : m_oNo(GetDefaultValue<OcaONo>()),
      m_methodID()
{
}

OcaMethod::OcaMethod(OcaONo oNo, const OcaMethodID& methodID)
    : m_oNo(oNo),
      m_methodID(methodID)
{
}

bool OcaMethod::operator==(const OcaMethod& rhs) const
{
    return (m_oNo == rhs.m_oNo) &&
           (m_methodID == rhs.m_methodID);
}

OcaString OcaMethod::ToString() const
{
    return OcaString("ono: " + FieldText(m_oNo) +
                     ",methodID: {" + FieldText(m_methodID) + "}");
}

void OcaMethod::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_oNo, m_methodID);
}

bool OcaMethod::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_oNo, m_methodID));
    if (!result)
    {
        *this = OcaMethod();
    }
    return result;
}

OcaUint32 OcaMethod::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_oNo, m_methodID);
}

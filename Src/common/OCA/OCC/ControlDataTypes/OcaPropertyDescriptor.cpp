#include "common/OCA/OCC/ControlDataTypes/OcaPropertyDescriptor.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaPropertyDescriptor::OcaPropertyDescriptor()
    : m_propertyID(),
      m_baseDataType(GetDefaultValue<OcaBaseDataType>()),
      m_getterMethodID(),
      m_setterMethodID()
{
}

OcaPropertyDescriptor::OcaPropertyDescriptor(const OcaPropertyID& propertyID, OcaBaseDataType baseDataType, const OcaMethodID& getterMethodID, const OcaMethodID& setterMethodID)
    : m_propertyID(propertyID),
      m_baseDataType(baseDataType),
      m_getterMethodID(getterMethodID),
      m_setterMethodID(setterMethodID)
{
}

bool OcaPropertyDescriptor::operator==(const OcaPropertyDescriptor& rhs) const
{
    return (m_propertyID == rhs.m_propertyID) &&
           (m_baseDataType == rhs.m_baseDataType) &&
           (m_getterMethodID == rhs.m_getterMethodID) &&
           (m_setterMethodID == rhs.m_setterMethodID);
}

OcaString OcaPropertyDescriptor::ToString() const
{
    return OcaString("propertyID: {" + FieldText(m_propertyID) + "}" +
                     ",baseDataType: " + FieldText(m_baseDataType) +
                     ",getterMethodID: {" + FieldText(m_getterMethodID) + "}" +
                     ",setterMethodID: {" + FieldText(m_setterMethodID) + "}");
}

void OcaPropertyDescriptor::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_propertyID, m_baseDataType, m_getterMethodID, m_setterMethodID);
}

bool OcaPropertyDescriptor::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_propertyID, m_baseDataType, m_getterMethodID, m_setterMethodID));
    if (!result)
    {
        *this = OcaPropertyDescriptor();
    }
    return result;
}

OcaUint32 OcaPropertyDescriptor::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_propertyID, m_baseDataType, m_getterMethodID, m_setterMethodID);
}

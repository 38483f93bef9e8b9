/*
 * Constructs property descriptors. Only the base data type needs GetDefaultValue; the three ID
 * members default through their own constructors.
 */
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

// Stores the four values as given; nothing here relates the getter and setter IDs to the property
// ID.
OcaPropertyDescriptor::OcaPropertyDescriptor(const OcaPropertyID& propertyID, OcaBaseDataType baseDataType, const OcaMethodID& getterMethodID, const OcaMethodID& setterMethodID)
    : m_propertyID(propertyID),
      m_baseDataType(baseDataType),
      m_getterMethodID(getterMethodID),
      m_setterMethodID(setterMethodID)
{
}

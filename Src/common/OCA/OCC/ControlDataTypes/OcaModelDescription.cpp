/*
 * Constructs model descriptions; the default one holds three default-constructed strings, and the
 * other copies manufacturer, name and version as given, without checking them.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaModelDescription::OcaModelDescription()
    : m_manufacturer(),
      m_name(),
      m_version()
{
}

OcaModelDescription::OcaModelDescription(const OcaString& manufacturer, const OcaString& name,
                                         const OcaString& version)
    : m_manufacturer(manufacturer),
      m_name(name),
      m_version(version)
{
}

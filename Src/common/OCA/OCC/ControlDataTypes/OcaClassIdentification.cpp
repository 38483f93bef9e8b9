/*
 * Constructs class identification records: by default an empty class ID with version 0, otherwise
 * copies of the given ID and version.
 */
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

/*
 * Constructs manager descriptors: the default one has object number 0, an empty name, a default
 * class ID and version 0, while the full constructor asserts a class version of at least 1.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaManagerDescriptor::OcaManagerDescriptor()
    : m_objectNumber(0),
      m_name(),
      m_classID(),
      m_classVersion(0)
{
}

OcaManagerDescriptor::OcaManagerDescriptor(OcaONo objectNumber, const OcaString& name, const OcaClassID& classID,
                                           OcaClassVersionNumber classVersion)
    : m_objectNumber(objectNumber),
      m_name(name),
      m_classID(classID),
      m_classVersion(classVersion)
{
    OCA_ASSERT(m_classVersion > 0);
}

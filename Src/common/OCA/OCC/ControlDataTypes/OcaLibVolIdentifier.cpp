/*
 * Builds a volume identifier: by default library 0, the invalid object number, and volume 0,
 * otherwise the given pair.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaLibVolIdentifier::OcaLibVolIdentifier()
    : m_library(0),
      m_id(0)
{
}

OcaLibVolIdentifier::OcaLibVolIdentifier(OcaONo library, OcaLibVolID id)
    : m_library(library),
      m_id(id)
{
}

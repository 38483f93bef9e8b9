/*
 * Constructs dB-relative records: by default value and reference are both 0.0, otherwise the given
 * pair.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaDBr::OcaDBr()
    : m_value(0.0f),
      m_ref(0.0f)
{
}

OcaDBr::OcaDBr(OcaDB value, OcaDBz ref)
    : m_value(value),
      m_ref(ref)
{
}

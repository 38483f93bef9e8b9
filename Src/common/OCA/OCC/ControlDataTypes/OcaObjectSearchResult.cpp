/*
 * Builds search-result records, either with every field at its default or from the five given
 * values. Encoding, decoding, comparison and text come from the OcaRecord base.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaObjectSearchResult.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

// The object number takes GetDefaultValue<OcaONo>; the other members use their own default
// constructors.
OcaObjectSearchResult::OcaObjectSearchResult()
    : m_oNo(GetDefaultValue<OcaONo>()),
      m_classIdentification(),
      m_containerPath(),
      m_role(),
      m_label()
{
}

OcaObjectSearchResult::OcaObjectSearchResult(OcaONo oNo, const OcaClassIdentification& classIdentification, const OcaONoPath& containerPath, const OcaString& role, const OcaString& label)
    : m_oNo(oNo),
      m_classIdentification(classIdentification),
      m_containerPath(containerPath),
      m_role(role),
      m_label(label)
{
}

/*
 * Builds versions and renders them as text; the default version prints as 0.00.0000 with the
 * default component.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaVersion.h"

#include <cstddef>
#include <cstdio>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaVersion::OcaVersion()
    : m_major(0),
      m_minor(0),
      m_build(0),
      m_component(GetDefaultValue<OcaComponent>())
{
}

OcaVersion::OcaVersion(OcaUint32 major, OcaUint32 minor, OcaUint32 build, OcaComponent component)
    : m_major(major),
      m_minor(minor),
      m_build(build),
      m_component(component)
{
}

OcaString OcaVersion::ToString() const
{
    // Three 32-bit numbers of up to ten digits each, two dots and the
    // terminator: sized for the largest numbers, never cut short.
    char text[3 * 10 + 2 + 1];
    // Minor and build are zero-padded to at least two and four digits: 2, 3 and 17 give 2.03.0017,
    // while a wider minor such as 123 prints in full.
    static_cast<void>(std::snprintf(text, sizeof(text), "%u.%02u.%04u",
                                    static_cast<unsigned int>(m_major),
                                    static_cast<unsigned int>(m_minor),
                                    static_cast<unsigned int>(m_build)));
    // A 16-bit component has at most five digits, so eight characters always hold it with its
    // terminator.
    char component[8];
    static_cast<void>(std::snprintf(component, sizeof(component), "%u",
                                    static_cast<unsigned int>(static_cast<OcaUint16>(m_component))));
    return OcaString(std::string("version: ") + text + ",component: " + component);
}

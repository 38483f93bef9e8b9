/*
 * Builds a signal path from a source and a sink port; the default constructor leaves both ports
 * default-built.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaSignalPath.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaSignalPath::OcaSignalPath()
    : m_sourcePort(),
      m_sinkPort()
{
}

OcaSignalPath::OcaSignalPath(const OcaPort& sourcePort, const OcaPort& sinkPort)
    : m_sourcePort(sourcePort),
      m_sinkPort(sinkPort)
{
}

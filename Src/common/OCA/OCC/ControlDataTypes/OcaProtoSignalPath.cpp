/*
 * Constructs prototype signal paths, either copying the given source and sink ports or
 * default-building both.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaProtoSignalPath.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaProtoSignalPath::OcaProtoSignalPath()
    : m_sourceProtoPort(),
      m_sinkProtoPort()
{
}

OcaProtoSignalPath::OcaProtoSignalPath(const OcaProtoPort& sourceProtoPort, const OcaProtoPort& sinkProtoPort)
    : m_sourceProtoPort(sourceProtoPort),
      m_sinkProtoPort(sinkProtoPort)
{
}

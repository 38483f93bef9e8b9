#ifndef OCASIGNALPATH_H
#define OCASIGNALPATH_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"

// A connection from a source port to a sink port (names play no part in
// equality).
class OcaSignalPath : public OcaRecord<OcaSignalPath>
{
public:
    OcaSignalPath();
    OcaSignalPath(const OcaPort& sourcePort, const OcaPort& sinkPort);

    const OcaPort& GetSourcePort() const
    {
        return m_sourcePort;
    }

    const OcaPort& GetSinkPort() const
    {
        return m_sinkPort;
    }

private:
    friend class OcaRecord<OcaSignalPath>;
    static constexpr const char* FieldNames[] = {"sourcePort", "sinkPort"};
    auto Fields() const { return std::tie(m_sourcePort, m_sinkPort); }
    auto Fields() { return std::tie(m_sourcePort, m_sinkPort); }

    OcaPort m_sourcePort;
    OcaPort m_sinkPort;
};

#endif // OCASIGNALPATH_H

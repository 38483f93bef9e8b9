/*
 * Declares a record of two prototype ports, source then sink. OcaRecord writes each as a nested
 * OcaProtoPort in that order, and equality compares both ports field by field, names included.
 */
#ifndef OCAPROTOSIGNALPATH_H
#define OCAPROTOSIGNALPATH_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoPort.h"

// A connection between two prototype ports inside a block factory.
class OcaProtoSignalPath : public OcaRecord<OcaProtoSignalPath>
{
public:
    OcaProtoSignalPath();
    OcaProtoSignalPath(const OcaProtoPort& sourceProtoPort, const OcaProtoPort& sinkProtoPort);

    const OcaProtoPort& GetSourceProtoPort() const
    {
        return m_sourceProtoPort;
    }

    const OcaProtoPort& GetSinkProtoPort() const
    {
        return m_sinkProtoPort;
    }

private:
    friend class OcaRecord<OcaProtoSignalPath>;
    // The order matches Fields(), so the text shows the source port before the sink.
    static constexpr const char* FieldNames[] = {"sourceProtoPort", "sinkProtoPort"};
    auto Fields() const { return std::tie(m_sourceProtoPort, m_sinkProtoPort); }
    auto Fields() { return std::tie(m_sourceProtoPort, m_sinkProtoPort); }

    OcaProtoPort m_sourceProtoPort;
    OcaProtoPort m_sinkProtoPort;
};

#endif // OCAPROTOSIGNALPATH_H

#ifndef OCATIMEPTP_H
#define OCATIMEPTP_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPTPSeconds.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// A signed PTP time: sign, seconds and nanoseconds.
class OcaTimePTP : public OcaRecord<OcaTimePTP>
{
public:
    OcaTimePTP();
    // Carries whole seconds out of the nanoseconds, so that a time built
    // locally always has fewer than 1000000000 nanoseconds.
    OcaTimePTP(OcaBoolean negative, const OcaPTPSeconds& seconds, OcaUint32 nanoSeconds);

    OcaBoolean GetNegative() const { return m_negative; }
    const OcaPTPSeconds& GetSeconds() const { return m_seconds; }
    OcaUint32 GetNanoSeconds() const { return m_nanoSeconds; }

    OcaString ToString() const override;

private:
    friend class OcaRecord<OcaTimePTP>;
    // Names for the plain text form; ToString writes its own.
    static constexpr const char* FieldNames[] = {"negative", "seconds", "nanoSeconds"};
    auto Fields() const { return std::tie(m_negative, m_seconds, m_nanoSeconds); }
    auto Fields() { return std::tie(m_negative, m_seconds, m_nanoSeconds); }

    OcaBoolean m_negative;
    OcaPTPSeconds m_seconds;
    OcaUint32 m_nanoSeconds;
};

#endif // OCATIMEPTP_H

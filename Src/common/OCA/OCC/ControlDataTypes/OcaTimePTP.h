#ifndef OCATIMEPTP_H
#define OCATIMEPTP_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPTPSeconds.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// A signed PTP time: sign, seconds and nanoseconds.
class OcaTimePTP : public IOcaMarshal
{
public:
    OcaTimePTP();
    // Carries whole seconds out of the nanoseconds, so that a time built
    // locally always has fewer than 1000000000 nanoseconds.
    OcaTimePTP(OcaBoolean negative, const OcaPTPSeconds& seconds, OcaUint32 nanoSeconds);
    OcaTimePTP(const OcaTimePTP& source);
    virtual ~OcaTimePTP();

    OcaTimePTP& operator=(const OcaTimePTP& source);
    bool operator==(const OcaTimePTP& rhs) const;
    bool operator!=(const OcaTimePTP& rhs) const;

    OcaBoolean GetNegative() const { return m_negative; }
    const OcaPTPSeconds& GetSeconds() const { return m_seconds; }
    OcaUint32 GetNanoSeconds() const { return m_nanoSeconds; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaBoolean m_negative;
    OcaPTPSeconds m_seconds;
    OcaUint32 m_nanoSeconds;
};

#endif // OCATIMEPTP_H

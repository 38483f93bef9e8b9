#ifndef OCAPTPSECONDS_H
#define OCAPTPSECONDS_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// PTP seconds have 48 bits; values built or incremented locally stay within.
static const OcaUint64 MAX_PTP_SECONDS_VALUE = 0x0000FFFFFFFFFFFFULL;

// The seconds part of a PTP time. Decoding accepts any 64-bit value, since a
// peer may send more than 48 bits.
class OcaPTPSeconds : public IOcaMarshal
{
public:
    OcaPTPSeconds();
    explicit OcaPTPSeconds(OcaUint64 seconds);

    bool operator==(const OcaPTPSeconds& rhs) const;
    bool operator!=(const OcaPTPSeconds& rhs) const;
    OcaPTPSeconds& operator++();

    OcaUint64 GetSeconds() const { return m_seconds; }

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;
    virtual OcaString ToString() const;

private:
    OcaUint64 m_seconds;
};

#endif // OCAPTPSECONDS_H

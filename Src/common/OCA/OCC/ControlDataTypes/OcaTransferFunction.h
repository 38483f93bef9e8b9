/*
 * Declares the transfer function record: three float lists held by value and exposed only through
 * const getters, so after construction they change only through Unmarshal.
 */
#ifndef OCATRANSFERFUNCTION_H
#define OCATRANSFERFUNCTION_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// A sampled transfer function: amplitude and phase per frequency. The three
// lists always have the same length.
class OcaTransferFunction : public IOcaMarshal
{
public:
    OcaTransferFunction();
    // Copies the three lists; their counts must match.
    OcaTransferFunction(const OcaList<OcaFloat32>& frequency, const OcaList<OcaFloat32>& amplitude,
                        const OcaList<OcaFloat32>& phase);

    bool operator==(const OcaTransferFunction& rhs) const;
    bool operator!=(const OcaTransferFunction& rhs) const;

    const OcaList<OcaFloat32>& GetFrequency() const { return m_frequency; }
    const OcaList<OcaFloat32>& GetAmplitude() const { return m_amplitude; }
    const OcaList<OcaFloat32>& GetPhase() const { return m_phase; }

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // Returns false and leaves all three lists empty when any list fails to read or their counts
    // differ.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;
    virtual OcaString ToString() const;

private:
    // Entry i of the amplitude and phase lists belongs to entry i of this list.
    OcaList<OcaFloat32> m_frequency;
    OcaList<OcaFloat32> m_amplitude;
    OcaList<OcaFloat32> m_phase;
};

#endif // OCATRANSFERFUNCTION_H

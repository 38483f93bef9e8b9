/*
 * Keeps a transfer function as three parallel float lists and moves it to and from the wire.
 * Marshal writes frequency, amplitude and phase in that order, Unmarshal reads them back in the
 * same order, and GetSize adds up the same three sizes, so all three must change together.
 * Unmarshal also rejects lists of unequal length and then empties all three.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaTransferFunction.h"

#include <cstddef>
#include <string>

#include "common/Utilities/OcaAssert.h"

OcaTransferFunction::OcaTransferFunction()
    : m_frequency(),
      m_amplitude(),
      m_phase()
{
}

OcaTransferFunction::OcaTransferFunction(const OcaList<OcaFloat32>& frequency, const OcaList<OcaFloat32>& amplitude,
                                         const OcaList<OcaFloat32>& phase)
    : m_frequency(frequency),
      m_amplitude(amplitude),
      m_phase(phase)
{
    // The lists must pair up by index; here unequal lengths are caught only by assertion, while
    // Unmarshal rejects them outright.
    OCA_ASSERT(m_frequency.GetCount() == m_amplitude.GetCount());
    OCA_ASSERT(m_frequency.GetCount() == m_phase.GetCount());
}

bool OcaTransferFunction::operator==(const OcaTransferFunction& rhs) const
{
    return (m_frequency == rhs.m_frequency) && (m_amplitude == rhs.m_amplitude) && (m_phase == rhs.m_phase);
}

bool OcaTransferFunction::operator!=(const OcaTransferFunction& rhs) const
{
    return !(*this == rhs);
}

void OcaTransferFunction::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    m_frequency.Marshal(destination, writer);
    m_amplitude.Marshal(destination, writer);
    m_phase.Marshal(destination, writer);
}

bool OcaTransferFunction::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // The chain stops at the first failure, so later lists are not read; with lists of 3, 3 and 2
    // values every read succeeds but the phase count check fails, and all three lists are cleared
    // below.
    bool result = m_frequency.Unmarshal(bytesLeft, source, reader) &&
                  m_amplitude.Unmarshal(bytesLeft, source, reader) &&
                  m_phase.Unmarshal(bytesLeft, source, reader) &&
                  (m_amplitude.GetCount() == m_frequency.GetCount()) &&
                  (m_phase.GetCount() == m_frequency.GetCount());
    if (!result)
    {
        m_frequency.Clear();
        m_amplitude.Clear();
        m_phase.Clear();
    }
    return result;
}

OcaUint32 OcaTransferFunction::GetSize(const IOcaWriter& writer) const
{
    return m_frequency.GetSize(writer) + m_amplitude.GetSize(writer) + m_phase.GetSize(writer);
}

OcaString OcaTransferFunction::ToString() const
{
    return OcaString(std::string("frequency: {") + m_frequency.ToString().GetString() +
                     "},amplitude: {" + m_amplitude.ToString().GetString() +
                     "},phase: {" + m_phase.ToString().GetString() + "}");
}

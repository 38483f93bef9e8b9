#include "common/OCA/OCF/OcaMessageParameters.h"

#include <cstring>
#include <limits>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCF/OcaDeviceLogLimit.h"
#include "common/Utilities/OcaAssert.h"

OcaMessageParameters::Pool::Pool(OcaUint16 nrObjects, OcaUint32 bufferSize)
    : OcfHostMutexObjectPool<OcaMessageParameters>(nrObjects),
      m_bufferSize(bufferSize)
{
}

OcaMessageParameters::Pool::~Pool() = default;

OcaMessageParameters* OcaMessageParameters::Pool::CreateObject() const
{
    return new OcaMessageParameters(m_bufferSize);
}

OcaMessageParameters::OcaMessageParameters(OcaUint32 bufferSize)
    : IOcaMarshal(),
      m_capacity(bufferSize),
      m_parameterCount(0),
      m_parameters()
{
    m_parameters.reserve((bufferSize > 0) ? bufferSize : 1);
}

bool OcaMessageParameters::operator==(const OcaMessageParameters& rhs) const
{
    return (m_parameterCount == rhs.m_parameterCount) && (m_parameters == rhs.m_parameters);
}

bool OcaMessageParameters::operator!=(const OcaMessageParameters& rhs) const
{
    return !(*this == rhs);
}

bool OcaMessageParameters::SetParameters(OcaUint8 parameterCount, const OcaUint8* parameters, OcaUint32 parameterSize)
{
    m_parameterCount = 0;
    m_parameters.clear();
    if (!CheckFits(parameterSize))
    {
        return false;
    }
    OCA_ASSERT((nullptr != parameters) || (0 == parameterSize));
    if (parameterSize > 0)
    {
        m_parameters.assign(parameters, parameters + parameterSize);
    }
    m_parameterCount = parameterCount;
    return true;
}

void OcaMessageParameters::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    OCA_ASSERT(nullptr != *destination);
    writer.Write(m_parameterCount, destination);
    if (!m_parameters.empty())
    {
        ::memcpy(*destination, m_parameters.data(), m_parameters.size());
        *destination += m_parameters.size();
    }
}

bool OcaMessageParameters::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    OcaUint8 count(0);
    m_parameters.clear();
    bool result(reader.Read(bytesLeft, source, count));
    if (result && (bytesLeft > m_capacity.m_bufferSize))
    {
        // The count byte stays consumed; the parameter bytes are left to the
        // caller, which discards the message.
        result = false;
    }
    if (result)
    {
        if (bytesLeft > 0)
        {
            OCA_ASSERT(nullptr != *source);
            m_parameters.assign(*source, *source + bytesLeft);
            *source += bytesLeft;
        }
        m_parameterCount = count;
        bytesLeft = 0;
    }
    else
    {
        m_parameterCount = 0;
    }
    return result;
}

OcaUint32 OcaMessageParameters::GetSize(const IOcaWriter& writer) const
{
    return writer.GetSize(m_parameterCount) + GetParameterSize();
}

bool OcaMessageParameters::WriteParameters(const NullTuple&, const IOcaWriter&)
{
    m_parameterCount = 0;
    m_parameters.clear();
    return true;
}

bool OcaMessageParameters::ReadParameters(NullTuple&, const IOcaReader&, bool, bool) const
{
    return (0 == m_parameterCount) && m_parameters.empty();
}

bool OcaMessageParameters::CheckFits(OcaUint64 totalSize) const
{
    if (totalSize > m_capacity.m_bufferSize)
    {
        OcaUint64 shownSize((totalSize > std::numeric_limits<OcaUint32>::max())
                                ? std::numeric_limits<OcaUint32>::max()
                                : totalSize);
        OCA_LOG_ERROR_PARAMS("Marshaled parameters (size %u) do not fit in internal buffer (size %u)",
                             static_cast<unsigned int>(shownSize), static_cast<unsigned int>(m_capacity.m_bufferSize));
        return false;
    }
    return true;
}

bool OcaMessageParameters::CheckReadCount(OcaUint8 requestedCount, bool allowPartial, bool allowOptional) const
{
    bool accepted((requestedCount == m_parameterCount) ||
                  (allowPartial && (m_parameterCount > requestedCount)) ||
                  (allowOptional && (m_parameterCount < requestedCount)));
    if (!accepted)
    {
        // A notification's block is a device's to get wrong on every message.
        OCA_LOG_WARNING_FROM_DEVICE("Requested to read %u parameters, but class holds %u parameters",
                                    static_cast<unsigned int>(requestedCount),
                                    static_cast<unsigned int>(m_parameterCount));
    }
    return accepted;
}

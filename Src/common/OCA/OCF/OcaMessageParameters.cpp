#include "common/OCA/OCF/OcaMessageParameters.h"

#include <cstring>
#include <limits>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCF/OcaDeviceLogLimit.h"
#include "common/Utilities/OcaAssert.h"

OcaMessageParameters::Pool::Pool(OcaUint16 nrObjects, OcaUint32 bufferSize, IOcfMutex* guard)
    : OcfHostMutexObjectPool<OcaMessageParameters>(nrObjects, guard),
      m_bufferSize(bufferSize)
{
}

OcaMessageParameters::Pool::~Pool() = default;

OcaMessageParameters* OcaMessageParameters::Pool::CreateObject() const
{
    return new OcaMessageParameters(m_bufferSize);
}

namespace
{
// Uninitialised storage of the capacity; never null, even for capacity 0.
std::unique_ptr<OcaUint8[]> AllocateBuffer(OcaUint32 bufferSize)
{
    return std::unique_ptr<OcaUint8[]>(new OcaUint8[(bufferSize > 0) ? bufferSize : 1]);
}
} // namespace

OcaMessageParameters::OcaMessageParameters(OcaUint32 bufferSize)
    : IOcaMarshal(),
      m_capacity(bufferSize),
      m_parameterCount(0),
      m_parameterSize(0),
      m_pParameters(AllocateBuffer(bufferSize))
{
}

OcaMessageParameters::OcaMessageParameters(const OcaMessageParameters& source)
    : IOcaMarshal(source),
      m_capacity(source.m_capacity),
      m_parameterCount(source.m_parameterCount),
      m_parameterSize(source.m_parameterSize),
      m_pParameters(AllocateBuffer(source.m_capacity.m_bufferSize))
{
    if (m_parameterSize > 0)
    {
        ::memcpy(m_pParameters.get(), source.m_pParameters.get(), m_parameterSize);
    }
}

OcaMessageParameters::OcaMessageParameters(OcaMessageParameters&& source) noexcept
    : IOcaMarshal(source),
      m_capacity(source.m_capacity),
      m_parameterCount(source.m_parameterCount),
      m_parameterSize(source.m_parameterSize),
      m_pParameters(std::move(source.m_pParameters))
{
    // Without its buffer the source is a buffer of capacity 0: it refuses
    // every parameter byte instead of writing through a null pointer.
    source.m_capacity.m_bufferSize = 0;
    source.m_parameterCount = 0;
    source.m_parameterSize = 0;
}

OcaMessageParameters& OcaMessageParameters::operator=(const OcaMessageParameters& source)
{
    if (this != &source)
    {
        m_capacity = source.m_capacity;
        OCA_ASSERT(nullptr != m_pParameters);
        OCA_ASSERT(nullptr != source.m_pParameters);
        m_parameterCount = source.m_parameterCount;
        m_parameterSize = source.m_parameterSize;
        if (m_parameterSize > 0)
        {
            ::memcpy(m_pParameters.get(), source.m_pParameters.get(), m_parameterSize);
        }
    }
    return *this;
}

bool OcaMessageParameters::operator==(const OcaMessageParameters& rhs) const
{
    return (m_parameterCount == rhs.m_parameterCount) && (m_parameterSize == rhs.m_parameterSize) &&
           ((0 == m_parameterSize) || (0 == ::memcmp(m_pParameters.get(), rhs.m_pParameters.get(), m_parameterSize)));
}

bool OcaMessageParameters::operator!=(const OcaMessageParameters& rhs) const
{
    return !(*this == rhs);
}

bool OcaMessageParameters::SetParameters(OcaUint8 parameterCount, const OcaUint8* parameters, OcaUint32 parameterSize)
{
    m_parameterCount = 0;
    m_parameterSize = 0;
    if (!CheckFits(parameterSize))
    {
        return false;
    }
    OCA_ASSERT((nullptr != parameters) || (0 == parameterSize));
    if (parameterSize > 0)
    {
        ::memcpy(m_pParameters.get(), parameters, parameterSize);
    }
    m_parameterSize = parameterSize;
    m_parameterCount = parameterCount;
    return true;
}

void OcaMessageParameters::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    OCA_ASSERT(nullptr != *destination);
    writer.Write(m_parameterCount, destination);
    if (m_parameterSize > 0)
    {
        ::memcpy(*destination, m_pParameters.get(), m_parameterSize);
        *destination += m_parameterSize;
    }
}

bool OcaMessageParameters::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    OcaUint8 count(0);
    m_parameterSize = 0;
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
            ::memcpy(m_pParameters.get(), *source, bytesLeft);
            *source += bytesLeft;
        }
        m_parameterSize = bytesLeft;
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
    m_parameterSize = 0;
    return true;
}

bool OcaMessageParameters::ReadParameters(NullTuple&, const IOcaReader&, bool, bool) const
{
    return (0 == m_parameterCount) && (0 == m_parameterSize);
}

bool OcaMessageParameters::ReportTooLarge(OcaUint64 totalSize) const
{
    OcaUint64 shownSize((totalSize > std::numeric_limits<OcaUint32>::max()) ? std::numeric_limits<OcaUint32>::max()
                                                                           : totalSize);
    OCA_LOG_ERROR_PARAMS("Marshaled parameters (size %u) do not fit in internal buffer (size %u)",
                         static_cast<unsigned int>(shownSize), static_cast<unsigned int>(m_capacity.m_bufferSize));
    return false;
}

bool OcaMessageParameters::ReportCountRefused(OcaUint8 requestedCount) const
{
    // A notification's block is a device's to get wrong on every message.
    OCA_LOG_WARNING_FROM_DEVICE("Requested to read %u parameters, but class holds %u parameters",
                                static_cast<unsigned int>(requestedCount), static_cast<unsigned int>(m_parameterCount));
    return false;
}

/*
 * A message's parameter block is a count byte plus already-marshaled parameter bytes, kept in a
 * fixed-capacity buffer; a pool makes blocks of one buffer size. SetParameters, WriteParameters
 * and Unmarshal fill a block, each first emptying it, and Marshal writes it out. Unmarshal can
 * take over a receiver's storage instead of copying. It swaps buffers so the receiver keeps one of
 * equal capacity, and m_offset then marks where the bytes start.
 */
#include "common/OCA/OCF/OcaMessageParameters.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCF/OcaDeviceLogLimit.h"
#include "common/OCA/OCF/OcaParameterSource.h"
#include "common/Utilities/OcaAssert.h"

// Each pooled object is made by CreateObject with this buffer size; the guard goes to the base
// pool.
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

// Whether count bytes from bytes lie in the received storage, which a block
// of the given capacity can take over.
inline bool HeldIn(const OcaMessageParameters::ReceivedBytes* received, OcaUint32 capacity, const OcaUint8* bytes,
                   OcaUint32 count)
{
    // The received storage must be exactly the block's capacity, because the swap makes it the
    // block's buffer.
    if ((nullptr == received) || (received->m_size != capacity) || (nullptr == received->Data()))
    {
        return false;
    }
    // Compared as addresses: the bytes may lie in any buffer.
    const std::uintptr_t begin(reinterpret_cast<std::uintptr_t>(received->Data()));
    const std::uintptr_t first(reinterpret_cast<std::uintptr_t>(bytes));
    // Example: for 100-byte storage at address B, bytes at B+10 with count 90 pass (10 <= 100, 90
    // <= 90), while count 91 fails. The offset is checked first so the unsigned subtraction cannot
    // wrap.
    return (first >= begin) && ((first - begin) <= received->m_size) && (count <= (received->m_size - (first - begin)));
}
} // namespace

OcaMessageParameters::ReceivedBytes::ReceivedBytes(OcaUint32 bufferSize)
    : m_storage(AllocateBuffer(bufferSize)),
      m_size(bufferSize)
{
}

OcaMessageParameters::OcaMessageParameters(OcaUint32 bufferSize)
    : IOcaMarshal(),
      m_capacity(bufferSize),
      m_parameterCount(0),
      m_parameterSize(0),
      m_offset(0),
      m_pParameters(AllocateBuffer(bufferSize)),
      m_pReceived(nullptr)
{
}

// The copy gets its own buffer with the contents at its start, so its offset is 0; it is linked to
// no received storage.
OcaMessageParameters::OcaMessageParameters(const OcaMessageParameters& source)
    : IOcaMarshal(source),
      m_capacity(source.m_capacity),
      m_parameterCount(source.m_parameterCount),
      m_parameterSize(source.m_parameterSize),
      m_offset(0),
      m_pParameters(AllocateBuffer(source.m_capacity.m_bufferSize)),
      m_pReceived(nullptr)
{
    if (m_parameterSize > 0)
    {
        ::memcpy(m_pParameters.get(), source.GetParameters(), m_parameterSize);
    }
}

// The buffer moves unchanged, so the offset moves with it; the new block is linked to no received
// storage.
OcaMessageParameters::OcaMessageParameters(OcaMessageParameters&& source) noexcept
    : IOcaMarshal(source),
      m_capacity(source.m_capacity),
      m_parameterCount(source.m_parameterCount),
      m_parameterSize(source.m_parameterSize),
      m_offset(source.m_offset),
      m_pParameters(std::move(source.m_pParameters)),
      m_pReceived(nullptr)
{
    // Without its buffer the source is a buffer of capacity 0: it refuses
    // every parameter byte instead of writing through a null pointer.
    source.m_capacity.m_bufferSize = 0;
    source.m_parameterCount = 0;
    source.m_parameterSize = 0;
    source.m_offset = 0;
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
        // The used bytes are copied to the start of the existing buffer, so the offset restarts at
        // 0.
        m_offset = 0;
        if (m_parameterSize > 0)
        {
            ::memcpy(m_pParameters.get(), source.GetParameters(), m_parameterSize);
        }
    }
    return *this;
}

void OcaMessageParameters::Swap(OcaMessageParameters& other)
{
    // Only the buffers and their contents' description are exchanged; capacities stay put, so they
    // must match.
    OCA_ASSERT(other.m_capacity.m_bufferSize == m_capacity.m_bufferSize);
    std::swap(m_parameterCount, other.m_parameterCount);
    std::swap(m_parameterSize, other.m_parameterSize);
    std::swap(m_offset, other.m_offset);
    m_pParameters.swap(other.m_pParameters);
}

bool OcaMessageParameters::operator==(const OcaMessageParameters& rhs) const
{
    // Capacity and offset are not compared, so blocks with the same count and bytes are equal
    // whatever their buffers.
    return (m_parameterCount == rhs.m_parameterCount) && (m_parameterSize == rhs.m_parameterSize) &&
           ((0 == m_parameterSize) || (0 == ::memcmp(GetParameters(), rhs.GetParameters(), m_parameterSize)));
}

bool OcaMessageParameters::operator!=(const OcaMessageParameters& rhs) const
{
    return !(*this == rhs);
}

bool OcaMessageParameters::SetParameters(OcaUint8 parameterCount, const OcaUint8* parameters, OcaUint32 parameterSize)
{
    // Emptied first, so a refused block leaves an empty block, not the previous contents.
    m_parameterCount = 0;
    m_parameterSize = 0;
    m_offset = 0;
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
    // Only the count goes through the writer; the parameter bytes are already marshaled and are
    // copied as they are.
    writer.Write(m_parameterCount, destination);
    if (m_parameterSize > 0)
    {
        ::memcpy(*destination, GetParameters(), m_parameterSize);
        *destination += m_parameterSize;
    }
}

bool OcaMessageParameters::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    OcaUint8 count(0);
    m_parameterCount = 0;
    m_parameterSize = 0;
    m_offset = 0;
    // A block too large for the buffer leaves the count byte consumed and
    // the parameter bytes to the caller, which discards the message.
    if (!reader.Read(bytesLeft, source, count) || (bytesLeft > m_capacity.m_bufferSize))
    {
        return false;
    }
    // Everything left after the count byte is the block; it is consumed entirely, and bytesLeft
    // ends at 0.
    const OcaUint32 size(bytesLeft);
    if (size > 0)
    {
        const OcaUint8* const bytes(*source);
        OCA_ASSERT(nullptr != bytes);
        // Example: a 50-byte block starting 6 bytes into the receiver's storage sets m_offset to 6
        // and swaps buffers, copying nothing.
        if (HeldIn(m_pReceived, m_capacity.m_bufferSize, bytes, size))
        {
            // The bytes stay where they are: their storage becomes this
            // block's, and this block's the receiver's.
            m_offset = static_cast<OcaUint32>(bytes - m_pReceived->Data());
            m_pParameters.swap(m_pReceived->m_storage);
        }
        else
        {
            ::memcpy(m_pParameters.get(), bytes, size);
        }
        *source = bytes + size;
    }
    m_parameterSize = size;
    m_parameterCount = count;
    bytesLeft = 0;
    return true;
}

OcaUint32 OcaMessageParameters::GetSize(const IOcaWriter& writer) const
{
    // The count as the writer encodes it, plus the raw parameter bytes, matching what Marshal
    // writes.
    return writer.GetSize(m_parameterCount) + GetParameterSize();
}

bool OcaMessageParameters::WriteParameters(const NullTuple&, const IOcaWriter&)
{
    m_parameterCount = 0;
    m_parameterSize = 0;
    m_offset = 0;
    return true;
}

bool OcaMessageParameters::WriteParameters(const OcaParameterSource& source, const IOcaWriter& writer)
{
    m_parameterCount = 0;
    m_parameterSize = 0;
    m_offset = 0;
    // Emptied before the check, so a block that does not fit stays empty.
    if (!CheckFits(source.GetParameterSize()))
    {
        return false;
    }
    OcaUint8* cursor(m_pParameters.get());
    source.MarshalValues(&cursor, writer);
    // Size and count come from the source, not from how far the cursor moved.
    m_parameterSize = static_cast<OcaUint32>(source.GetParameterSize());
    m_parameterCount = source.GetParameterCount();
    return true;
}

bool OcaMessageParameters::ReadParameters(NullTuple&, const IOcaReader&, bool, bool) const
{
    // An empty tuple reads only from an empty block.
    return (0 == m_parameterCount) && (0 == m_parameterSize);
}

bool OcaMessageParameters::ReportTooLarge(OcaUint64 totalSize) const
{
    // Clamped for the %u format: 5,000,000,000 is shown as 4294967295.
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
    // Always false, so a caller can return the report directly.
    return false;
}

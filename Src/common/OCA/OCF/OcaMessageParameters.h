#ifndef OCAMESSAGEPARAMETERS_H
#define OCAMESSAGEPARAMETERS_H

#include <cstddef>
#include <memory>
#include <tuple>
#include <utility>

#include "common/HostInterface/OCA/OCF/OcfHostMutexObjectPool.h"
#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

class OcaParameterSource;

// Stands for "no parameters" in a parameter tuple.
struct null_type
{
};

// The parameter tuple of a command, response or notification without
// parameters.
typedef std::tuple<null_type> NullTuple;

// One parameter block: a count and the parameters' encodings back to back,
// already encoded by the writer of the path that carries them (big-endian
// for OCP.1, host order in process). Tuples are encoded in one step with
// WriteParameters and decoded with ReadParameters; a message copies the
// block into and out of its wire form byte for byte.
//
// The buffer has a fixed capacity chosen at construction (allocated up front
// and never initialised as a whole, so filling it neither allocates nor
// writes a byte twice); a copy takes its source's capacity along, an
// assignment needs both buffers to have the same one.
// An object is used by one thread at a time.
//
// A receiver that holds its bytes in storage of the same capacity may offer
// it (OfferReceivedBytes): the next Unmarshal then takes that storage with
// the parameters where they lie, instead of copying them, and leaves the
// block's own storage to the receiver in exchange.
class OcaMessageParameters final : public IOcaMarshal
{
public:
    // Storage a receiver holds received bytes in, of size bytes.
    struct ReceivedBytes
    {
        explicit ReceivedBytes(OcaUint32 bufferSize);
        OcaUint8* Data() const { return m_storage.get(); }

        std::unique_ptr<OcaUint8[]> m_storage;
        OcaUint32 m_size;
    };

    // Pool of buffers of one capacity (0 objects: made on demand). Its guard
    // mutex comes from the OCF host interface, so a pool is shut down before
    // the host interface is terminated.
    class Pool : public OcfHostMutexObjectPool<OcaMessageParameters>
    {
    public:
        // Guarded by the host interface's mutex, or by the one handed in.
        Pool(OcaUint16 nrObjects, OcaUint32 bufferSize, IOcfMutex* guard = nullptr);
        ~Pool() override;
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

    protected:
        OcaMessageParameters* CreateObject() const override;

    private:

        OcaUint32 m_bufferSize;
    };

    explicit OcaMessageParameters(OcaUint32 bufferSize);
    OcaMessageParameters(const OcaMessageParameters& source);
    // The source is left holding the empty block, with no buffer and
    // capacity 0.
    OcaMessageParameters(OcaMessageParameters&& source) noexcept;
    OcaMessageParameters& operator=(const OcaMessageParameters& source);
    // Trades blocks (and storage) with other, of the same capacity: what an
    // assignment from other gives this one without copying, for when other
    // is not read again before it is written.
    void Swap(OcaMessageParameters& other);

    bool operator==(const OcaMessageParameters& rhs) const;
    bool operator!=(const OcaMessageParameters& rhs) const;

    OcaUint8 GetParameterCount() const { return m_parameterCount; }
    // The encoded parameters, after the count.
    const OcaUint8* GetParameters() const { return m_pParameters.get() + m_offset; }
    OcaUint32 GetParameterSize() const { return m_parameterSize; }
    OcaUint32 GetBufferSize() const { return m_capacity.m_bufferSize; }

    // Replaces the block by already encoded parameters; false (and an empty
    // block) when they do not fit.
    bool SetParameters(OcaUint8 parameterCount, const OcaUint8* parameters, OcaUint32 parameterSize);

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // Every byte handed in (bytesLeft) after the count is parameter data.
    // With received bytes offered that hold them, takes their storage
    // instead of copying them (Data() of the offer changes then).
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    // Offers the storage of received bytes to the next Unmarshal; null ends
    // the offer. The receiver ends it before the offer goes out of scope.
    void OfferReceivedBytes(ReceivedBytes* received) { m_pReceived = received; }
    OcaUint32 GetSize(const IOcaWriter& writer) const override;

    // Replaces the block by the encoding of the tuple's elements, in order.
    // When the encoding does not fit, logs an error and leaves the block
    // empty.
    template <class Tuple>
    bool WriteParameters(const Tuple& tuple, const IOcaWriter& writer)
    {
        constexpr std::size_t count(std::tuple_size<Tuple>::value);
        static_assert(count <= 255, "a parameter block holds at most 255 parameters");

        m_parameterCount = 0;
        m_parameterSize = 0;
        OcaUint64 totalSize(SumSizes(tuple, writer));
        if (!CheckFits(totalSize))
        {
            return false;
        }
        m_offset = 0;
        OcaUint8* cursor(m_pParameters.get());
        MarshalTuple(tuple, &cursor, writer);
        m_parameterSize = static_cast<OcaUint32>(totalSize);
        m_parameterCount = static_cast<OcaUint8>(count);
        return true;
    }

    bool WriteParameters(const NullTuple& tuple, const IOcaWriter& writer);
    // The same for parameters given as a source, marshalled with its writer.
    bool WriteParameters(const OcaParameterSource& source, const IOcaWriter& writer);

    // Decodes the block into the tuple's elements, in order, starting at the
    // first parameter every time. allowPartial accepts a block holding more
    // parameters than the tuple; allowOptional one holding fewer, in which
    // case the trailing elements that find no bytes keep their values.
    // On false the tuple is unusable (some elements may already be
    // overwritten).
    template <class Tuple>
    bool ReadParameters(Tuple& tuple, const IOcaReader& reader, bool allowPartial, bool allowOptional) const
    {
        constexpr std::size_t count(std::tuple_size<Tuple>::value);
        static_assert(count <= 255, "a parameter block holds at most 255 parameters");

        if (!CheckReadCount(static_cast<OcaUint8>(count), allowPartial, allowOptional))
        {
            return false;
        }
        ReadState state(GetParameters(), m_parameterSize, allowOptional);
        ReadElements(tuple, state, reader, std::make_index_sequence<count>());
        if (state.m_success && !allowPartial && (state.m_bytesLeft > 0))
        {
            state.m_success = false;
        }
        return state.m_success;
    }

    bool ReadParameters(NullTuple& tuple, const IOcaReader& reader, bool allowPartial, bool allowOptional) const;

    // False (with the error logged) when parameters of the encoded size
    // would not fit this block: what WriteParameters refuses.
    bool CanHold(OcaUint64 parameterSize) const { return CheckFits(parameterSize); }

    // The encoded size of a tuple's elements, summed in 64 bits (unlike
    // GetSizeTuple) so that a size beyond any block's bound cannot wrap into
    // one that fits. The elements are written with MarshalTuple.
    template <class Tuple>
    static OcaUint64 SumSizes(const Tuple& tuple, const IOcaWriter& writer)
    {
        return std::apply(
            [&](const auto&... value) { return (OcaUint64(0) + ... + OcaUint64(GetSizeValue(value, writer))); },
            tuple);
    }

private:
    // Cursor and outcome of one ReadParameters call.
    struct ReadState
    {
        ReadState(const OcaUint8* cursor, OcaUint32 bytesLeft, bool allowOptional)
            : m_cursor(cursor), m_bytesLeft(bytesLeft), m_allowOptional(allowOptional), m_success(true)
        {
        }
        const OcaUint8* m_cursor;
        OcaUint32 m_bytesLeft;
        bool m_allowOptional;
        bool m_success;
    };

    // False (with the error logged) when totalSize exceeds the capacity.
    bool CheckFits(OcaUint64 totalSize) const
    {
        return (totalSize <= m_capacity.m_bufferSize) || ReportTooLarge(totalSize);
    }
    // False (with the warning logged) when the flags do not accept the count.
    bool CheckReadCount(OcaUint8 requestedCount, bool allowPartial, bool allowOptional) const
    {
        return (requestedCount == m_parameterCount) || (allowPartial && (m_parameterCount > requestedCount)) ||
               (allowOptional && (m_parameterCount < requestedCount)) || ReportCountRefused(requestedCount);
    }
    // The logging halves of the two checks, kept out of the common path;
    // both answer false.
    bool ReportTooLarge(OcaUint64 totalSize) const;
    bool ReportCountRefused(OcaUint8 requestedCount) const;

    template <class Element>
    static void ReadElement(Element& element, ReadState& state, const IOcaReader& reader)
    {
        if (0 == state.m_bytesLeft)
        {
            // A missing trailing element is a success only when optional
            // elements are allowed; it never turns an earlier failure into one.
            state.m_success = state.m_success && state.m_allowOptional;
        }
        else if (state.m_success)
        {
            state.m_success = UnmarshalValue(element, state.m_bytesLeft, &state.m_cursor, reader);
        }
    }

    template <class Tuple, std::size_t... Index>
    static void ReadElements(Tuple& tuple, ReadState& state, const IOcaReader& reader, std::index_sequence<Index...>)
    {
        (ReadElement(std::get<Index>(tuple), state, reader), ...);
    }

    // Copied on construction; assigning across capacities is a programming
    // error, caught before any byte is copied (declared first for that).
    struct Capacity
    {
        explicit Capacity(OcaUint32 bufferSize) : m_bufferSize(bufferSize) {}
        Capacity(const Capacity& source) = default;
        Capacity& operator=(const Capacity& source)
        {
            OCA_ASSERT(source.m_bufferSize == m_bufferSize);
            return *this;
        }
        OcaUint32 m_bufferSize;
    };

    Capacity m_capacity;
    OcaUint8 m_parameterCount;
    // The encoded parameters: m_parameterSize bytes from m_offset of a
    // buffer of the capacity (m_offset is 0 but where received bytes were
    // taken over).
    OcaUint32 m_parameterSize;
    OcaUint32 m_offset;
    std::unique_ptr<OcaUint8[]> m_pParameters;
    ReceivedBytes* m_pReceived;
};

#endif // OCAMESSAGEPARAMETERS_H

#ifndef OCAPARAMETERSOURCE_H
#define OCAPARAMETERSOURCE_H

#include <cstddef>
#include <cstring>
#include <tuple>
#include <utility>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/Utilities/OcaAssert.h"

// The parameters of a message to be sent, encoded only where the message is
// assembled: a tuple of values (or a block already encoded), with its count
// and encoded size known before anything is written. A sender marshals it
// straight into its send buffer, so a tuple's values are encoded once, into
// the PDU, instead of into a block that is then copied there.
//
// It refers to the tuple or block it was made from, which must outlive it;
// its size holds for the writer it was made with, which is the one to
// marshal with. A source made from a tuple may be given a block of the
// caller's to be written into for a receiver that takes only blocks
// (GetBlock).
class OcaParameterSource
{
public:
    template <class Tuple>
    OcaParameterSource(const Tuple& tuple, const IOcaWriter& writer, OcaMessageParameters* pSpareBlock = nullptr)
        : m_values(&tuple),
          m_marshal(&MarshalTuple<Tuple>),
          m_parameterCount(static_cast<OcaUint8>(std::tuple_size<Tuple>::value)),
          m_parameterSize(OcaMessageParameters::SumSizes(tuple, writer)),
          m_pWriter(&writer),
          m_pBlock(nullptr),
          m_pSpareBlock(pSpareBlock)
    {
        static_assert(std::tuple_size<Tuple>::value <= 255, "a parameter block holds at most 255 parameters");
    }
    // A temporary tuple would be gone before the source is marshalled.
    template <class Tuple>
    OcaParameterSource(const Tuple&& tuple, const IOcaWriter& writer, OcaMessageParameters* pSpareBlock = nullptr) =
        delete;

    // No parameters: the count 0 alone.
    OcaParameterSource(const NullTuple&, const IOcaWriter& writer, OcaMessageParameters* pSpareBlock = nullptr)
        : m_values(nullptr),
          m_marshal(&MarshalNothing),
          m_parameterCount(0),
          m_parameterSize(0),
          m_pWriter(&writer),
          m_pBlock(nullptr),
          m_pSpareBlock(pSpareBlock)
    {
    }

    // A block already encoded, copied as it is.
    explicit OcaParameterSource(const OcaMessageParameters& block)
        : m_values(&block),
          m_marshal(&MarshalBlock),
          m_parameterCount(block.GetParameterCount()),
          m_parameterSize(block.GetParameterSize()),
          m_pWriter(nullptr),
          m_pBlock(&block),
          m_pSpareBlock(nullptr)
    {
    }
    OcaParameterSource(OcaMessageParameters&& block) = delete;

    // The parameters as a block: the one the source was made from, else the
    // spare block written now; null without either, or when they do not fit
    // the spare block.
    const OcaMessageParameters* GetBlock() const
    {
        if ((nullptr == m_pBlock) && (nullptr != m_pSpareBlock) && m_pSpareBlock->WriteParameters(*this, *m_pWriter))
        {
            return m_pSpareBlock;
        }
        return m_pBlock;
    }

    OcaUint8 GetParameterCount() const { return m_parameterCount; }
    // The bytes after the count; may exceed what any buffer holds, so a
    // sender checks it against its capacity before it writes.
    OcaUint64 GetParameterSize() const { return m_parameterSize; }
    // The count and the parameters, as a block of the same parameters.
    OcaUint64 GetSize(const IOcaWriter& writer) const { return writer.GetSize(m_parameterCount) + m_parameterSize; }

    // Writes the count and the parameters at *destination and advances it,
    // exactly as a block holding them marshals.
    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const
    {
        OCA_ASSERT(nullptr != destination);
        OCA_ASSERT(nullptr != *destination);
        writer.Write(m_parameterCount, destination);
        MarshalValues(destination, writer);
    }
    // The same without the count: GetParameterSize bytes.
    void MarshalValues(OcaUint8** destination, const IOcaWriter& writer) const
    {
        m_marshal(m_values, destination, writer);
    }

private:
    typedef void (*MarshalFunction)(const void* values, OcaUint8** destination, const IOcaWriter& writer);

    template <class Tuple>
    static void MarshalTuple(const void* values, OcaUint8** destination, const IOcaWriter& writer)
    {
        ::MarshalTuple(*static_cast<const Tuple*>(values), destination, writer);
    }
    static void MarshalNothing(const void*, OcaUint8**, const IOcaWriter&) {}
    static void MarshalBlock(const void* values, OcaUint8** destination, const IOcaWriter&)
    {
        const OcaMessageParameters& block(*static_cast<const OcaMessageParameters*>(values));
        if (block.GetParameterSize() > 0)
        {
            std::memcpy(*destination, block.GetParameters(), block.GetParameterSize());
            *destination += block.GetParameterSize();
        }
    }

    const void* m_values;
    MarshalFunction m_marshal;
    OcaUint8 m_parameterCount;
    OcaUint64 m_parameterSize;
    const IOcaWriter* m_pWriter;
    const OcaMessageParameters* m_pBlock;
    OcaMessageParameters* m_pSpareBlock;
};

#endif // OCAPARAMETERSOURCE_H

#ifndef TESTS_OCP1DECODETESTHELPERS_H
#define TESTS_OCP1DECODETESTHELPERS_H

#include <cstdint>
#include <memory>
#include <vector>

#include "common/OCA/OCF/IOcaReader.h"
#include "support/ValueCodec.h"

// Decodes from a heap copy of exactly `count` bytes, so that AddressSanitizer
// reports any read past the bytes handed to the decoder.
template <typename T>
DecodeOutcome DecodeExact(T& value, const std::vector<std::uint8_t>& bytes, std::size_t count,
                          const IOcaReader& reader)
{
    std::unique_ptr<std::uint8_t[]> copy(std::make_unique<std::uint8_t[]>(count));
    for (std::size_t i = 0; i < count; ++i)
    {
        copy[i] = bytes[i];
    }
    const std::uint8_t* cursor(copy.get());
    std::uint32_t bytesLeft(static_cast<std::uint32_t>(count));
    const bool result(value.Unmarshal(bytesLeft, &cursor, reader));
    const std::size_t consumed(static_cast<std::size_t>(cursor - copy.get()));
    return DecodeOutcome{result, bytesLeft, consumed};
}

template <typename T>
DecodeOutcome DecodeExact(T& value, const std::vector<std::uint8_t>& bytes,
                          const IOcaReader& reader)
{
    return DecodeExact(value, bytes, bytes.size(), reader);
}

#endif

#ifndef TESTS_SUPPORT_VALUECODEC_H
#define TESTS_SUPPORT_VALUECODEC_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"

// Encodes a value with the OCP.1 writer through the value helpers and
// returns the bytes as hex text. Checks that GetSize and Marshal agree.
template <typename T>
std::string EncodeToHex(const T& value)
{
    const Ocp1Writer writer;
    std::vector<OcaUint8> buffer(GetSizeValue<T>(value, writer));
    OcaUint8* cursor(buffer.data());
    MarshalValue<T>(value, &cursor, writer);
    EXPECT_EQ(cursor, buffer.data() + buffer.size()) << "GetSize and Marshal disagree";
    return ToHex(buffer);
}

// What one decode did: its result, the bytes it left and how many it consumed.
struct DecodeOutcome
{
    bool result;
    std::uint32_t bytesLeft;
    std::size_t consumed;
};

// Decodes one value from hex text with the OCP.1 reader through the value
// helpers. Checks that the cursor and the byte count moved together.
template <typename T>
DecodeOutcome DecodeFromHex(T& value, const std::string& hex)
{
    const Ocp1Reader reader;
    const std::vector<OcaUint8> bytes(HexBytes(hex));
    const OcaUint8* cursor(bytes.data());
    OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
    const bool result(UnmarshalValue<T>(value, bytesLeft, &cursor, reader));
    const OcaUint32 consumed(static_cast<OcaUint32>(bytes.size()) - bytesLeft);
    EXPECT_EQ(cursor, bytes.data() + consumed) << "cursor and bytesLeft disagree";
    return DecodeOutcome{result, bytesLeft, consumed};
}

#endif // TESTS_SUPPORT_VALUECODEC_H

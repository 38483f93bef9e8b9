/*
 * Exercises OcaMessageParameters, a block of fixed capacity holding a parameter count and the
 * marshaled bytes of the parameters, together with OcaParameterSource and the block pool. Tuples
 * are written into a block through a writer, read back into tuples through a reader under flags
 * allowing partial and optional reads, and marshaled as a count byte followed by the block's
 * bytes. Received bytes enter through Unmarshal, which can trade storage with an offered
 * ReceivedBytes instead of copying. Blocks are compared as hex text, and ScopedHostInterface
 * collects log lines so tests can check what a refused call logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCF/LocalReader.h"
#include "common/OCA/OCF/LocalWriter.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/OcaParameterSource.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"
#include "support/RecordingLogSink.h"
#include "support/ScopedHostInterface.h"

namespace
{
    // Shared Ocp1 writer and reader; the expected hex follows their byte order, most significant
    // byte first (258 becomes 01 02).
    const Ocp1Writer gs_writer;
    const Ocp1Reader gs_reader;

    std::string BlockBytes(const OcaMessageParameters& parameters)
    {
        // Hex of the parameter bytes only, without the count byte that Marshal puts in front.
        return ToHex(parameters.GetParameters(), parameters.GetParameterSize());
    }

    std::string Marshaled(const OcaMessageParameters& parameters, const IOcaWriter& writer)
    {
        // The buffer is sized from GetSize, and the check below makes the test fail if Marshal
        // moves the cursor by any other amount, so the two must agree on the length.
        std::vector<OcaUint8> buffer(parameters.GetSize(writer));
        OcaUint8* cursor(buffer.data());
        parameters.Marshal(&cursor, writer);
        EXPECT_EQ(buffer.data() + buffer.size(), cursor);
        return ToHex(buffer);
    }

    // Fills a block as a received message would: count byte, then the bytes.
    void Receive(OcaMessageParameters& parameters, const std::string& hex)
    {
        const std::vector<OcaUint8> bytes(HexBytes(hex));
        OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
        const OcaUint8* cursor(bytes.data());
        ASSERT_TRUE(parameters.Unmarshal(bytesLeft, &cursor, gs_reader));
        // The whole input, count byte included, must be used up by Unmarshal.
        ASSERT_EQ(0u, bytesLeft);
    }

    // The single line logged so far, as "<level> <text>", or all lines.
    std::string Logged(const RecordingLogSink& sink)
    {
        std::string text;
        for (const RecordingLogSink::Line& line : sink.Lines())
        {
            // Lines are joined by newlines, each as its level number, a space and the text
            // MessageOf takes from the line.
            text += (text.empty() ? "" : "\n") + std::to_string(line.level) + " " +
                    RecordingLogSink::MessageOf(line.text);
        }
        return text;
    }
}

TEST(OcaMessageParametersTest, NewBufferHoldsTheEmptyBlock)
{
    // Capacity 16 with nothing written: GetSize is 1 because only the count byte is marshaled.
    OcaMessageParameters parameters(16);
    EXPECT_EQ(0, parameters.GetParameterCount());
    EXPECT_EQ(0u, parameters.GetParameterSize());
    EXPECT_EQ(1u, parameters.GetSize(gs_writer));
    EXPECT_EQ(Marshaled(parameters, gs_writer), "00");
}

TEST(OcaMessageParametersTest, WritesATupleWithTheOcp1Writer)
{
    OcaMessageParameters parameters(16);
    // 258 is 0x0102, encoded 01 02, and true is 01: 3 bytes with a count of 2, and GetSize adds
    // the count byte for 4.
    ASSERT_TRUE(parameters.WriteParameters(std::make_tuple(OcaUint16(258), OcaBoolean(true)), gs_writer));
    EXPECT_EQ(2, parameters.GetParameterCount());
    EXPECT_EQ(3u, parameters.GetParameterSize());
    EXPECT_EQ(BlockBytes(parameters), "01 02 01");
    EXPECT_EQ(4u, parameters.GetSize(gs_writer));
    EXPECT_EQ(Marshaled(parameters, gs_writer), "02 01 02 01");
}

TEST(OcaMessageParametersTest, NullTupleReplacesAnyBlockWithTheEmptyOne)
{
    // Capacity 2 holds exactly the two bytes of OcaUint16(7).
    OcaMessageParameters parameters(2);
    ASSERT_TRUE(parameters.WriteParameters(std::make_tuple(OcaUint16(7)), gs_writer));
    ASSERT_TRUE(parameters.WriteParameters(NullTuple(), gs_writer));
    EXPECT_EQ(0, parameters.GetParameterCount());
    EXPECT_EQ(0u, parameters.GetParameterSize());
    EXPECT_EQ(1u, parameters.GetSize(gs_writer));
    EXPECT_EQ(Marshaled(parameters, gs_writer), "00");

    // Nothing is encoded, so it fits any capacity.
    OcaMessageParameters none(0);
    EXPECT_TRUE(none.WriteParameters(NullTuple(), gs_writer));
}

TEST(OcaMessageParametersTest, TupleElementsMayBeReferencesAndClasses)
{
    OcaMessageParameters parameters(32);
    const OcaString name("ab");
    const OcaUint8 data[] = {0xC0, 0xFF};
    const OcaBlob blob(2, data);
    // References are written like values: the string becomes length 00 02 then 61 62, the int8 -1
    // becomes FF, and the blob length 00 02 then C0 FF.
    std::tuple<const OcaString&, OcaInt8, const OcaBlob&> values(name, OcaInt8(-1), blob);
    ASSERT_TRUE(parameters.WriteParameters(values, gs_writer));
    EXPECT_EQ(3, parameters.GetParameterCount());
    EXPECT_EQ(BlockBytes(parameters), "00 02 61 62 FF 00 02 C0 FF");

    std::tuple<OcaString, OcaInt8, OcaBlob> readBack;
    // Both flags off, so the count and the bytes must match the three elements exactly.
    ASSERT_TRUE(parameters.ReadParameters(readBack, gs_reader, false, false));
    EXPECT_EQ(name, std::get<0>(readBack));
    EXPECT_EQ(-1, std::get<1>(readBack));
    EXPECT_EQ(blob, std::get<2>(readBack));
}

TEST(OcaMessageParametersTest, ExactFitIsWrittenOneByteMoreIsRefusedAndLogged)
{
    // Capacity 6 is exactly the 4 bytes of the OcaUint32 plus the 2 of the OcaUint16.
    OcaMessageParameters parameters(6);
    ASSERT_TRUE(parameters.WriteParameters(std::make_tuple(OcaUint32(1), OcaUint16(2)), gs_writer));
    EXPECT_EQ(BlockBytes(parameters), "00 00 00 01 00 02");

    ScopedHostInterface host;
    // A boolean more needs 7 bytes, one above the capacity, so the write is refused and the logged
    // line gives both sizes.
    EXPECT_FALSE(parameters.WriteParameters(std::make_tuple(OcaUint32(1), OcaUint16(2), OcaBoolean(true)), gs_writer));
    EXPECT_EQ("10 Marshaled parameters (size 7) do not fit in internal buffer (size 6)", Logged(host.Sink()));
    EXPECT_TRUE(host.Sink().Contains("Error:"));
    // The earlier block is gone as well.
    EXPECT_EQ(0, parameters.GetParameterCount());
    EXPECT_EQ(0u, parameters.GetParameterSize());
    EXPECT_EQ(Marshaled(parameters, gs_writer), "00");
}

TEST(OcaMessageParametersTest, LocalBlockKeepsHostOrderWhenMarshaledWithTheOcp1Writer)
{
    OcaMessageParameters parameters(16);
    LocalWriter localWriter;
    // LocalWriter writes in host byte order, and the expected bytes take a little-endian host: 258
    // as 02 01, 1.0f as 00 00 80 3F, and the string length 1 as 01 00 before 61.
    ASSERT_TRUE(parameters.WriteParameters(std::make_tuple(OcaUint16(258), OcaFloat32(1.0f), OcaString("a")),
                                           localWriter));
    EXPECT_EQ(BlockBytes(parameters), "02 01 00 00 80 3F 01 00 61");
    // The Ocp1 writer does not recode the block: it prepends the count 03 and copies the nine
    // bytes unchanged.
    EXPECT_EQ(Marshaled(parameters, gs_writer), "03 02 01 00 00 80 3F 01 00 61");

    LocalReader localReader;
    std::tuple<OcaUint16, OcaFloat32, OcaString> values;
    // The matching LocalReader decodes the host-order bytes back to the written values.
    ASSERT_TRUE(parameters.ReadParameters(values, localReader, false, false));
    EXPECT_EQ(258, std::get<0>(values));
    EXPECT_EQ(1.0f, std::get<1>(values));
    EXPECT_EQ(OcaString("a"), std::get<2>(values));
}

// Which counts the two flags accept, and that a refused count logs and
// leaves the tuple untouched.
struct CountCase
{
    const char* block;  // count byte, then parameter bytes
    // Whether a block holding more values than the tuple may be read for its leading values.
    bool allowPartial;
    // Whether a block holding fewer values than the tuple may be read, leaving later elements as
    // they were.
    bool allowOptional;
    // Whether ReadParameters should succeed, with the first element decoded as 1.
    bool accepted;
};

// Lets gtest name a failing case by its block and flags.
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << "[" << c.block << "] partial=" << c.allowPartial << " optional=" << c.allowOptional;
}

class OcaMessageParametersCountTest : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(OcaMessageParametersCountTest, FlagsDecideWhichCountsAreAccepted)
{
    const CountCase& c(GetParam());
    OcaMessageParameters parameters(16);
    Receive(parameters, c.block);

    // Preset AA and BB reveal whether a refused read touched the tuple.
    std::tuple<OcaUint8, OcaUint8> values(0xAA, 0xBB);
    ScopedHostInterface host;
    const bool result(parameters.ReadParameters(values, gs_reader, c.allowPartial, c.allowOptional));
    const std::string text(Logged(host.Sink()));
    if (c.accepted)
    {
        EXPECT_TRUE(result);
        EXPECT_EQ("", text);
        EXPECT_EQ(1, std::get<0>(values));
    }
    else
    {
        EXPECT_FALSE(result);
        // The count is checked before any decoding: a warning names both counts and neither
        // element changes.
        EXPECT_EQ("20 Requested to read 2 parameters, but class holds " +
                      std::to_string(parameters.GetParameterCount()) + " parameters",
                  text);
        EXPECT_TRUE(host.Sink().Contains("Warning:"));
        EXPECT_EQ(0xAA, std::get<0>(values));
        EXPECT_EQ(0xBB, std::get<1>(values));
    }
}

// Count 2 matches the two elements; count 3 needs allowPartial, count 1 needs allowOptional, and
// both flags accept either. "00 01" shows a zero count passing with both flags while its byte is
// still decoded.
INSTANTIATE_TEST_SUITE_P(
    Counts, OcaMessageParametersCountTest,
    ::testing::Values(CountCase{"02 01 02", false, false, true},
                      CountCase{"03 01 02 03", false, false, false},
                      CountCase{"01 01", false, false, false},
                      CountCase{"03 01 02 03", true, false, true},
                      CountCase{"01 01", true, false, false},
                      CountCase{"01 01", false, true, true},
                      CountCase{"03 01 02 03", false, true, false},
                      CountCase{"03 01 02 03", true, true, true},
                      CountCase{"00 01", true, true, true}));

TEST(OcaMessageParametersTest, PartialReadTakesTheLeadingValues)
{
    OcaMessageParameters parameters(16);
    Receive(parameters, "03 01 02 03");
    std::tuple<OcaUint8, OcaUint8> values;
    // Count 3 against two elements: partial reading decodes 01 and 02 and ignores the trailing 03.
    ASSERT_TRUE(parameters.ReadParameters(values, gs_reader, true, false));
    EXPECT_EQ(1, std::get<0>(values));
    EXPECT_EQ(2, std::get<1>(values));
}

TEST(OcaMessageParametersTest, OptionalTrailingElementsKeepTheirValues)
{
    OcaMessageParameters parameters(16);
    Receive(parameters, "01 00 05");
    // Count 1 with bytes 00 05 fills only the first element; the bytes run out there, so 2 and 3
    // stay.
    std::tuple<OcaUint16, OcaUint16, OcaUint16> values(1, 2, 3);
    ASSERT_TRUE(parameters.ReadParameters(values, gs_reader, false, true));
    EXPECT_EQ(5, std::get<0>(values));
    EXPECT_EQ(2, std::get<1>(values));
    EXPECT_EQ(3, std::get<2>(values));
}

TEST(OcaMessageParametersTest, OptionalReadFollowsTheBytesNotTheCount)
{
    OcaMessageParameters parameters(16);
    Receive(parameters, "01 00 05 00 06 00 07");
    std::tuple<OcaUint16, OcaUint16, OcaUint16> values;
    // The count says 1 but six bytes follow; optional reading keeps decoding while bytes remain,
    // giving 5, 6 and 7.
    ASSERT_TRUE(parameters.ReadParameters(values, gs_reader, false, true));
    EXPECT_EQ(5, std::get<0>(values));
    EXPECT_EQ(6, std::get<1>(values));
    EXPECT_EQ(7, std::get<2>(values));
}

TEST(OcaMessageParametersTest, MissingOrSurplusBytesFailWithoutFlags)
{
    OcaMessageParameters parameters(16);
    std::tuple<OcaUint16, OcaUint16> values(0, 9);

    // Bytes for one value only: the first is decoded, then the read fails.
    Receive(parameters, "02 00 05");
    // Elements are stored as they are decoded, so the first stays written; a refused count, by
    // contrast, changes nothing.
    EXPECT_FALSE(parameters.ReadParameters(values, gs_reader, false, false));
    EXPECT_EQ(5, std::get<0>(values));
    EXPECT_EQ(9, std::get<1>(values));

    // One byte more than the two values: both decoded, still a failure.
    Receive(parameters, "02 00 06 00 07 FF");
    EXPECT_FALSE(parameters.ReadParameters(values, gs_reader, false, false));
    EXPECT_EQ(6, std::get<0>(values));
    EXPECT_EQ(7, std::get<1>(values));

    // A truncated element fails even with both flags.
    Receive(parameters, "02 00 08 00");
    EXPECT_FALSE(parameters.ReadParameters(values, gs_reader, true, true));
}

TEST(OcaMessageParametersTest, AFailedElementIsNeverTurnedIntoSuccess)
{
    // The out-of-range enumeration byte fails and stays consumed; the next
    // element then finds no bytes, which optional reading must not excuse.
    OcaMessageParameters parameters(16);
    Receive(parameters, "02 10");
    // The preset values show that neither read changes either element.
    std::tuple<OcaBaseDataType, OcaUint8> values(OCABASEDATATYPE_INT8, 4);
    EXPECT_FALSE(parameters.ReadParameters(values, gs_reader, false, true));
    // Partial reading cannot excuse the failed element either.
    EXPECT_FALSE(parameters.ReadParameters(values, gs_reader, true, true));
    EXPECT_EQ(OCABASEDATATYPE_INT8, std::get<0>(values));
    EXPECT_EQ(4, std::get<1>(values));
}

TEST(OcaMessageParametersTest, ReadingTwiceGivesTheSameValues)
{
    OcaMessageParameters parameters(16);
    ASSERT_TRUE(parameters.WriteParameters(std::make_tuple(OcaString("xyz"), OcaUint32(77)), gs_writer));
    // Reading leaves the block as it was, so the second pass decodes the same values.
    for (int pass = 0; pass < 2; ++pass)
    {
        std::tuple<OcaString, OcaUint32> values;
        ASSERT_TRUE(parameters.ReadParameters(values, gs_reader, false, false));
        EXPECT_EQ(OcaString("xyz"), std::get<0>(values));
        EXPECT_EQ(77u, std::get<1>(values));
    }
    std::tuple<OcaString> first;
    // A partial read of one of the two values leaves the count at 2.
    EXPECT_TRUE(parameters.ReadParameters(first, gs_reader, true, false));
    EXPECT_EQ(2, parameters.GetParameterCount());
}

TEST(OcaMessageParametersTest, NullTupleReadsOnlyTheEmptyBlock)
{
    struct Case
    {
        const char* block;
        bool expected;
    };
    // Only count 0 with no bytes is accepted; a surplus byte, a nonzero count, or both are refused
    // under every flag combination.
    const Case cases[] = {{"00", true}, {"00 01", false}, {"01", false}, {"01 05", false}};
    ScopedHostInterface host;
    for (const Case& c : cases)
    {
        OcaMessageParameters parameters(16);
        Receive(parameters, c.block);
        // Bit 0 of flags sets allowPartial and bit 1 allowOptional, covering all four
        // combinations.
        for (int flags = 0; flags < 4; ++flags)
        {
            NullTuple none;
            EXPECT_EQ(c.expected, parameters.ReadParameters(none, gs_reader, 0 != (flags & 1), 0 != (flags & 2)))
                << c.block << " flags " << flags;
        }
    }
    // Unlike a refused count for a non-empty tuple, a refused NullTuple read logs nothing.
    EXPECT_EQ("", Logged(host.Sink()));
}

TEST(OcaMessageParametersTest, UnmarshalTakesEveryByteHandedToIt)
{
    struct Case
    {
        const char* input;
        bool expected;
        OcaUint8 count;
        const char* block;
        OcaUint32 consumed;
    };
    // Empty input fails and consumes nothing; a bare count 07 is taken with no bytes; otherwise
    // every byte after the count becomes the block whatever the count says, as with count 1 over
    // four bytes. Five bytes exceed capacity 4: only the count byte is consumed, and the block
    // ends empty with count 0.
    const Case cases[] = {
        {"", false, 0, "", 0},
        {"07", true, 7, "", 1},
        {"02 01 02 01", true, 2, "01 02 01", 4},
        {"01 AA BB CC DD", true, 1, "AA BB CC DD", 5},
        {"01 AA BB CC DD EE", false, 0, "", 1},  // more than the capacity of 4
    };
    for (const Case& c : cases)
    {
        OcaMessageParameters parameters(4);
        // The earlier block of 09 shows what a failed Unmarshal leaves: count 0 and no bytes, not
        // the old block.
        ASSERT_TRUE(parameters.WriteParameters(std::make_tuple(OcaUint8(9)), gs_writer));
        const std::vector<OcaUint8> bytes(HexBytes(c.input));
        OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
        const OcaUint8* cursor(bytes.data());
        EXPECT_EQ(c.expected, parameters.Unmarshal(bytesLeft, &cursor, gs_reader)) << c.input;
        EXPECT_EQ(c.count, parameters.GetParameterCount()) << c.input;
        EXPECT_EQ(BlockBytes(parameters), c.block) << c.input;
        EXPECT_EQ(c.consumed, static_cast<OcaUint32>(cursor - bytes.data())) << c.input;
        // bytesLeft drops by exactly as many bytes as the cursor moved.
        EXPECT_EQ(bytes.size() - c.consumed, bytesLeft) << c.input;
    }
}

TEST(OcaMessageParametersTest, AssignmentCopiesCountSizeAndBytes)
{
    // Equal capacities, since the death test below shows assignment between different capacities
    // asserts.
    OcaMessageParameters source(32768);
    OcaMessageParameters target(32768);
    ASSERT_TRUE(source.WriteParameters(std::make_tuple(OcaUint16(1), OcaUint8(2)), gs_writer));
    target = source;
    EXPECT_EQ(2, target.GetParameterCount());
    EXPECT_EQ(BlockBytes(target), "00 01 02");
    EXPECT_TRUE(target == source);

    const OcaMessageParameters& self(target);
    // Self-assignment keeps the bytes.
    target = self;
    EXPECT_EQ(BlockBytes(target), "00 01 02");

    ASSERT_TRUE(source.WriteParameters(NullTuple(), gs_writer));
    // Once the source is reset the two no longer compare equal, so equality follows the contents.
    EXPECT_TRUE(target != source);
}

TEST(OcaMessageParametersTest, OfferedReceivedBytesAreTakenWhereTheyLie)
{
    // A receive buffer of the block's capacity: count 2 at offset 3, then
    // the parameters 00 01 02, then bytes of whatever comes next.
    OcaMessageParameters::ReceivedBytes received(32);
    const std::vector<OcaUint8> bytes(HexBytes("AA BB CC 02 00 01 02 DD EE"));
    std::copy(bytes.begin(), bytes.end(), received.Data());
    OcaUint8* const receivedStorage(received.Data());

    OcaMessageParameters parameters(32);
    const OcaUint8* const ownStorage(parameters.GetParameters());
    // The offer stays in place until withdrawn with nullptr; Unmarshal in between may take its
    // storage.
    parameters.OfferReceivedBytes(&received);
    // Four bytes: the count and three parameter bytes, so DD EE lie outside the read.
    OcaUint32 bytesLeft(4);
    const OcaUint8* cursor(receivedStorage + 3);
    ASSERT_TRUE(parameters.Unmarshal(bytesLeft, &cursor, gs_reader));
    parameters.OfferReceivedBytes(nullptr);
    EXPECT_EQ(0u, bytesLeft);
    EXPECT_EQ(receivedStorage + 7, cursor);
    // Traded, not copied: the block reads the received storage, whose
    // following bytes are still there, and the receiver has the block's.
    EXPECT_EQ(receivedStorage + 4, parameters.GetParameters());
    EXPECT_EQ(ownStorage, received.Data());
    EXPECT_EQ(ToHex(receivedStorage + 7, 2), "DD EE");
    EXPECT_EQ(2, parameters.GetParameterCount());
    EXPECT_EQ(BlockBytes(parameters), "00 01 02");
    EXPECT_EQ(Marshaled(parameters, gs_writer), "02 00 01 02");
    std::tuple<OcaUint16, OcaUint8> values;
    ASSERT_TRUE(parameters.ReadParameters(values, gs_reader, false, false));
    EXPECT_EQ(std::make_tuple(OcaUint16(1), OcaUint8(2)), values);
    // A copy of a block that reads received storage compares equal to it.
    OcaMessageParameters copy(parameters);
    EXPECT_TRUE(copy == parameters);

    // Written again, the block starts at the front of its storage and has
    // all of its capacity.
    const std::vector<OcaUint8> thirty(30, 0x5A);
    // The blob encodes as a two-byte length plus its 30 bytes, 32 in all.
    ASSERT_TRUE(parameters.WriteParameters(std::make_tuple(OcaBlob(30, thirty.data())), gs_writer));
    EXPECT_EQ(receivedStorage, parameters.GetParameters());
    EXPECT_EQ(32u, parameters.GetParameterSize());
}

TEST(OcaMessageParametersTest, BytesTheOfferDoesNotHoldAreCopied)
{
    const std::vector<OcaUint8> elsewhere(HexBytes("01 AB"));
    struct Case
    {
        const char* name;
        OcaUint32 offerSize;
        bool fromOffer;
    };
    // Each case breaks one condition of the trade: the offer's capacity differs from the block's,
    // or the bytes do not lie in the offer's storage.
    const Case cases[] = {
        {"other capacity", 16, true},
        {"bytes elsewhere", 32, false},
    };
    for (const Case& c : cases)
    {
        OcaMessageParameters::ReceivedBytes received(c.offerSize);
        std::copy(elsewhere.begin(), elsewhere.end(), received.Data());
        OcaUint8* const receivedStorage(received.Data());
        OcaMessageParameters parameters(32);
        parameters.OfferReceivedBytes(&received);
        OcaUint32 bytesLeft(2);
        const OcaUint8* cursor(c.fromOffer ? receivedStorage : elsewhere.data());
        ASSERT_TRUE(parameters.Unmarshal(bytesLeft, &cursor, gs_reader)) << c.name;
        // The offer keeps its own storage, so nothing was traded.
        EXPECT_EQ(receivedStorage, received.Data()) << c.name;
        // cursor - 1 is where AB lay in the input; the block holds its copy elsewhere.
        EXPECT_NE(cursor - 1, parameters.GetParameters()) << c.name;
        EXPECT_EQ(BlockBytes(parameters), "AB") << c.name;
    }
}

TEST(OcaMessageParametersTest, SwapTradesBlocksAsAnAssignmentWouldGiveThem)
{
    // Both blocks have capacity 64, since Swap asserts when capacities differ.
    OcaMessageParameters response(64);
    Receive(response, "01 00 07");
    OcaMessageParameters output(64);
    ASSERT_TRUE(output.WriteParameters(std::make_tuple(OcaUint32(9)), gs_writer));
    const OcaUint8* const responseStorage(response.GetParameters());
    // output takes response's storage, count and bytes, and response gets output's block 00 00 00
    // 09.
    output.Swap(response);
    EXPECT_EQ(responseStorage, output.GetParameters());
    EXPECT_EQ(1, output.GetParameterCount());
    EXPECT_EQ(BlockBytes(output), "00 07");
    EXPECT_EQ(BlockBytes(response), "00 00 00 09");
}

// A source encodes into the PDU exactly what a block written from the same
// tuple marshals; one made from a block marshals as the block.
TEST(OcaParameterSourceTest, MarshalsAsTheBlockOfTheSameParameters)
{
    const OcaString name("ab");
    const OcaUint8 data[] = {0xC0, 0xFF};
    const OcaBlob blob(2, data);
    const std::tuple<const OcaString&, OcaInt8, const OcaBlob&> classes(name, OcaInt8(-1), blob);
    const std::tuple<OcaUint16, OcaBoolean> numbers(OcaUint16(258), OcaBoolean(true));
    const NullTuple none;
    OcaMessageParameters block(32);
    ASSERT_TRUE(block.WriteParameters(classes, gs_writer));
    struct Case
    {
        const char* name;
        OcaParameterSource source;
        const char* expected;
    };
    const Case cases[] = {
        {"classes", OcaParameterSource(classes, gs_writer), "03 00 02 61 62 FF 00 02 C0 FF"},
        {"numbers", OcaParameterSource(numbers, gs_writer), "02 01 02 01"},
        {"none", OcaParameterSource(none, gs_writer), "00"},
        {"block", OcaParameterSource(block), "03 00 02 61 62 FF 00 02 C0 FF"},
    };
    for (const Case& c : cases)
    {
        // GetSize includes the count byte: 4 for the numbers tuple, count 02 plus 01 02 01.
        std::vector<OcaUint8> buffer(static_cast<std::size_t>(c.source.GetSize(gs_writer)));
        OcaUint8* cursor(buffer.data());
        c.source.Marshal(&cursor, gs_writer);
        EXPECT_EQ(buffer.data() + buffer.size(), cursor) << c.name;
        EXPECT_EQ(ToHex(buffer), c.expected) << c.name;

        OcaMessageParameters written(32);
        // WriteParameters also takes a source, and the block then marshals exactly as the source
        // did.
        ASSERT_TRUE(written.WriteParameters(c.source, gs_writer)) << c.name;
        EXPECT_EQ(Marshaled(written, gs_writer), c.expected) << c.name;
    }

    // As a block for a receiver that takes only blocks: the block it was
    // made from, or the spare block written now; none without either.
    OcaMessageParameters spare(32);
    // A source made from a block hands back that very block.
    EXPECT_EQ(&block, OcaParameterSource(block).GetBlock());
    EXPECT_EQ(nullptr, OcaParameterSource(numbers, gs_writer).GetBlock());
    // By the time GetBlock returns the spare, it holds the numbers tuple.
    const OcaParameterSource withSpare(numbers, gs_writer, &spare);
    ASSERT_EQ(&spare, withSpare.GetBlock());
    EXPECT_EQ(Marshaled(spare, gs_writer), "02 01 02 01");

    // Too large for a block: refused with the block's own error line.
    ScopedHostInterface host;
    OcaMessageParameters small(8);
    // The classes tuple needs 9 bytes against capacity 8; the two calls together leave the two
    // identical lines checked below.
    EXPECT_FALSE(small.CanHold(OcaParameterSource(classes, gs_writer).GetParameterSize()));
    EXPECT_FALSE(small.WriteParameters(OcaParameterSource(classes, gs_writer), gs_writer));
    EXPECT_EQ("10 Marshaled parameters (size 9) do not fit in internal buffer (size 8)\n"
              "10 Marshaled parameters (size 9) do not fit in internal buffer (size 8)",
              Logged(host.Sink()));
}

TEST(OcaMessageParametersDeathTest, ProgrammingErrorsAreAsserted)
{
    OcaMessageParameters small(4096);
    OcaMessageParameters large(32768);
    // Blocks of 4096 and 32768 bytes can be neither assigned nor swapped; each asserts on the
    // capacity check named in the pattern.
    EXPECT_DEATH(small = large, "source.m_bufferSize == m_bufferSize");
    EXPECT_DEATH(small.Swap(large), "other.m_capacity.m_bufferSize == m_capacity.m_bufferSize");

    OcaUint8* nullCursor(nullptr);
    // Marshal asserts on a null pointer to the cursor and on a null cursor; Unmarshal on a null
    // source pointer.
    EXPECT_DEATH(small.Marshal(nullptr, gs_writer), "(NULL|nullptr) != destination");
    EXPECT_DEATH(small.Marshal(&nullCursor, gs_writer), "(NULL|nullptr) != \\*destination");
    OcaUint32 bytesLeft(1);
    EXPECT_DEATH(small.Unmarshal(bytesLeft, nullptr, gs_reader), "(NULL|nullptr) != source");
}

TEST(OcaMessageParametersPoolTest, FixedPoolLendsBuffersOfItsSize)
{
    ScopedHostInterface host;
    // A pool of two 4096-byte blocks lends at most two at once; a third request gets nullptr.
    OcaMessageParameters::Pool pool(2, 4096);
    pool.Initialize();
    OcaMessageParameters* first(pool.RetrieveObject());
    OcaMessageParameters* second(pool.RetrieveObject());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(nullptr, pool.RetrieveObject());
    EXPECT_EQ(4096u, first->GetBufferSize());
    EXPECT_EQ(0, first->GetParameterCount());

    // Blocks of two buffers from one pool can be assigned to each other.
    ASSERT_TRUE(first->WriteParameters(std::make_tuple(OcaUint32(5)), gs_writer));
    *second = *first;
    // Both blocks come from one pool and share its capacity, so the assignment passes the capacity
    // assertion.
    EXPECT_EQ(BlockBytes(*second), "00 00 00 05");

    pool.ReturnObject(second);
    // Only second has been returned, so it is the one free block and the next take gets it back.
    EXPECT_EQ(second, pool.RetrieveObject());
    pool.ReturnObject(second);
    // Both blocks go back before Shutdown.
    pool.ReturnObject(first);
    pool.Shutdown();
}

TEST(OcaMessageParametersPoolTest, OnDemandPoolMakesABufferPerTake)
{
    ScopedHostInterface host;
    // A count of 0 makes blocks on demand: each take creates one, which is counted until it is
    // returned.
    OcaMessageParameters::Pool pool(0, 32768);
    pool.Initialize();
    OcaMessageParameters* buffer(pool.RetrieveObject());
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(32768u, buffer->GetBufferSize());
    EXPECT_EQ(1u, pool.GetCurrentDynamicObjectCount());
    pool.ReturnObject(buffer);
    EXPECT_EQ(0u, pool.GetCurrentDynamicObjectCount());
    pool.Shutdown();
}

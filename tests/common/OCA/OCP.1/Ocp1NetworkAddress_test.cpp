/*
 * Tests Ocp1NetworkAddress and Ocp1NetworkNodeID, which store their OCP.1 fields inside a generic
 * OCA blob. The address holds a counted host text followed by a big-endian 16-bit port; the node
 * ID holds exactly one counted text. The tests cover encoding to fixed hex, decoding that leaves
 * trailing input, failure on every truncated input without reading past it, rejection of content
 * that does not parse, and rebuilding from a base-class blob through GetValuesFromBase and
 * CreateFromBase. They also cover the warning logged when a base blob is foreign.
 */
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCP.1/Ocp1NetworkNodeID.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1DecodeTestHelpers.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

namespace
{

const Ocp1Reader gs_reader;

// Host "10.0.0.1" (8 characters), port 5000.
const char* const gs_addressBlob = "00 0C 00 08 31 30 2E 30 2E 30 2E 31 13 88";

// Puts the given bytes straight into the generic type's blob, without Ocp1 encoding, so tests can
// supply malformed content.
OcaNetworkAddress BaseAddress(const std::string& hexBlobContent)
{
    const std::vector<std::uint8_t> content(HexBytes(hexBlobContent));
    return OcaNetworkAddress(OcaBlob(static_cast<OcaUint16>(content.size()), content.data()));
}

OcaNetworkNodeID BaseNodeID(const std::string& hexBlobContent)
{
    const std::vector<std::uint8_t> content(HexBytes(hexBlobContent));
    return OcaNetworkNodeID(OcaBlob(static_cast<OcaUint16>(content.size()), content.data()));
}

} // namespace

TEST(Ocp1NetworkAddress, EncodesHostTextThenBigEndianPortInsideTheBlob)
{
    const Ocp1NetworkAddress address(OcaString("10.0.0.1"), 5000);

    // EncodeToHex marshals the whole object, so the expected hex starts with the blob's own size
    // ahead of the text and port.
    EXPECT_EQ(EncodeToHex(address), gs_addressBlob);
    EXPECT_EQ(address.GetDestHostOrIPAddress(), OcaString("10.0.0.1"));
    EXPECT_EQ(address.GetPort(), 5000);
    EXPECT_EQ(address.ToString().GetString(), "host: 10.0.0.1,port: 5000");
}

TEST(Ocp1NetworkAddress, DecodesGoldenBytesAndLeavesTrailingBytes)
{
    std::vector<std::uint8_t> bytes(HexBytes(gs_addressBlob));
    bytes.push_back(0xAA);
    Ocp1NetworkAddress address(OcaString(""), 0);

    // One byte appended after the blob must be left unread.
    const DecodeOutcome outcome(DecodeExact(address, bytes, gs_reader));

    EXPECT_TRUE(outcome.result);
    // The 14 bytes are the whole blob with its size, which leaves only the appended byte.
    EXPECT_EQ(outcome.consumed, 14u);
    EXPECT_EQ(outcome.bytesLeft, 1u);
    EXPECT_EQ(address.GetDestHostOrIPAddress(), OcaString("10.0.0.1"));
    EXPECT_EQ(address.GetPort(), 5000);
}

TEST(Ocp1NetworkAddress, EveryTruncationFailsWithinTheInput)
{
    const std::vector<std::uint8_t> bytes(HexBytes(gs_addressBlob));
    // Every prefix shorter than the full input, including zero bytes.
    for (std::size_t count = 0; count < bytes.size(); ++count)
    {
        Ocp1NetworkAddress address(OcaString("x"), 1);
        const DecodeOutcome outcome(DecodeExact(address, bytes, count, gs_reader));
        EXPECT_FALSE(outcome.result) << count;
        // consumed plus bytesLeft equal to count shows the decoder's accounting stayed within the
        // given bytes; DecodeExact's heap copy lets AddressSanitizer catch any read beyond them.
        EXPECT_EQ(outcome.consumed + outcome.bytesLeft, count) << count;
    }
}

TEST(Ocp1NetworkAddress, ContentThatDoesNotFitItsBlobFails)
{
    struct Case
    {
        const char* name;
        const char* blobContent;
    };
    // Each content goes straight into the generic blob, so only the parsing inside the blob is
    // exercised.
    const Case cases[] = {
        {"empty blob", ""},
        {"port missing", "00 08 31 30 2E 30 2E 30 2E 31"},
        {"half a port", "00 08 31 30 2E 30 2E 30 2E 31 13"},
        {"text count beyond the blob", "00 0B 31 30 2E 30 2E 30 2E 31 13 88"},
        {"text count of 65535", "FF FF 31 30 2E 30 2E 30 2E 31 13 88"},
        {"invalid UTF-8", "00 01 FF 13 88"},
    };
    for (const Case& c : cases)
    {
        const OcaNetworkAddress base(BaseAddress(c.blobContent));
        OcaString host;
        OcaUint16 port(0);
        // Both paths must reject the same content: GetValuesFromBase returns false and
        // CreateFromBase returns null.
        EXPECT_FALSE(Ocp1NetworkAddress::GetValuesFromBase(base, host, port)) << c.name;
        std::unique_ptr<Ocp1NetworkAddress> created(Ocp1NetworkAddress::CreateFromBase(base));
        EXPECT_EQ(created, nullptr) << c.name;
    }
}

TEST(Ocp1NetworkAddress, BytesAfterThePortAreIgnoredAndDroppedOnRebuild)
{
    // Two extra bytes follow the port inside the blob.
    const OcaNetworkAddress base(BaseAddress("00 08 31 30 2E 30 2E 30 2E 31 13 88 AA BB"));
    std::vector<std::uint8_t> marshalled(HexBytes("00 0E"));
    // The 14 content bytes are copied after a blob size prefix for them, forming a marshalled
    // address whose blob carries the extras.
    const std::vector<std::uint8_t> content(base.GetValue().GetData(),
                                            base.GetValue().GetData() + 14);
    marshalled.insert(marshalled.end(), content.begin(), content.end());

    Ocp1NetworkAddress decoded(OcaString(""), 0);
    // Decoding accepts the extra bytes and still reads port 5000.
    EXPECT_TRUE(DecodeExact(decoded, marshalled, gs_reader).result);
    EXPECT_EQ(decoded.GetPort(), 5000);

    std::unique_ptr<Ocp1NetworkAddress> created(Ocp1NetworkAddress::CreateFromBase(base));
    ASSERT_NE(created, nullptr);
    // Rebuilding from host and port encodes only those two fields, so the extras are gone and the
    // result equals the fixed blob.
    EXPECT_EQ(EncodeToHex(*created), gs_addressBlob);
}

TEST(Ocp1NetworkAddress, ForeignBlobKeepsItsBytesButDecodeReportsFailure)
{
    Ocp1NetworkAddress address(OcaString("a"), 1);
    const std::vector<std::uint8_t> bytes(HexBytes("00 03 00 05 41"));

    // The input is a valid blob, but its content is not host plus port, so decode fails.
    EXPECT_FALSE(DecodeExact(address, bytes, gs_reader).result);
    // The raw bytes are still kept as the blob, while host and port reset to empty and zero, which
    // is also what ToString shows.
    EXPECT_EQ(address.GetValue().GetDataSize(), 3);
    EXPECT_EQ(address.GetDestHostOrIPAddress(), OcaString(""));
    EXPECT_EQ(address.GetPort(), 0);
    EXPECT_EQ(address.ToString().GetString(), "host: ,port: 0");
}

TEST(Ocp1NetworkAddress, CreateFromBaseWarnsWhenTheBlobIsForeign)
{
    // Captures the log lines written through the host interface for this scope.
    ScopedHostInterface host;
    std::unique_ptr<Ocp1NetworkAddress> address(
        Ocp1NetworkAddress::CreateFromBase(BaseAddress("01 02 03")));
    std::unique_ptr<Ocp1NetworkNodeID> nodeID(
        Ocp1NetworkNodeID::CreateFromBase(BaseNodeID("00 01 41 42")));

    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(nodeID, nullptr);
    // One warning each for the foreign address and the foreign node ID.
    ASSERT_EQ(host.Sink().Count(), 2u);
    EXPECT_EQ(host.Sink().Lines()[0].level, OCA_LOG_LVL_WARNING);
    // The first line's text carries a "Warning:" prefix.
    EXPECT_NE(host.Sink().Lines()[0].text.find("Warning:"), std::string::npos);
    EXPECT_TRUE(host.Sink().HasMessage("Network address not an Ocp1NetworkAddress"));
    EXPECT_TRUE(host.Sink().HasMessage("Network node ID not an Ocp1NetworkNodeID"));
}

TEST(Ocp1NetworkNodeID, EncodesExactlyOneText)
{
    const Ocp1NetworkNodeID nodeID(OcaString("dev-1"));

    // The outer blob size comes first, then the text's own count and characters, with nothing
    // after them.
    EXPECT_EQ(EncodeToHex(nodeID), "00 07 00 05 64 65 76 2D 31");
    EXPECT_EQ(nodeID.GetNodeID(), OcaString("dev-1"));
    EXPECT_EQ(nodeID.ToString().GetString(), "nodeID: dev-1");

    Ocp1NetworkNodeID decoded(OcaString(""));
    const DecodeOutcome outcome(DecodeExact(decoded, HexBytes("00 07 00 05 64 65 76 2D 31 EE"),
                                            gs_reader));
    EXPECT_TRUE(outcome.result);
    // The trailing byte after the blob stays unread.
    EXPECT_EQ(outcome.bytesLeft, 1u);
    EXPECT_EQ(decoded.GetNodeID(), OcaString("dev-1"));
}

TEST(Ocp1NetworkNodeID, OneExtraByteInTheBlobIsNotANodeID)
{
    // A byte after the text means the blob is longer than the text, and a node ID must fill its
    // blob exactly.
    const OcaNetworkNodeID base(BaseNodeID("00 05 64 65 76 2D 31 00"));
    OcaString text;

    EXPECT_FALSE(Ocp1NetworkNodeID::GetValuesFromBase(base, text));
    std::unique_ptr<Ocp1NetworkNodeID> created(Ocp1NetworkNodeID::CreateFromBase(base));
    EXPECT_EQ(created, nullptr);

    Ocp1NetworkNodeID decoded(OcaString("old"));
    EXPECT_FALSE(
        DecodeExact(decoded, HexBytes("00 08 00 05 64 65 76 2D 31 00"), gs_reader).result);
    // A failed decode clears the earlier node ID rather than keeping it.
    EXPECT_EQ(decoded.GetNodeID(), OcaString(""));
}

TEST(Ocp1NetworkNodeID, EveryTruncationAndCorruptCountFails)
{
    const std::vector<std::uint8_t> bytes(HexBytes("00 07 00 05 64 65 76 2D 31"));
    for (std::size_t count = 0; count < bytes.size(); ++count)
    {
        Ocp1NetworkNodeID nodeID(OcaString("x"));
        const DecodeOutcome outcome(DecodeExact(nodeID, bytes, count, gs_reader));
        EXPECT_FALSE(outcome.result) << count;
        EXPECT_EQ(outcome.consumed + outcome.bytesLeft, count) << count;
    }
    // Counts that disagree with the bytes in either direction, an oversized count, a lone byte and
    // an empty blob are each rejected.
    for (const char* content : {"00 06 64 65 76 2D 31", "FF FF 64 65 76 2D 31", "00 04 64 65 76 2D 31", "00", ""})
    {
        OcaString text;
        EXPECT_FALSE(Ocp1NetworkNodeID::GetValuesFromBase(BaseNodeID(content), text)) << content;
    }
}

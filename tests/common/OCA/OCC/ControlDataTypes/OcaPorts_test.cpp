/*
 * Tests the port-related data types: port IDs, ports, proto ports, signal paths, block members and
 * global block type identifiers. Each is encoded and compared with fixed hex, printed, and decoded
 * back, while truncated input or an invalid mode must make decoding return false and leave
 * defaults. The equality tests show that the name takes no part in port and signal path equality
 * but does count for proto ports. Death tests confirm that the port ID constructor asserts its
 * mode lies above 0 and below OCAPORTMODE_MAXIMUM.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaBlockMember.h"
#include "common/OCA/OCC/ControlDataTypes/OcaGlobalBlockTypeIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaOrganizationID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoPort.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoSignalPath.h"
#include "common/OCA/OCC/ControlDataTypes/OcaSignalPath.h"
#include "support/ValueCodec.h"

namespace
{
// Thirteen bytes: four-byte owner 4096, one mode byte, two-byte index 1, two-byte name length 4,
// then the four name bytes.
const char* const gs_out1Hex = "00 00 10 00 02 00 01 00 04 4F 75 74 31";

// The port that gs_out1Hex encodes.
OcaPort Out1()
{
    return OcaPort(4096, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString("Out1"));
}

TEST(OcaPortIDTest, DecodesOnlyValidModes)
{
    // Each case is a three-byte port ID (one mode byte, then a two-byte index) and whether it
    // should decode. Only modes 1 and 2 succeed, and the last case lacks one index byte.
    struct Case
    {
        const char* hex;
        bool result;
    } const cases[] = {
        {"02 00 05", true},
        {"01 00 05", true},
        {"00 00 05", false},
        {"03 00 05", false},
        {"02 00", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hex);
        // Starting at input 9 makes a failed decode's reset to mode 0 and index 0 visible.
        OcaPortID id(OCAPORTMODE_INPUT, 9);
        EXPECT_EQ(DecodeFromHex(id, c.hex).result, c.result);
        if (c.result)
        {
            EXPECT_EQ(id.GetIndex(), 5u);
        }
        else
        {
            // A failed decode leaves mode 0, which is outside the valid range, so the mode is
            // compared as a raw int.
            EXPECT_EQ(static_cast<int>(id.GetMode()), 0);
            EXPECT_EQ(id.GetIndex(), 0u);
        }
    }
    OcaPortID id;
    ASSERT_TRUE(DecodeFromHex(id, "02 00 05").result);
    EXPECT_EQ(id, OcaPortID(OCAPORTMODE_OUTPUT, 5));
    EXPECT_EQ(id.ToString().GetString(), "mode: Output,index: 5");
    // A default ID carries mode 0, which a receiver rejects.
    EXPECT_EQ(EncodeToHex(OcaPortID()), "00 00 00");
}

TEST(OcaPortTest, EncodesInThirteenBytesAndPrints)
{
    EXPECT_EQ(EncodeToHex(Out1()), gs_out1Hex);
    // GetSize reports the same 13 bytes that the encoding holds.
    EXPECT_EQ(Out1().GetSize(Ocp1Writer()), 13u);
    EXPECT_EQ(Out1().ToString().GetString(), "owner: 4096,id: {mode: Output,index: 1},name: Out1");

    OcaPort decoded;
    // The extra FF byte checks that decoding stops after exactly 13 bytes and leaves any trailing
    // input unread.
    const DecodeOutcome outcome(DecodeFromHex(decoded, std::string(gs_out1Hex) + " FF"));
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.consumed, 13u);
    EXPECT_EQ(decoded, Out1());
    EXPECT_EQ(decoded.GetName(), OcaString("Out1"));
}

TEST(OcaPortTest, TruncatedAtEveryLengthFailsAndResets)
{
    const std::vector<OcaUint8> good(HexBytes(gs_out1Hex));
    for (std::size_t length(0); length < good.size(); ++length)
    {
        SCOPED_TRACE(length);
        OcaPort port(Out1());
        EXPECT_FALSE(DecodeFromHex(port, ToHex(good.data(), length)).result);
        EXPECT_EQ(port.GetOwner(), 0u);
        EXPECT_EQ(port.GetID(), OcaPortID());
        EXPECT_EQ(port.GetName(), OcaString());
    }
}

TEST(OcaPortTest, NameTakesNoPartInEquality)
{
    OcaPort renamed(Out1());
    renamed.SetName(OcaString("Main"));
    EXPECT_EQ(renamed, Out1());
    // Unlike the name, a different owner or a different mode breaks equality.
    EXPECT_NE(OcaPort(4097, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString("Out1")), Out1());
    EXPECT_NE(OcaPort(4096, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("Out1")), Out1());

    // Equality is virtual: it holds through a base reference too.
    const OcaPort& base(renamed);
    EXPECT_TRUE(base == Out1());

    const OcaProtoPort proto(7, OcaProtoPortID(OCAPORTMODE_INPUT, 2), OcaString("In2"));
    EXPECT_NE(proto, OcaProtoPort(7, OcaProtoPortID(OCAPORTMODE_INPUT, 2), OcaString("Other")));
    EXPECT_EQ(proto, OcaProtoPort(7, OcaProtoPortID(OCAPORTMODE_INPUT, 2), OcaString("In2")));
    EXPECT_EQ(proto.ToString().GetString(), "owner: 7,protoID: {mode: Input,index: 2},name: In2");
    // A proto port has the port layout: owner 7, mode byte 1 for input, index 2, then a three-byte
    // name, 12 bytes in all.
    EXPECT_EQ(EncodeToHex(proto), "00 00 00 07 01 00 02 00 03 49 6E 32");
}

TEST(OcaSignalPathTest, EncodesBothPortsAndIgnoresNames)
{
    const OcaPort in1(4097, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("In1"));
    const OcaSignalPath path(Out1(), in1);
    // A signal path is the source port's bytes followed directly by the sink port's, with no count
    // or separator.
    EXPECT_EQ(EncodeToHex(path), std::string(gs_out1Hex) + " 00 00 10 01 01 00 01 00 03 49 6E 31");
    EXPECT_EQ(path.ToString().GetString(),
              "sourcePort: {owner: 4096,id: {mode: Output,index: 1},name: Out1},"
              "sinkPort: {owner: 4097,id: {mode: Input,index: 1},name: In1}");

    OcaPort renamed(in1);
    renamed.SetName(OcaString("x"));
    EXPECT_EQ(OcaSignalPath(Out1(), renamed), path);
    // Swapping source and sink breaks equality, so the order of the two ports matters.
    EXPECT_NE(OcaSignalPath(in1, Out1()), path);

    OcaSignalPath decoded;
    EXPECT_TRUE(DecodeFromHex(decoded, EncodeToHex(path)).result);
    EXPECT_EQ(decoded, path);
    // A bad sink mode fails the whole path and leaves two default ports.
    EXPECT_FALSE(DecodeFromHex(decoded, std::string(gs_out1Hex) + " 00 00 10 01 03 00 01 00 00").result);
    // The source port's bytes were valid, yet its owner and name are cleared too, so a failure
    // resets the whole path and not just the failing port.
    EXPECT_EQ(decoded.GetSourcePort().GetOwner(), 0u);
    EXPECT_EQ(decoded.GetSourcePort().GetName(), OcaString());

    const OcaProtoPort a(1, OcaProtoPortID(OCAPORTMODE_OUTPUT, 1), OcaString("a"));
    const OcaProtoPort b(2, OcaProtoPortID(OCAPORTMODE_INPUT, 1), OcaString("b"));
    // Proto signal paths are only round-tripped here; no fixed bytes are checked.
    const OcaProtoSignalPath protoPath(a, b);
    EXPECT_EQ(protoPath.ToString().GetString(),
              "sourceProtoPort: {owner: 1,protoID: {mode: Output,index: 1},name: a},"
              "sinkProtoPort: {owner: 2,protoID: {mode: Input,index: 1},name: b}");
    OcaProtoSignalPath protoDecoded;
    EXPECT_TRUE(DecodeFromHex(protoDecoded, EncodeToHex(protoPath)).result);
    EXPECT_EQ(protoDecoded, protoPath);
}

TEST(OcaBlockMemberTest, EncodesIdentificationThenContainer)
{
    const OcaUint16 fields[] = {1, 1, 1, 5};
    const OcaBlockMember member(OcaObjectIdentification(4096, OcaClassIdentification(OcaClassID(4, fields), 1)),
                                100);
    // Twenty bytes: the object identification (four-byte oNo, field count 4, four two-byte fields,
    // two-byte version 1), then the four-byte container number 100.
    const char* const hex = "00 00 10 00 00 04 00 01 00 01 00 01 00 05 00 01 00 00 00 64";
    EXPECT_EQ(EncodeToHex(member), hex);
    EXPECT_EQ(member.ToString().GetString(),
              "memberObjectIdentification: {oNo: 4096,classIdentification: {classID: {1.1.1.5},version: 1}},"
              "containerONo: 100");
    OcaBlockMember decoded;
    EXPECT_TRUE(DecodeFromHex(decoded, hex).result);
    EXPECT_EQ(decoded, member);
    // The last container byte is dropped, and because decoded held the member beforehand, the
    // comparison with a default proves the reset.
    EXPECT_FALSE(DecodeFromHex(decoded, "00 00 10 00 00 04 00 01 00 01 00 01 00 05 00 01 00 00 00").result);
    EXPECT_EQ(decoded, OcaBlockMember());
}

TEST(OcaGlobalBlockTypeIdentifierTest, TakesSevenBytes)
{
    // Seven bytes in all: three organization bytes, then the four-byte id in big-endian order.
    const OcaUint8 oui[] = {0xFA, 0x2E, 0xE9};
    const OcaGlobalBlockTypeIdentifier id(OcaOrganizationID(oui), 0x01020304);
    EXPECT_EQ(EncodeToHex(id), "FA 2E E9 01 02 03 04");
    EXPECT_EQ(EncodeToHex(OcaGlobalBlockTypeIdentifier()), "00 00 00 00 00 00 00");
    // The authority prints as lower-case hex pairs joined by colons, and the id as decimal:
    // 0x01020304 is 16777216 + 2*65536 + 3*256 + 4 = 16909060.
    EXPECT_EQ(id.ToString().GetString(), "authority: {fa:2e:e9},id: 16909060");
    EXPECT_EQ(OcaOrganizationID().ToString().GetString(), "00:00:00");

    OcaGlobalBlockTypeIdentifier decoded;
    DecodeOutcome outcome(DecodeFromHex(decoded, "FA 2E E9 01 02 03 04 05"));
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.consumed, 7u);
    EXPECT_EQ(decoded, id);

    // Only six bytes arrive, and consumed is 3: the organization ID was read, but the four-byte id
    // took nothing when it ran short, and the object still resets.
    outcome = DecodeFromHex(decoded, "FA 2E E9 01 02 03");
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.consumed, 3u);
    EXPECT_EQ(decoded, OcaGlobalBlockTypeIdentifier());
}

TEST(OcaPortIDDeathTest, ModeMustBeInputOrOutput)
{
    // EXPECT_DEATH matches the assertion text as a regular expression against the dying process's
    // output.
    EXPECT_DEATH(OcaPortID(static_cast<OcaPortMode>(0), 1), "m_mode > 0");
    EXPECT_DEATH(OcaPortID(OCAPORTMODE_MAXIMUM, 1), "m_mode < OCAPORTMODE_MAXIMUM");
}
}

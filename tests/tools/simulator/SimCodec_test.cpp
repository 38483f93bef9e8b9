/*
 * Checks SimCodec against fixed wire bytes: the encoders for notifications, keep-alives,
 * responses, commands and subscription requests, the decoders for whole PDUs and for
 * AddSubscription parameters, and the per-type parameter check. Expected bytes are written as hex
 * text and compared through ToHex, so a failure shows the two byte strings side by side. The tests
 * share no state; each one builds its own codec and buffers.
 */
#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"
#include "common/OCA/OCC/ControlDataTypes/OcaWorkerDataTypes.h"
#include "simulator/SimCodec.h"
#include "support/HexBytes.h"

namespace
{
// The expected notification, 41 bytes in all. The header's size field holds 0x28 = 40, one less
// than the total, because the size excludes the leading byte.
const char* const gs_clipNotification =
    "3B 00 01 00 00 00 28 02 00 01 00 00 00 1F 00 00 26 FB 00 03 00 01 02 00 02 00 02 21 00 04 00 00 01 00 01 "
    "00 05 00 01 01 01";

SimBytes ClipSubscriptionBytes(OcaUint16 port)
{
    SimBytes bytes(HexBytes("21 00 04 00 00 01 00 01 00 00 26 FB 00 03 00 01 00 02 00 02 02 00 0D 00 09 "
                            "31 32 37 2E 30 2E 30 2E 31"));
    bytes.push_back(static_cast<std::uint8_t>(port >> 8));
    bytes.push_back(static_cast<std::uint8_t>(port));
    return bytes;
}
} // namespace

TEST(SimCodec, ClipNotificationForSessionTwoHasTheGoldenBytes)
{
    SimCodec codec;
    // The same emitter number, event and method numbers, and context bytes appear in the
    // subscription that ClipSubscriptionBytes builds, so this PDU is the notification that
    // subscription asks for.
    const SimBytes pdu(codec.EncodeNotification(9979, 3, 1, SimBytes{0x00, 0x02}, 0x21000400, 1, 1,
                                                SimCodec::PropertyChangedPayload(5, 1, SimCodec::U8(1), 1)));
    EXPECT_EQ(gs_clipNotification, ToHex(pdu));
    // Checked apart from the hex so that a wrong length is reported plainly, even when the first
    // bytes match.
    EXPECT_EQ(41u, pdu.size());
}

TEST(SimCodec, AddSubscriptionBytesDecodeIntoTheFiveFields)
{
    SimSubscriptionRequest request;
    // The leading 5 is the parameter count the command declared, and it must match the five fields
    // the bytes hold.
    ASSERT_TRUE(SimCodec::DecodeAddSubscription(5, ClipSubscriptionBytes(0x1234), request));
    EXPECT_EQ(0x21000400u, request.emitter);
    EXPECT_EQ(1, request.eventLevel);
    EXPECT_EQ(1, request.eventIndex);
    EXPECT_EQ(9979u, request.subscriber);
    EXPECT_EQ(3, request.methodLevel);
    EXPECT_EQ(1, request.methodIndex);
    EXPECT_EQ("00 02", ToHex(request.context));
    EXPECT_EQ(2, request.deliveryMode);
    EXPECT_EQ("127.0.0.1", request.host);
    EXPECT_EQ(0x1234, request.port);
    // The encoder used by test peers writes the same bytes back.
    EXPECT_EQ(ToHex(ClipSubscriptionBytes(0x1234)), ToHex(SimCodec::EncodeAddSubscription(request)));
}

TEST(SimCodec, AddSubscriptionRefusesEveryTruncationAndTrailingBytes)
{
    // Port 5000 gives the same byte count as any other port, so the loop's cut points fall at
    // every field boundary.
    const SimBytes valid(ClipSubscriptionBytes(5000));
    SimSubscriptionRequest request;
    // Every proper prefix, from empty up to one byte short, must be refused, so no field may be
    // read past the end.
    for (std::size_t length(0); length < valid.size(); ++length)
    {
        EXPECT_FALSE(SimCodec::DecodeAddSubscription(5, SimBytes(valid.begin(), valid.begin() + length), request))
            << length;
    }
    SimBytes longer(valid);
    longer.push_back(0);
    EXPECT_FALSE(SimCodec::DecodeAddSubscription(5, longer, request));
    // Even a complete byte string is refused when the declared count is one short of the five
    // fields.
    EXPECT_FALSE(SimCodec::DecodeAddSubscription(4, valid, request));
}

TEST(SimCodec, ResponsesKeepAlivesAndCommandsHaveTheirWireForm)
{
    SimCodec codec;
    // The keep-alive value shows up in the bytes as whole seconds when it divides evenly (5000
    // gives 00 05) and otherwise in a longer form that carries the raw 1500 as 05 DC. The size
    // fields read 11 and 13.
    EXPECT_EQ("3B 00 01 00 00 00 0B 04 00 01 00 05", ToHex(codec.EncodeKeepAlive(5000)));
    EXPECT_EQ("3B 00 01 00 00 00 0D 04 00 01 00 00 05 DC", ToHex(codec.EncodeKeepAlive(1500)));
    // Response bytes 14 to 17 hold the handle (7), byte 18 the status, byte 19 the count (1), and
    // then come the parameters (1.0f as 3F 80 00 00). SimPeer::NextResponse parses exactly these
    // offsets.
    EXPECT_EQ("3B 00 01 00 00 00 17 03 00 01 00 00 00 0E 00 00 00 07 00 01 3F 80 00 00",
              ToHex(codec.EncodeResponse(7, OCASTATUS_OK, 1, SimCodec::F32(1.0f))));
    EXPECT_EQ("3B 00 01 00 00 00 13 03 00 01 00 00 00 0A 00 00 00 09 05 00",
              ToHex(codec.EncodeResponse(9, OCASTATUS_BAD_ONO, 0, SimBytes())));

    SimCommand command;
    command.responseRequired = true;
    command.handle = 7;
    command.targetONo = 4096;
    command.methodLevel = 3;
    command.methodIndex = 1;
    const SimBytes pdu(codec.EncodeCommand(command));
    // parameterCount is left at its default here, and the decoded command reports it as 0.
    EXPECT_EQ("3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 07 00 00 10 00 00 03 00 01 00", ToHex(pdu));

    SimPdu decoded;
    // Decoding the encoder's own output must give back the fields that were set.
    ASSERT_TRUE(codec.DecodePdu(pdu.data(), pdu.size(), decoded));
    ASSERT_EQ(1u, decoded.commands.size());
    EXPECT_TRUE(decoded.commands[0].responseRequired);
    EXPECT_EQ(7u, decoded.commands[0].handle);
    EXPECT_EQ(4096u, decoded.commands[0].targetONo);
    EXPECT_EQ(0, decoded.commands[0].parameterCount);
}

TEST(SimCodec, DecodesAPduOfTwoCommandsAndStopsAtABodyThatDoesNotDecode)
{
    SimCodec codec;
    // One command body of 21 bytes, with no response required, carrying one Float32 parameter.
    const SimBytes body(HexBytes("00 00 00 15 00 00 00 01 11 00 01 00 00 04 00 02 01 3F 80 00 00"));
    // The size field 0x33 = 51 equals 10 header bytes plus two 21-byte bodies, less the one
    // leading byte the size leaves out.
    SimBytes two(HexBytes("3B 00 01 00 00 00 33 00 00 02"));
    two.insert(two.end(), body.begin(), body.end());
    two.insert(two.end(), body.begin(), body.end());
    SimPdu decoded;
    ASSERT_TRUE(codec.DecodePdu(two.data(), two.size(), decoded));
    ASSERT_EQ(2u, decoded.commands.size());
    EXPECT_FALSE(decoded.commands[1].responseRequired);
    EXPECT_EQ("3F 80 00 00", ToHex(decoded.commands[1].parameters));
    EXPECT_TRUE(decoded.complete);

    // Object number 0 in the second body.
    SimBytes bad(two);
    // 10 header bytes plus the first 21-byte body land on the start of the second body. The 8
    // further bytes reach the four bytes that are zeroed here.
    bad[10 + 21 + 8 + 0] = 0;
    bad[10 + 21 + 8 + 1] = 0;
    bad[10 + 21 + 8 + 2] = 0;
    bad[10 + 21 + 8 + 3] = 0;
    // The PDU still decodes. Commands before the bad body are kept, and complete turns false to
    // tell the caller that the rest was dropped.
    ASSERT_TRUE(codec.DecodePdu(bad.data(), bad.size(), decoded));
    EXPECT_EQ(1u, decoded.commands.size());
    EXPECT_FALSE(decoded.complete);
}

TEST(SimCodec, ParameterChecksAcceptExactlyTheirTypes)
{
    // One row per check: the type list, the count the command declares, the parameter bytes as
    // hex, and whether Decodes must accept them.
    struct Case
    {
        OcaTypeList types;
        OcaUint8 count;
        const char* bytes;
        bool decodes;
    };
    // Acceptance needs the declared count to equal the number of types and the bytes to be used up
    // exactly. Strings and lists are read by their two-byte length prefix, so a prefix larger than
    // the bytes that follow is refused.
    const Case cases[] = {
        {OcaTypes<OcaFloat32>::LIST, 1, "3F 80 00 00", true},
        {OcaTypes<OcaFloat32>::LIST, 1, "3F 80 00", false},
        {OcaTypes<OcaFloat32>::LIST, 1, "3F 80 00 00 00", false},
        {OcaTypes<OcaFloat32>::LIST, 2, "3F 80 00 00", false},
        {OcaTypes<OcaUint16>::LIST, 1, "00 03", true},
        {OcaTypes<OcaString>::LIST, 1, "00 02 41 42", true},
        {OcaTypes<OcaString>::LIST, 1, "00 03 41 42", false},
        {OcaTypes<OcaBoolean, OcaInt32>::LIST, 2, "01 00 00 00 05", true},
        {OcaTypes<OcaList<OcaFloat32>>::LIST, 1, "00 01 3F 80 00 00", true},
        {OcaTypes<OcaList<OcaFloat32>>::LIST, 1, "00 02 3F 80 00 00", false},
        {OcaTypes<OcaDBr>::LIST, 1, "C1 20 00 00 00 00 00 00", true},
        // An enumeration takes only its own values.
        {OcaTypes<OcaMuteState>::LIST, 1, "02", true},
        {OcaTypes<OcaMuteState>::LIST, 1, "03", false},
        {OcaTypes<>::LIST, 0, "", true},
        {OcaTypes<>::LIST, 0, "00", false},
    };
    for (const Case& c : cases)
    {
        // Streaming the hex text names the failing row, since rows have no other label.
        EXPECT_EQ(c.decodes, SimCodec::Decodes(c.types, c.count, HexBytes(c.bytes))) << c.bytes;
    }
}

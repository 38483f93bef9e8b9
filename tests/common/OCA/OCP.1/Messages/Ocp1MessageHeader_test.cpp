/*
 * Checks OCP.1 PDU framing: a sync byte, then a nine-byte header of version (2 bytes), message
 * size (4), type (1) and message count (2), then the bodies. PduHex drives the sending path:
 * PreparePdu sizes the PDU from the messages, then MarshalPdu writes exactly GetPduSize bytes. The
 * decode tests start after the sync byte. The tests pin the encoded bytes, the count and size a
 * header takes from its messages, the version always written on send, which types a decode
 * accepts, and that a decode never reads past its input.
 */
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"

#include <gtest/gtest.h>

#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageKeepAlive.h"
#include "common/OCA/OCP.1/Ocp1DecodeTestHelpers.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageTestFixture.h"

namespace
{

// Sync 3B, version 1, size 0x1A = 26 (nine header bytes plus a 17-byte command; the sync byte is
// not counted), type 0 (command), count 1. Then come handle 7 to object 4096, method 3.1, with no
// parameters.
const char* const gs_commandPdu =
    "3B 00 01 00 00 00 1A 00 00 01 00 00 00 11 00 00 00 07 00 00 10 00 00 03 00 01 00";

std::string PduHex(Ocp1MessageHeader& header, OcaHeader::OcaMessageType type,
                   const std::vector<const OcaMessageGeneral*>& messages, const IOcaWriter& writer)
{
    // PreparePdu must run first: it fills in the size and count that GetPduSize and MarshalPdu
    // then use.
    header.PreparePdu(type, messages, writer);
    std::vector<OcaUint8> bytes(header.GetPduSize());
    OcaUint8* cursor(bytes.data());
    header.MarshalPdu(messages, &cursor, writer);
    // The cursor must land on the buffer's end, so MarshalPdu wrote exactly the size it announced.
    EXPECT_EQ(bytes.data() + bytes.size(), cursor);
    return ToHex(bytes);
}

} // namespace

using Ocp1PduTest = Ocp1MessageTest;

TEST_F(Ocp1PduTest, CommandWithoutParametersEncodesAndDecodes)
{
    Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD, m_paramsPool);
    command.WriteParameters(7, 4096, OcaMethodID(3, 1));
    Ocp1MessageHeader header;

    EXPECT_EQ(PduHex(header, OcaHeader::OCA_MSG_CMD, {&command}, m_writer), gs_commandPdu);
    EXPECT_EQ(header.GetMessageSize(), 26u);

    const std::vector<OcaUint8> pdu(HexBytes(gs_commandPdu));
    // The header decoder starts after the sync byte, which the caller strips.
    const std::vector<OcaUint8> afterSync(pdu.begin() + 1, pdu.end());
    Ocp1MessageHeader decodedHeader;
    const DecodeOutcome headerOutcome(DecodeExact(decodedHeader, afterSync, m_reader));
    ASSERT_TRUE(headerOutcome.result);
    // Of the 26 bytes after the sync byte, the header takes 9 and leaves the 17-byte body.
    EXPECT_EQ(headerOutcome.bytesLeft, 17u);
    EXPECT_EQ(decodedHeader.GetProtocolVersion(), 1);
    EXPECT_EQ(decodedHeader.GetMessageSize(), 26u);
    EXPECT_EQ(decodedHeader.GetMessageType(), OcaHeader::OCA_MSG_CMD);
    EXPECT_EQ(decodedHeader.GetMessageCount(), 1);

    const std::vector<OcaUint8> body(afterSync.begin() + 9, afterSync.end());
    Ocp1MessageCommand decoded(OcaHeader::OCA_MSG_CMD, m_paramsPool);
    const DecodeOutcome outcome(DecodeExact(decoded, body, m_reader));
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.bytesLeft, 0u);
    EXPECT_EQ(decoded.GetHandle(), 7u);
    EXPECT_EQ(decoded.GetTargetONo(), 4096u);
    EXPECT_TRUE(decoded.GetMethodID() == OcaMethodID(3, 1));
    EXPECT_EQ(decoded.GetParameters().GetParameterCount(), 0);
    EXPECT_EQ(decoded.GetParameters().GetParameterSize(), 0u);
}

TEST_F(Ocp1PduTest, SeveralMessagesShareOneHeaderAndNullEntriesAreSkipped)
{
    Ocp1MessageCommand first(OcaHeader::OCA_MSG_CMD_RRQ, m_paramsPool);
    first.WriteParameters(1, 100, OcaMethodID(1, 1));
    Ocp1MessageCommand second(OcaHeader::OCA_MSG_CMD_RRQ, m_paramsPool);
    OcaMessageParameters* parameters(m_paramsPool.RetrieveObject());
    ASSERT_NE(parameters, nullptr);
    SetBlock(*parameters, "01 00 2A");
    second.WriteParameters(2, 0x10002, OcaMethodID(4, 2), *parameters);
    m_paramsPool.ReturnObject(parameters);
    Ocp1MessageHeader header;

    // Null entries count in neither the message count nor the size: 2 messages and 0x2D = 45 = 9 +
    // 17 + 19. Type 01 is command with response required, and object 0x10002 goes out as 00 01 00
    // 02.
    EXPECT_EQ(PduHex(header, OcaHeader::OCA_MSG_CMD_RRQ, {nullptr, &first, nullptr, &second},
                     m_writer),
              "3B 00 01 00 00 00 2D 01 00 02 "
              "00 00 00 11 00 00 00 01 00 00 00 64 00 01 00 01 00 "
              "00 00 00 13 00 00 00 02 00 01 00 02 00 04 00 02 01 00 2A");
    EXPECT_EQ(header.GetMessageCount(), 2);
    EXPECT_EQ(header.GetMessageSize(), 9u + 17u + 19u);
}

TEST_F(Ocp1PduTest, KeepAlivePdusInSecondsAndMilliseconds)
{
    Ocp1MessageKeepAlive seconds;
    seconds.WriteParameters(static_cast<OcaUint16>(5));
    Ocp1MessageKeepAlive milliseconds;
    milliseconds.WriteParameters(static_cast<OcaUint32>(1500));
    Ocp1MessageHeader header;

    // The body length carries the unit: size 0x0B = 9 + 2 for seconds and 0x0D = 9 + 4 for
    // milliseconds, with 1500 written as 05 DC.
    EXPECT_EQ(PduHex(header, OcaHeader::OCA_MSG_KEEP_ALIVE, {&seconds}, m_writer),
              "3B 00 01 00 00 00 0B 04 00 01 00 05");
    EXPECT_EQ(PduHex(header, OcaHeader::OCA_MSG_KEEP_ALIVE, {&milliseconds}, m_writer),
              "3B 00 01 00 00 00 0D 04 00 01 00 00 05 DC");
}

TEST_F(Ocp1PduTest, SendingAlwaysUsesTheLatestProtocolVersion)
{
    Ocp1MessageHeader header;
    std::vector<OcaUint8> received(HexBytes("00 02 00 00 00 09 03 00 00"));
    ASSERT_TRUE(DecodeExact(header, received, m_reader).result);
    // The received version is kept as read.
    EXPECT_EQ(header.GetProtocolVersion(), 2);

    // The arguments are type, message count and message size, as the encoded 03, 00 00 and 00 00
    // 00 09 show; version 1 is written although 2 was decoded.
    header.WriteOcp1Parameters(OcaHeader::OCA_MSG_RSP, 0, 9);

    EXPECT_EQ(EncodeToHex(header), "00 01 00 00 00 09 03 00 00");
}

TEST_F(Ocp1PduTest, HeaderDecodeAcceptsAnyVersionAndRejectsTypesAboveFour)
{
    struct Case
    {
        const char* bytes;
        bool result;
        OcaUint16 version;
        OcaHeader::OcaMessageType type;
        OcaUint16 count;
    };
    // Version and size are taken as they come, even 0 and FFFFFFFF; only the type byte is checked.
    // Rejected rows expect version 1, type command and count 0 rather than the preset response and
    // 9: the version read before the type stays, and type and count go back to command and 0.
    const Case cases[] = {
        {"00 01 00 00 00 0B 04 00 01", true, 1, OcaHeader::OCA_MSG_KEEP_ALIVE, 1},
        {"00 02 00 00 00 0B 02 00 03", true, 2, OcaHeader::OCA_MSG_NTF, 3},
        {"00 00 FF FF FF FF 03 FF FF", true, 0, OcaHeader::OCA_MSG_RSP, 0xFFFF},
        {"00 01 00 00 00 0B 05 00 01", false, 1, OcaHeader::OCA_MSG_CMD, 0},
        {"00 01 00 00 00 0B FF 00 01", false, 1, OcaHeader::OCA_MSG_CMD, 0},
    };
    for (const Case& c : cases)
    {
        Ocp1MessageHeader header;
        // The preset values differ from every row's expectations, so a field a decode leaves
        // untouched would show.
        header.WriteOcp1Parameters(OcaHeader::OCA_MSG_RSP, 9, 99);
        const DecodeOutcome outcome(DecodeExact(header, HexBytes(c.bytes), m_reader));
        EXPECT_EQ(outcome.result, c.result) << c.bytes;
        EXPECT_EQ(header.GetProtocolVersion(), c.version) << c.bytes;
        EXPECT_EQ(header.GetMessageType(), c.type) << c.bytes;
        EXPECT_EQ(header.GetMessageCount(), c.count) << c.bytes;
    }
}

TEST_F(Ocp1PduTest, HeaderDecodeIsBoundedByTheBytesPresent)
{
    const std::vector<OcaUint8> bytes(HexBytes("00 01 00 00 00 1A 00 00 01 AA BB"));
    // Prefixes of 0 to 8 bytes, each one or more bytes short of the nine-byte header.
    for (std::size_t count = 0; count < 9; ++count)
    {
        Ocp1MessageHeader header;
        const DecodeOutcome outcome(DecodeExact(header, bytes, count, m_reader));
        EXPECT_FALSE(outcome.result) << count;
        EXPECT_EQ(outcome.consumed + outcome.bytesLeft, count) << count;
        // A failed decode leaves the message count at 0.
        EXPECT_EQ(header.GetMessageCount(), 0) << count;
    }
    Ocp1MessageHeader header;
    const DecodeOutcome outcome(DecodeExact(header, bytes, m_reader));
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.consumed, 9u);
    // The two trailing bytes AA BB are left for whatever follows the header.
    EXPECT_EQ(outcome.bytesLeft, 2u);
}

TEST(Ocp1MessageHeaderDeathTest, TypeFiveCannotBeWritten)
{
    Ocp1MessageHeader header;
    // OCA_MSG_MAXIMUM (type 5) is refused when writing, just as types above 4 are refused when
    // decoding.
    EXPECT_DEATH(header.WriteOcp1Parameters(OcaHeader::OCA_MSG_MAXIMUM, 1, 9),
                 "messageType < OCA_MSG_MAXIMUM");
}

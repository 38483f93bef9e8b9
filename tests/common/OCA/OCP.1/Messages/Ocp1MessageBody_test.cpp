/*
 * Checks how OCP.1 command, response and notification bodies decode from and encode to hex byte
 * strings, each starting with a four-byte size field that counts itself. Each body kind has a
 * factory that builds a fresh message on the fixture's parameter pool. CheckCases runs a table of
 * hand-made inputs through one factory, and CheckBounds feeds every prefix of a valid body and
 * then the body followed by extra bytes. The tests also pin the decoded fields, the size written
 * from the parameters, refusal by the object's own message type, and a command carrying the
 * caller's parameter block.
 */
#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/OCA/OCP.1/Messages/Ocp1MessageNotification.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageResponse.h"
#include "common/OCA/OCP.1/Ocp1DecodeTestHelpers.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageTestFixture.h"

namespace
{

// Handle 7 to object 4096, method 3.1, one parameter 00 2A.
const char* const gs_command = "00 00 00 13 00 00 00 07 00 00 10 00 00 03 00 01 01 00 2A";
// Handle 7, status 0, one parameter 00 2A.
const char* const gs_response = "00 00 00 0C 00 00 00 07 00 01 00 2A";
// To event handler 4096, method 3.1: an empty context blob and the event
// (emitter 4097, event 1.1).
const char* const gs_notification =
    "00 00 00 17 00 00 10 00 00 03 00 01 02 00 00 00 00 10 01 00 01 00 01";

// One row of a malformed-input table: name labels a failure, bytes is hex text, and result is
// whether decoding must succeed.
struct BodyCase
{
    const char* name;
    std::string bytes;
    bool result;
};

} // namespace

class Ocp1MessageBodyTest : public Ocp1MessageTest
{
protected:
    using Factory = std::function<std::unique_ptr<OcaMessageGeneral>()>;

    // Each factory captures this, so it may only be called while the fixture lives; every call
    // makes a new message, so no state leaks from one case into the next.
    Factory Command()
    {
        return [this]() {
            // Built as a request-response command, the type the command tests decode with.
            return std::unique_ptr<OcaMessageGeneral>(
                new Ocp1MessageCommand(OcaHeader::OCA_MSG_CMD_RRQ, m_paramsPool));
        };
    }
    Factory Response()
    {
        return [this]() {
            return std::make_unique<Ocp1MessageResponse>(m_paramsPool);
        };
    }
    Factory Notification()
    {
        return [this]() {
            return std::make_unique<Ocp1MessageNotification>(m_paramsPool);
        };
    }

    void CheckCases(const Factory& make, const std::vector<BodyCase>& cases)
    {
        for (const BodyCase& c : cases)
        {
            std::unique_ptr<OcaMessageGeneral> message(make());
            // Each row gets its own freshly built message, so an earlier row cannot leave fields
            // behind.
            const std::vector<OcaUint8> bytes(HexBytes(c.bytes));
            const DecodeOutcome outcome(DecodeExact(*message, bytes, m_reader));
            EXPECT_EQ(outcome.result, c.result) << c.name;
            // Whatever the result, consumed plus left must equal the input length: decoding never
            // claims bytes past the end, even when the size field says FFFFFFFF.
            EXPECT_EQ(outcome.consumed + outcome.bytesLeft, bytes.size()) << c.name;
        }
    }

    // Every cut of a valid body fails without reading past the cut; the
    // whole body followed by further bytes decodes exactly the body.
    void CheckBounds(const Factory& make, const std::string& hex)
    {
        const std::vector<OcaUint8> body(HexBytes(hex));
        // count runs from 0 to one short of the body, so the empty input and every cut are tried;
        // for gs_response's 12 bytes that is 0 through 11.
        for (std::size_t count = 0; count < body.size(); ++count)
        {
            std::unique_ptr<OcaMessageGeneral> message(make());
            const DecodeOutcome outcome(DecodeExact(*message, body, count, m_reader));
            EXPECT_FALSE(outcome.result) << count;
            EXPECT_EQ(outcome.consumed + outcome.bytesLeft, count) << count;
        }
        std::vector<OcaUint8> followed(body);
        // Five extra bytes that begin like another size field (0x11) plus one more; the body's own
        // size field must stop the decode, leaving all five.
        followed.insert(followed.end(), {0x00, 0x00, 0x00, 0x11, 0xAB});
        std::unique_ptr<OcaMessageGeneral> message(make());
        const DecodeOutcome outcome(DecodeExact(*message, followed, m_reader));
        EXPECT_TRUE(outcome.result);
        EXPECT_EQ(outcome.consumed, body.size());
        EXPECT_EQ(outcome.bytesLeft, 5u);
        // Re-encoding gives exactly the body bytes, so decode and encode round-trip.
        EXPECT_EQ(EncodeToHex(*message), ToHex(body));
    }
};

TEST_F(Ocp1MessageBodyTest, CommandRoundTripsAndIsBoundedByItsInput)
{
    Ocp1MessageCommand decoded(OcaHeader::OCA_MSG_CMD_RRQ, m_paramsPool);
    ASSERT_TRUE(DecodeExact(decoded, HexBytes(gs_command), m_reader).result);
    EXPECT_EQ(decoded.GetHandle(), 7u);
    EXPECT_EQ(decoded.GetTargetONo(), 4096u);
    EXPECT_TRUE(decoded.GetMethodID() == OcaMethodID(3, 1));
    // The stored parameter block starts with its count byte, so one parameter 00 2A reads back as
    // 01 00 2A.
    EXPECT_EQ(BlockHex(decoded.GetParameters()), "01 00 2A");
    EXPECT_EQ(decoded.GetMessageType(), OcaHeader::OCA_MSG_CMD_RRQ);

    CheckBounds(Command(), gs_command);
}

TEST_F(Ocp1MessageBodyTest, MalformedCommandsFailWithoutReadingPastTheInput)
{
    // Most rows keep the 17 bytes of a parameterless command (4 size, 4 handle, 4 target, 4
    // method, 1 count) and vary the size or target. Only 0x11, which counts all 17, is accepted;
    // 0x10 leaves out the count byte and 0x12 claims a byte the input lacks. The last two rows put
    // 33 and 32 zero bytes after a count of 1 (sizes 0x32 = 50 and 0x31 = 49). The 32-byte one
    // fills the parameter buffer and is accepted; one byte more is refused.
    CheckCases(Command(),
               {
                   {"size 17, no parameters", "00 00 00 11 00 00 00 07 00 00 10 00 00 03 00 01 00", true},
                   {"size 16: no count byte", "00 00 00 10 00 00 00 07 00 00 10 00 00 03 00 01 00", false},
                   {"size 10", "00 00 00 0A 00 00 00 07 00 00 10 00 00 03 00 01 00", false},
                   {"size 3", "00 00 00 03 00 00 00 07 00 00 10 00 00 03 00 01 00", false},
                   {"size 0", "00 00 00 00 00 00 00 07 00 00 10 00 00 03 00 01 00", false},
                   {"size one beyond the input", "00 00 00 12 00 00 00 07 00 00 10 00 00 03 00 01 00", false},
                   {"size FFFFFFFF", "FF FF FF FF 00 00 00 07 00 00 10 00 00 03 00 01 00", false},
                   {"target 0", "00 00 00 11 00 00 00 07 00 00 00 00 00 03 00 01 00", false},
                   {"parameters beyond the buffer",
                    "00 00 00 32 00 00 00 07 00 00 10 00 00 03 00 01 01 "
                    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                    "00 00 00 00 00 00 00 00 00",
                    false},
                   {"parameters filling the buffer",
                    "00 00 00 31 00 00 00 07 00 00 10 00 00 03 00 01 01 "
                    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                    "00 00 00 00 00 00 00 00",
                    true},
               });
}

TEST_F(Ocp1MessageBodyTest, ResponseRoundTripsAndRejectsStatusAboveFifteen)
{
    Ocp1MessageResponse decoded(m_paramsPool);
    ASSERT_TRUE(DecodeExact(decoded, HexBytes(gs_response), m_reader).result);
    EXPECT_EQ(decoded.GetHandle(), 7u);
    // A status byte of 00 reads back as OCASTATUS_OK.
    EXPECT_EQ(decoded.GetStatus(), OCASTATUS_OK);
    EXPECT_EQ(BlockHex(decoded.GetParameters()), "01 00 2A");

    CheckBounds(Response(), gs_response);
    // An empty response is 10 bytes (4 size, 4 handle, 1 status, 1 count). The status byte is
    // accepted up to 0x0F and refused from 0x10 upward.
    CheckCases(Response(), {
                               {"status 15", "00 00 00 0A 00 00 00 07 0F 00", true},
                               {"status 16", "00 00 00 0A 00 00 00 07 10 00", false},
                               {"status FF", "00 00 00 0A 00 00 00 07 FF 00", false},
                               {"size 9: no count byte", "00 00 00 09 00 00 00 07 00 00", false},
                               {"size 2", "00 00 00 02 00 00 00 07 00 00", false},
                               {"size beyond the input", "00 00 00 0B 00 00 00 07 00 00", false},
                           });
}

TEST_F(Ocp1MessageBodyTest, NotificationRoundTripsAndRejectsTargetZero)
{
    Ocp1MessageNotification decoded(m_paramsPool);
    ASSERT_TRUE(DecodeExact(decoded, HexBytes(gs_notification), m_reader).result);
    EXPECT_EQ(decoded.GetTargetONo(), 4096u);
    EXPECT_TRUE(decoded.GetMethodID() == OcaMethodID(3, 1));
    // The block holds count 02, then the empty blob as a two-byte zero length, then emitter 00 00
    // 10 01 and event 00 01 00 01.
    EXPECT_EQ(BlockHex(decoded.GetParameters()), "02 00 00 00 00 10 01 00 01 00 01");

    CheckBounds(Notification(), gs_notification);
    // An empty notification is 13 bytes: 4 size, 4 target, 4 method and 1 count.
    CheckCases(Notification(), {
                                   {"no parameters", "00 00 00 0D 00 00 10 00 00 03 00 01 00", true},
                                   {"target 0", "00 00 00 0D 00 00 00 00 00 03 00 01 00", false},
                                   {"size 12: no count byte", "00 00 00 0C 00 00 10 00 00 03 00 01 00", false},
                                   {"size 5", "00 00 00 05 00 00 10 00 00 03 00 01 00", false},
                                   {"size beyond the input", "00 00 00 0E 00 00 10 00 00 03 00 01 00", false},
                               });
}

TEST_F(Ocp1MessageBodyTest, BodyOfAnotherKindIsRefusedByTheObjectsType)
{
    // A plain command has the same body layout as a request-response one, so gs_command decodes
    // into it as well.
    Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD, m_paramsPool);
    command.SetMessageType(OcaHeader::OCA_MSG_CMD);
    ASSERT_TRUE(DecodeExact(command, HexBytes(gs_command), m_reader).result);

    Ocp1MessageResponse response(m_paramsPool);
    // A response object set to the notification type refuses a valid response body before reading
    // any byte, so the check is made on the object's own type.
    response.SetMessageType(OcaHeader::OCA_MSG_NTF);
    const DecodeOutcome outcome(DecodeExact(response, HexBytes(gs_response), m_reader));
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.consumed, 0u);
}

TEST_F(Ocp1MessageBodyTest, EncodesSizeFieldFromTheParameters)
{
    // The block comes from the pool and is returned right after WriteParameters; the later encode
    // still gives gs_command, so the command kept the bytes.
    OcaMessageParameters* parameters(m_paramsPool.RetrieveObject());
    ASSERT_NE(parameters, nullptr);
    SetBlock(*parameters, "01 00 2A");

    Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD_RRQ, m_paramsPool);
    // No size is passed in: the encoder derives 0x13 = 19 from 16 fixed bytes plus the three-byte
    // block.
    command.WriteParameters(7, 4096, OcaMethodID(3, 1), *parameters);
    m_paramsPool.ReturnObject(parameters);
    EXPECT_EQ(EncodeToHex(command), gs_command);

    Ocp1MessageResponse response(m_paramsPool);
    response.WriteParameters(7, OCASTATUS_BUFFER_OVERFLOW);
    // Status OCASTATUS_BUFFER_OVERFLOW goes out as 0E, in a 10-byte body with no parameters.
    EXPECT_EQ(EncodeToHex(response), "00 00 00 0A 00 00 00 07 0E 00");

    Ocp1MessageNotification notification(m_paramsPool);
    notification.WriteParameters(0x80000001, OcaMethodID(3, 1));
    // The target 0x80000001 is written as given, with a count of 0, giving the 13-byte minimum
    // body.
    EXPECT_EQ(EncodeToHex(notification), "00 00 00 0D 80 00 00 01 00 03 00 01 00");
}

TEST_F(Ocp1MessageBodyTest, CommandCarryingTheCallersBlockEncodesAsACopyWould)
{
    // A block the test owns, not one taken from the pool, sized by the fixture's BUFFER_SIZE.
    OcaMessageParameters parameters(BUFFER_SIZE);
    SetBlock(parameters, "01 00 2A");
    Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD_RRQ, m_paramsPool);
    command.CarryParameters(7, 4096, OcaMethodID(3, 1), parameters);
    EXPECT_EQ(EncodeToHex(command), gs_command);
    // Carried, not copied: the block as it is when the command is sent.
    SetBlock(parameters, "01 00 2B");
    EXPECT_EQ(EncodeToHex(command), "00 00 00 13 00 00 00 07 00 00 10 00 00 03 00 01 01 00 2B");

    // Dropped, the command is back to its own (empty) buffer; decoding also
    // ends carrying.
    command.DropCarriedParameters();
    // Size 0x11 = 17 with count 00: the command's own buffer holds no parameters.
    EXPECT_EQ(EncodeToHex(command), "00 00 00 11 00 00 00 07 00 00 10 00 00 03 00 01 00");
    command.CarryParameters(7, 4096, OcaMethodID(3, 1), parameters);
    // Decoding while carrying puts the bytes into the command's own buffer, so changing the
    // caller's block afterwards no longer shows.
    ASSERT_TRUE(DecodeExact(command, HexBytes(gs_command), m_reader).result);
    SetBlock(parameters, "00");
    EXPECT_EQ(BlockHex(command.GetParameters()), "01 00 2A");
}

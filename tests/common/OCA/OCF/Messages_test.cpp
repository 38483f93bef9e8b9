/*
 * Tests the OCA message classes (header, message type, keep-alive, command, response and
 * notification) apart from any wire form, by wrapping each in a class whose marshalling does
 * nothing. Command, response and notification each take a parameter block from an
 * OcaMessageParameters::Pool, which the fixture initialises before a test and shuts down after it.
 * Parameters are marshalled and read with the OCP.1 writer and reader and compared as hex strings.
 * A scoped host interface collects log lines for the tests that check them, and death tests check
 * the asserted preconditions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "common/OCA/OCF/Messages/OcaHeader.h"
#include "common/OCA/OCF/Messages/OcaMessageCommand.h"
#include "common/OCA/OCF/Messages/OcaMessageKeepAlive.h"
#include "common/OCA/OCF/Messages/OcaMessageNotification.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"
#include "support/ValueCodec.h"

namespace
{
    // Shared by every test to marshal values into parameter blocks and to read them back in the
    // OCP.1 form.
    const Ocp1Writer gs_writer;
    const Ocp1Reader gs_reader;

    // The message classes leave their wire form to a protocol binding; these
    // stand-ins supply an empty one so the framework part can be tested.
    template <class Base>
    class WireLess : public Base
    {
    public:
        using Base::Base;
        // Marshal writes nothing, Unmarshal always fails and the size is zero, so each result a
        // test sees comes from the base class's own code.
        void Marshal(OcaUint8**, const IOcaWriter&) const override {}
        bool Unmarshal(OcaUint32&, const OcaUint8**, const IOcaReader&) override { return false; }
        OcaUint32 GetSize(const IOcaWriter&) const override { return 0; }
    };

    // TestGeneral appears only in the death test, where its constructor's assertion is checked.
    typedef WireLess<OcaHeader> TestHeader;
    typedef WireLess<OcaMessageGeneral> TestGeneral;
    typedef WireLess<OcaMessageCommand> TestCommand;
    typedef WireLess<OcaMessageResponse> TestResponse;
    typedef WireLess<OcaMessageNotification> TestNotification;
    typedef WireLess<OcaMessageKeepAlive> TestKeepAlive;

    std::string BlockBytes(const OcaMessageParameters& parameters)
    {
        // Gives the block's marshalled bytes as the space-separated hex pairs the tests compare
        // against, for example "01 02 01".
        return ToHex(parameters.GetParameters(), parameters.GetParameterSize());
    }

    // A pool of parameter buffers on an initialised host interface, shut
    // down at the end of the test.
    class MessagesTest : public ::testing::Test
    {
    protected:
        // Four buffers of 64 bytes each; Initialize has to run before any message takes a buffer,
        // and the destructor shuts the pool down after the test body's messages have been
        // destroyed.
        MessagesTest() : m_pool(4, 64) { m_pool.Initialize(); }
        ~MessagesTest() override { m_pool.Shutdown(); }

        // Declared before the pool, so it is built first and torn down last, around the pool's
        // whole life.
        ScopedHostInterface m_host;
        OcaMessageParameters::Pool m_pool;
    };
}

TEST(OcaHeaderTest, HoldsTypeAndCount)
{
    // A fresh header is a Command with a count of 0; WriteParameters sets both at once.
    TestHeader header;
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD, header.GetMessageType());
    EXPECT_EQ(0, header.GetMessageCount());
    header.WriteParameters(OcaHeader::OCA_MSG_NTF, 3);
    EXPECT_EQ(OcaHeader::OCA_MSG_NTF, header.GetMessageType());
    EXPECT_EQ(3, header.GetMessageCount());
}

TEST(OcaMessageTypeTest, DecodesOnlyTheFiveKinds)
{
    struct Case
    {
        const char* byte;
        bool result;
        OcaHeader::OcaMessageType value;
    };
    // Bytes 00 to 04 decode to the five kinds; 05 and FF are rejected, and the value preset on the
    // next line stays as it was.
    const Case cases[] = {
        {"00", true, OcaHeader::OCA_MSG_CMD},
        {"01", true, OcaHeader::OCA_MSG_CMD_RRQ},
        {"02", true, OcaHeader::OCA_MSG_NTF},
        {"03", true, OcaHeader::OCA_MSG_RSP},
        {"04", true, OcaHeader::OCA_MSG_KEEP_ALIVE},
        {"05", false, OcaHeader::OCA_MSG_RSP},  // the previous value stays
        {"FF", false, OcaHeader::OCA_MSG_RSP},
    };
    for (const Case& c : cases)
    {
        OcaHeader::OcaMessageType value(OcaHeader::OCA_MSG_RSP);
        const DecodeOutcome outcome(DecodeFromHex(value, c.byte));
        EXPECT_EQ(c.result, outcome.result) << c.byte;
        // A rejected byte is still counted as consumed, so each case consumes exactly one byte.
        EXPECT_EQ(1u, outcome.consumed) << c.byte;
        EXPECT_EQ(c.value, value) << c.byte;
    }
    // Empty input fails too and leaves the preset Notification in place.
    OcaHeader::OcaMessageType value(OcaHeader::OCA_MSG_NTF);
    EXPECT_FALSE(DecodeFromHex(value, "").result);
    EXPECT_EQ(OcaHeader::OCA_MSG_NTF, value);
}

TEST(OcaMessageTypeTest, EncodesAsOneByteAndPrintsItsName)
{
    EXPECT_EQ(EncodeToHex(OcaHeader::OCA_MSG_KEEP_ALIVE), "04");
    EXPECT_EQ(EncodeToHex(OcaHeader::OCA_MSG_CMD_RRQ), "01");
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD, GetDefaultValue<OcaHeader::OcaMessageType>());

    const char* const names[] = {"Command", "CommandResponseRequired", "Notification", "Response", "KeepAlive"};
    // Names are indexed by enum value 0 to 4; OCA_MSG_MAXIMUM and the out-of-range 9 print only as
    // their number.
    for (int type = 0; type < 5; ++type)
    {
        EXPECT_EQ(OcaString(names[type]), ValueToString(static_cast<OcaHeader::OcaMessageType>(type)));
    }
    EXPECT_EQ(OcaString("5"), ValueToString(OcaHeader::OCA_MSG_MAXIMUM));
    EXPECT_EQ(OcaString("9"), ValueToString(static_cast<OcaHeader::OcaMessageType>(9)));
}

TEST(OcaMessageKeepAliveTest, SettingOnePeriodClearsTheOther)
{
    TestKeepAlive keepAlive;
    EXPECT_EQ(OcaHeader::OCA_MSG_KEEP_ALIVE, keepAlive.GetMessageType());
    EXPECT_EQ(0, keepAlive.GetHeartBeatTime());
    EXPECT_EQ(0u, keepAlive.GetHeartBeatTimeInMilliseconds());

    // The overload is chosen by argument type: OcaUint16 sets the heartbeat time, OcaUint32 the
    // millisecond form, and each zeroes the other; 5 gives (5, 0), 250 gives (0, 250), 7 gives (7,
    // 0).
    keepAlive.WriteParameters(OcaUint16(5));
    EXPECT_EQ(5, keepAlive.GetHeartBeatTime());
    EXPECT_EQ(0u, keepAlive.GetHeartBeatTimeInMilliseconds());

    keepAlive.WriteParameters(OcaUint32(250));
    EXPECT_EQ(0, keepAlive.GetHeartBeatTime());
    EXPECT_EQ(250u, keepAlive.GetHeartBeatTimeInMilliseconds());

    keepAlive.WriteParameters(OcaUint16(7));
    EXPECT_EQ(7, keepAlive.GetHeartBeatTime());
    EXPECT_EQ(0u, keepAlive.GetHeartBeatTimeInMilliseconds());
}

TEST_F(MessagesTest, CommandStartsEmptyAndTakesTheCallersBlock)
{
    // A pooled command starts with the type given, handle 0, target 0 and a default method ID.
    TestCommand command(OcaHeader::OCA_MSG_CMD_RRQ, m_pool);
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD_RRQ, command.GetMessageType());
    EXPECT_EQ(0u, command.GetHandle());
    EXPECT_EQ(0u, command.GetTargetONo());
    EXPECT_EQ(OcaMethodID(), command.GetMethodID());

    OcaMessageParameters input(64);
    // 258 as an OcaUint16 marshals to 01 02 and true to 01, giving the block "01 02 01" with a
    // count of 2.
    ASSERT_TRUE(input.WriteParameters(std::make_tuple(OcaUint16(258), OcaBoolean(true)), gs_writer));
    command.WriteParameters(7, 4096, OcaMethodID(4, 2), input);
    EXPECT_EQ(7u, command.GetHandle());
    EXPECT_EQ(4096u, command.GetTargetONo());
    EXPECT_EQ(OcaMethodID(4, 2), command.GetMethodID());
    EXPECT_EQ(2, command.GetParameters().GetParameterCount());
    EXPECT_EQ(BlockBytes(command.GetParameters()), "01 02 01");
    EXPECT_TRUE(command.GetParameters() == input);

    // The three-value form leaves the block as it is.
    command.WriteParameters(8, 0, OcaMethodID(1, 1));
    EXPECT_EQ(8u, command.GetHandle());
    EXPECT_EQ(0u, command.GetTargetONo());
    EXPECT_EQ(BlockBytes(command.GetParameters()), "01 02 01");

    // A pooled command may serve without a response as well.
    command.SetMessageType(OcaHeader::OCA_MSG_CMD);
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD, command.GetMessageType());
}

TEST_F(MessagesTest, CommandDecodesItsParameterSection)
{
    TestCommand command(OcaHeader::OCA_MSG_CMD, m_pool);
    // The first byte 01 is read as the parameter count, which leaves 00 2A, the OcaUint16 42; all
    // 3 bytes are consumed, so bytesLeft ends at 0.
    const std::vector<OcaUint8> bytes(HexBytes("01 00 2A"));
    OcaUint32 bytesLeft(3);
    const OcaUint8* cursor(bytes.data());
    ASSERT_TRUE(command.UnmarshalParameters(bytesLeft, &cursor, gs_reader));
    EXPECT_EQ(0u, bytesLeft);
    std::tuple<OcaUint16> value;
    ASSERT_TRUE(command.GetParameters().ReadParameters(value, gs_reader, false, false));
    EXPECT_EQ(42, std::get<0>(value));
}

TEST_F(MessagesTest, DestroyedMessagesGiveTheirBufferBack)
{
    // A single 16-byte buffer: each message takes it when built (count 0) and gives it back when
    // destroyed (count 1), so the three messages in turn can share it.
    OcaMessageParameters::Pool single(1, 16);
    single.Initialize();
    {
        TestCommand first(OcaHeader::OCA_MSG_CMD, single);
        EXPECT_EQ(0, single.GetObjectCount());
    }
    EXPECT_EQ(1, single.GetObjectCount());
    {
        TestResponse response(single);
        EXPECT_EQ(0, response.GetParameters().GetParameterCount());
        EXPECT_EQ(0, single.GetObjectCount());
    }
    {
        TestNotification notification(single);
        EXPECT_EQ(0, single.GetObjectCount());
    }
    EXPECT_EQ(1, single.GetObjectCount());
    single.Shutdown();
}

TEST_F(MessagesTest, ResponseCarriesHandleStatusAndOutputs)
{
    TestResponse response(m_pool);
    EXPECT_EQ(OcaHeader::OCA_MSG_RSP, response.GetMessageType());
    EXPECT_EQ(0u, response.GetHandle());
    EXPECT_EQ(OCASTATUS_OK, response.GetStatus());

    // This form sets only the handle and status; the tuple form below replaces the block and
    // leaves the handle at 12.
    response.WriteParameters(OcaUint32(12), OCASTATUS_BAD_ONO);
    EXPECT_EQ(12u, response.GetHandle());
    EXPECT_EQ(OCASTATUS_BAD_ONO, response.GetStatus());

    ASSERT_TRUE(response.WriteParameters(std::make_tuple(OcaString("ok"), OcaUint8(3)), gs_writer));
    // "ok" marshals as its length 00 02 followed by 6F 6B, then the OcaUint8 3 as 03.
    EXPECT_EQ(BlockBytes(response.GetParameters()), "00 02 6F 6B 03");
    EXPECT_EQ(12u, response.GetHandle());

    // An empty tuple leaves a block with a count of zero and a size of zero.
    ASSERT_TRUE(response.WriteParameters(NullTuple(), gs_writer));
    EXPECT_EQ(0, response.GetParameters().GetParameterCount());
    EXPECT_EQ(0u, response.GetParameters().GetParameterSize());

    // Count 01, then 01 for the boolean true.
    const std::vector<OcaUint8> bytes(HexBytes("01 01"));
    OcaUint32 bytesLeft(2);
    const OcaUint8* cursor(bytes.data());
    ASSERT_TRUE(response.UnmarshalParameters(bytesLeft, &cursor, gs_reader));
    std::tuple<OcaBoolean> value(false);
    ASSERT_TRUE(response.GetParameters().ReadParameters(value, gs_reader, false, false));
    EXPECT_TRUE(std::get<0>(value));
}

TEST_F(MessagesTest, NotificationWritesContextAndWholeEventData)
{
    TestNotification notification(m_pool);
    EXPECT_EQ(OcaHeader::OCA_MSG_NTF, notification.GetMessageType());
    EXPECT_EQ(0u, notification.GetTargetONo());
    EXPECT_EQ(OcaMethodID(), notification.GetMethodID());

    const OcaUint8 contextBytes[] = {0xAB, 0xCD};
    const OcaBlob context(2, contextBytes);
    // Passed as the base: the payload must still be written whole.
    const OcaPropertyChangedEventData<OcaUint16> change(0x1000, OcaPropertyID(4, 1), 300,
                                                        OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    const OcaEventData& eventData(change);
    // The count is 2: the context blob and the event data.
    ASSERT_TRUE(notification.WriteParameters(5000, OcaMethodID(3, 1), context, eventData, gs_writer));
    EXPECT_EQ(5000u, notification.GetTargetONo());
    EXPECT_EQ(OcaMethodID(3, 1), notification.GetMethodID());
    EXPECT_EQ(2, notification.GetParameters().GetParameterCount());
    // Traced: 00 02 AB CD is the context blob; 00 00 10 00 is the emitter 0x1000; 00 01 00 01 is
    // the event ID the change data carries; 00 04 00 01 is the property ID; 01 2C is 300; 01 is
    // the change type.
    EXPECT_EQ(BlockBytes(notification.GetParameters()),
              "00 02 AB CD 00 00 10 00 00 01 00 01 00 04 00 01 01 2C 01");

    // The event handler first reads the identity only, the proxy then the
    // typed change; both from the same block.
    std::tuple<OcaBlob, OcaEventData> identity;
    // With the third argument true, a read into the base OcaEventData succeeds although the block
    // holds further bytes of the change; the read leaves the block as it was, so the typed read
    // after it starts again from the beginning.
    ASSERT_TRUE(notification.GetParameters().ReadParameters(identity, gs_reader, true, false));
    EXPECT_EQ(context, std::get<0>(identity));
    EXPECT_EQ(0x1000u, std::get<1>(identity).GetEvent().GetEmitterONo());
    std::tuple<OcaBlob, OcaPropertyChangedEventData<OcaUint16>> typed;
    ASSERT_TRUE(notification.GetParameters().ReadParameters(typed, gs_reader, false, false));
    EXPECT_EQ(300, std::get<1>(typed).GetPropertyValue());
    EXPECT_EQ(OCAPROPERTYCHANGETYPE_CURRENT_CHANGED, std::get<1>(typed).GetChangeType());
}

TEST_F(MessagesTest, NotificationThatDoesNotFitIsRefused)
{
    TestNotification notification(m_pool);
    const std::vector<OcaUint8> large(64, 0x11);
    // 2 length bytes plus 64 context bytes make 66, and the event's emitter and event ID add 4 +
    // 4, for 74 in all, over the pool's 64-byte buffer; the refused write leaves the block empty
    // and writes the log line below.
    const OcaBlob context(static_cast<OcaUint16>(large.size()), large.data());
    const OcaEventData eventData(OcaEvent(0x1000, OcaEventID(1, 1)));
    EXPECT_FALSE(notification.WriteParameters(5000, OcaMethodID(3, 1), context, eventData, gs_writer));
    EXPECT_EQ(0, notification.GetParameters().GetParameterCount());
    EXPECT_EQ(0u, notification.GetParameters().GetParameterSize());
    EXPECT_TRUE(m_host.Sink().HasMessage("Marshaled parameters (size 74) do not fit in internal buffer (size 64)"));
}

TEST(OcaMessagesDeathTest, ProgrammingErrorsAreAsserted)
{
    TestHeader header;
    // WriteParameters, the general constructor and SetMessageType each assert that the type is
    // below OCA_MSG_MAXIMUM; each expected text is the asserted expression as written, so the
    // qualification differs from one to the next.
    EXPECT_DEATH(header.WriteParameters(OcaHeader::OCA_MSG_MAXIMUM, 1), "messageType < OCA_MSG_MAXIMUM");
    EXPECT_DEATH(TestGeneral general(OcaHeader::OCA_MSG_MAXIMUM), "messageType < ::OcaHeader::OCA_MSG_MAXIMUM");
    TestKeepAlive keepAlive;
    EXPECT_DEATH(keepAlive.SetMessageType(OcaHeader::OCA_MSG_MAXIMUM), "messageType < ::OcaHeader::OCA_MSG_MAXIMUM");

    // The block builds its own host interface and pool because this test has no fixture; a command
    // accepts only the two command types, so Notification asserts.
    EXPECT_DEATH(
        {
            ScopedHostInterface host;
            OcaMessageParameters::Pool pool(1, 16);
            pool.Initialize();
            TestCommand command(OcaHeader::OCA_MSG_NTF, pool);
        },
        "\\(OcaHeader::OCA_MSG_CMD == messageType\\) \\|\\| \\(OcaHeader::OCA_MSG_CMD_RRQ == messageType\\)");

    // A message made when its pool had no buffer left cannot be used.
    EXPECT_DEATH(
        {
            ScopedHostInterface host;
            OcaMessageParameters::Pool pool(EMPTY_OBJECT_POOL, 16);
            pool.Initialize();
            TestResponse response(pool);
            response.GetParameters();
        },
        "(NULL|nullptr) != m_parameters");
}

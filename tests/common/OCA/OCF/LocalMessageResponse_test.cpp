/*
 * Tests the in-process response message: pool accounting, the encoded form (a status byte followed
 * by the parameter block, with no handle), the reset on a failed unmarshal, and the assertion on a
 * null source. The fixture builds a parameter pool of five 64-byte buffers and a response pool of
 * two responses, each holding one of those buffers. The pools are initialized in the constructor
 * and shut down in reverse order in the destructor. Each test returns every response it retrieved
 * before the fixture goes away.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "common/OCA/OCF/LocalMessageResponse.h"
#include "common/OCA/OCF/LocalReader.h"
#include "common/OCA/OCF/LocalWriter.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

namespace
{
    const LocalWriter gs_writer;
    const LocalReader gs_reader;

    // The local pools as the command handler makes them: five buffers, two of
    // them held by the two responses.
    class LocalMessageResponseTest : public ::testing::Test
    {
    protected:
        LocalMessageResponseTest() : m_parameterPool(5, 64), m_responsePool(2, m_parameterPool)
        {
            m_parameterPool.Initialize();
            m_responsePool.Initialize();
        }
        ~LocalMessageResponseTest() override
        {
            m_responsePool.Shutdown();
            m_parameterPool.Shutdown();
        }

        // Sizes the buffer from GetSize and checks that Marshal advanced the cursor exactly to its
        // end, so size and encoding agree.
        std::string Marshaled(const LocalMessageResponse& response)
        {
            std::vector<OcaUint8> buffer(response.GetSize(gs_writer));
            OcaUint8* cursor(buffer.data());
            response.Marshal(&cursor, gs_writer);
            EXPECT_EQ(buffer.data() + buffer.size(), cursor);
            return ToHex(buffer);
        }

        ScopedHostInterface m_host;
        OcaMessageParameters::Pool m_parameterPool;
        LocalMessageResponse::Pool m_responsePool;
    };
}

TEST_F(LocalMessageResponseTest, EachResponseHoldsOneBufferOfThePool)
{
    // Two of the five buffers went to the two responses, which leaves three.
    EXPECT_EQ(2, m_responsePool.GetObjectCount());
    EXPECT_EQ(3, m_parameterPool.GetObjectCount());

    LocalMessageResponse* first(m_responsePool.RetrieveObject());
    LocalMessageResponse* second(m_responsePool.RetrieveObject());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // With both responses out, the pool hands back null instead of making a new response.
    EXPECT_EQ(nullptr, m_responsePool.RetrieveObject());
    EXPECT_EQ(OcaHeader::OCA_MSG_RSP, first->GetMessageType());
    EXPECT_EQ(0u, first->GetHandle());
    EXPECT_EQ(OCASTATUS_OK, first->GetStatus());
    EXPECT_EQ(64u, first->GetParameters().GetBufferSize());
    m_responsePool.ReturnObject(second);
    m_responsePool.ReturnObject(first);
}

TEST_F(LocalMessageResponseTest, EncodedFormIsStatusThenBlock)
{
    LocalMessageResponse* response(m_responsePool.RetrieveObject());
    ASSERT_NE(nullptr, response);
    // Sets handle 3 and the status; only the status is encoded, so the size is 1 plus the
    // parameter block.
    response->WriteParameters(OcaUint32(3), OCASTATUS_PARAMETER_ERROR);
    ASSERT_TRUE(response->WriteParameters(std::make_tuple(OcaUint16(258)), gs_writer));
    EXPECT_EQ(1u + response->GetParameters().GetSize(gs_writer), response->GetSize(gs_writer));
    // Status byte 06, then the block: a count of 01 and 258 in host order as "02 01".
    EXPECT_EQ(Marshaled(*response), "06 01 02 01");

    LocalMessageResponse* copy(m_responsePool.RetrieveObject());
    ASSERT_NE(nullptr, copy);
    const std::vector<OcaUint8> bytes(HexBytes("06 01 02 01"));
    OcaUint32 bytesLeft(4);
    const OcaUint8* cursor(bytes.data());
    ASSERT_TRUE(copy->Unmarshal(bytesLeft, &cursor, gs_reader));
    // All four bytes are consumed. The handle is not in the encoded form, so the copy keeps handle
    // 0.
    EXPECT_EQ(0u, bytesLeft);
    EXPECT_EQ(0u, copy->GetHandle());
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, copy->GetStatus());
    std::tuple<OcaUint16> value;
    ASSERT_TRUE(copy->GetParameters().ReadParameters(value, gs_reader, false, false));
    EXPECT_EQ(258, std::get<0>(value));

    m_responsePool.ReturnObject(copy);
    m_responsePool.ReturnObject(response);
}

TEST_F(LocalMessageResponseTest, UnmarshalFailures)
{
    LocalMessageResponse* response(m_responsePool.RetrieveObject());
    ASSERT_NE(nullptr, response);
    struct Case
    {
        const char* input;
        bool asResponse;
        // The number of bytes read before the failure.
        OcaUint32 consumed;
    };
    const Case cases[] = {
        {"00 00", false, 0},  // not a response
        {"", true, 0},        // no status byte
        {"10 00", true, 1},   // no such status
        {"00", true, 1},      // no parameter count
    };
    for (const Case& c : cases)
    {
        response->SetMessageType(c.asResponse ? OcaHeader::OCA_MSG_RSP : OcaHeader::OCA_MSG_CMD);
        // Handle 9 and LOCKED are set before each case so the test sees a failed Unmarshal reset
        // them to 0 and OK.
        response->WriteParameters(OcaUint32(9), OCASTATUS_LOCKED);
        const std::vector<OcaUint8> bytes(HexBytes(c.input));
        OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
        const OcaUint8* cursor(bytes.data());
        EXPECT_FALSE(response->Unmarshal(bytesLeft, &cursor, gs_reader)) << c.input;
        EXPECT_EQ(c.consumed, static_cast<OcaUint32>(cursor - bytes.data())) << c.input;
        EXPECT_EQ(0u, response->GetHandle()) << c.input;
        EXPECT_EQ(OCASTATUS_OK, response->GetStatus()) << c.input;
    }
    // Restores the response type before the response goes back to the pool.
    response->SetMessageType(OcaHeader::OCA_MSG_RSP);
    m_responsePool.ReturnObject(response);
}

TEST(LocalMessageResponseDeathTest, NullSourceIsAProgrammingError)
{
    // All setup runs inside the death statement so it happens in the child process. The pattern
    // accepts either spelling of the null in the assertion text.
    EXPECT_DEATH(
        {
            ScopedHostInterface host;
            OcaMessageParameters::Pool parameterPool(1, 16);
            parameterPool.Initialize();
            LocalMessageResponse response(parameterPool);
            OcaUint32 bytesLeft(1);
            response.Unmarshal(bytesLeft, nullptr, gs_reader);
        },
        "(NULL|nullptr) != source");
}

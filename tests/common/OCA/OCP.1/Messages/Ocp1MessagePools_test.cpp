/*
 * Tests the message object pools: a command pool of one object lends it for either command type
 * and refuses other types, and pools made with a size of 0 create objects of their own kind on
 * demand. Response and notification objects take their parameter buffers from the fixture's pool,
 * so that pool's dynamic count shows when they are held and when they are given back.
 */
#include <gtest/gtest.h>

#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageKeepAlive.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageNotification.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageResponse.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageTestFixture.h"

using Ocp1MessagePoolTest = Ocp1MessageTest;
using Ocp1MessagePoolDeathTest = Ocp1MessageTest;

TEST_F(Ocp1MessagePoolTest, CommandPoolLendsOneObjectForBothCommandTypes)
{
    // One object only: while it is lent, a retrieval of either command type gets nullptr.
    Ocp1MessageCommand::Pool pool(1, m_paramsPool);
    pool.Initialize();

    Ocp1MessageCommand* command(pool.RetrieveCommand(OcaHeader::OCA_MSG_CMD_RRQ));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetMessageType(), OcaHeader::OCA_MSG_CMD_RRQ);
    EXPECT_EQ(pool.RetrieveCommand(OcaHeader::OCA_MSG_CMD), nullptr);
    // Once given back, the same object serves the other command type, and the retrieval sets its
    // message type anew.
    pool.ReturnObject(command);

    Ocp1MessageCommand* again(pool.RetrieveCommand(OcaHeader::OCA_MSG_CMD));
    EXPECT_EQ(again, command);
    EXPECT_EQ(again->GetMessageType(), OcaHeader::OCA_MSG_CMD);
    pool.ReturnObject(again);
    pool.Shutdown();
}

TEST_F(Ocp1MessagePoolTest, OnDemandPoolsMakeObjectsOfTheirKind)
{
    Ocp1MessageHeader::Pool headers(0);
    Ocp1MessageResponse::Pool responses(0, m_paramsPool);
    Ocp1MessageNotification::Pool notifications(0, m_paramsPool);
    Ocp1MessageKeepAlive::Pool keepAlives(0);
    headers.Initialize();
    responses.Initialize();
    notifications.Initialize();
    keepAlives.Initialize();

    Ocp1MessageHeader* header(headers.RetrieveObject());
    Ocp1MessageResponse* response(responses.RetrieveObject());
    Ocp1MessageNotification* notification(notifications.RetrieveObject());
    Ocp1MessageKeepAlive* keepAlive(keepAlives.RetrieveObject());
    ASSERT_NE(header, nullptr);
    ASSERT_NE(response, nullptr);
    ASSERT_NE(notification, nullptr);
    ASSERT_NE(keepAlive, nullptr);
    EXPECT_EQ(header->GetProtocolVersion(), 1);
    EXPECT_EQ(response->GetMessageType(), OcaHeader::OCA_MSG_RSP);
    EXPECT_EQ(notification->GetMessageType(), OcaHeader::OCA_MSG_NTF);
    EXPECT_EQ(keepAlive->GetMessageType(), OcaHeader::OCA_MSG_KEEP_ALIVE);
    // Two buffers, one for the response and one for the notification; the header and keep-alive
    // pools take no parameter pool.
    EXPECT_EQ(m_paramsPool.GetCurrentDynamicObjectCount(), 2u);

    headers.ReturnObject(header);
    responses.ReturnObject(response);
    notifications.ReturnObject(notification);
    keepAlives.ReturnObject(keepAlive);
    // Giving the objects back returns their buffers to the parameter pool.
    EXPECT_EQ(m_paramsPool.GetCurrentDynamicObjectCount(), 0u);
    keepAlives.Shutdown();
    notifications.Shutdown();
    responses.Shutdown();
    headers.Shutdown();
}

TEST_F(Ocp1MessagePoolDeathTest, CommandPoolRefusesOtherTypes)
{
    Ocp1MessageCommand::Pool pool(0, m_paramsPool);
    pool.Initialize();
    // A notification type fails the pool's assertion on the message type, which ends the process.
    EXPECT_DEATH(pool.RetrieveCommand(OcaHeader::OCA_MSG_NTF),
                 "\\(messageType == OcaHeader::OCA_MSG_CMD\\) \\|\\| "
                 "\\(messageType == OcaHeader::OCA_MSG_CMD_RRQ\\)");
    pool.Shutdown();
}

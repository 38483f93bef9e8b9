/*
 * Checks the platform event queue and the binary reader. Handlers register per event id, and
 * QueuePlatformEvent stores an id with its data. HandleEvents(n) takes up to n events from the
 * front and gives each one to every handler for its id, in registration order. The queue and
 * handler tables are shared static state, so TearDown drains the queue and unregisters every
 * pairing a test may have made. The reader moves a cursor through big-endian integers,
 * length-prefixed strings and bools.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfHostInterfaceBinaryReader.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"
#include "support/HexBytes.h"

namespace
{
class RecordingHandler : public OcfHostInterfaceEventHelper::IEventHandler
{
public:
    RecordingHandler(std::vector<std::string>& journal, const char* name) : m_journal(journal), m_name(name) {}

    void HandleEvent(INT32 eventId, const UINT8* eventData) override
    {
        // The journal keeps "name:id:first two data bytes" in call order, so one vector can check
        // which handler ran and in what order.
        m_journal.push_back(m_name + ":" + std::to_string(eventId) + ":" + ToHex(eventData, 2));
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

class OcfHostInterfaceEventHelperTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Events left by a test would otherwise reach the next test's handlers.
        OcfHostInterfaceEventHelper::HandleEvents(OcfHostInterfaceEventHelper::GetPendingEventCount());
        OcfHostInterfaceEventHelper::UnregisterEventHandler(1, m_first);
        OcfHostInterfaceEventHelper::UnregisterEventHandler(1, m_second);
        OcfHostInterfaceEventHelper::UnregisterEventHandler(2, m_first);
    }

    std::vector<std::string> m_journal;
    RecordingHandler m_first{m_journal, "first"};
    RecordingHandler m_second{m_journal, "second"};
};
}

TEST_F(OcfHostInterfaceEventHelperTest, RegistrationIsOncePerHandlerAndID)
{
    EXPECT_TRUE(OcfHostInterfaceEventHelper::RegisterEventHandler(1, m_first));
    // Registering the same handler again for the same id is refused; the same handler under
    // another id is accepted.
    EXPECT_FALSE(OcfHostInterfaceEventHelper::RegisterEventHandler(1, m_first));
    EXPECT_TRUE(OcfHostInterfaceEventHelper::RegisterEventHandler(2, m_first));
}

TEST_F(OcfHostInterfaceEventHelperTest, QueuedEventsReachTheirHandlersInRegistrationOrder)
{
    ASSERT_TRUE(OcfHostInterfaceEventHelper::RegisterEventHandler(1, m_second));
    ASSERT_TRUE(OcfHostInterfaceEventHelper::RegisterEventHandler(1, m_first));
    ASSERT_TRUE(OcfHostInterfaceEventHelper::RegisterEventHandler(2, m_first));
    const std::vector<UINT8> one = HexBytes("AA 01");
    const std::vector<UINT8> two = HexBytes("BB 02");
    const std::vector<UINT8> three = HexBytes("CC 03");
    ASSERT_TRUE(OcfHostInterfaceEventHelper::QueuePlatformEvent(1, one.data(), 2));
    ASSERT_TRUE(OcfHostInterfaceEventHelper::QueuePlatformEvent(2, two.data(), 2));
    ASSERT_TRUE(OcfHostInterfaceEventHelper::QueuePlatformEvent(3, three.data(), 2));

    // This takes events 1 and 2. Event 1 goes to second before first because second registered
    // first; event 3 stays queued.
    OcfHostInterfaceEventHelper::HandleEvents(2);
    EXPECT_EQ((std::vector<std::string>{"second:1:AA 01", "first:1:AA 01", "first:2:BB 02"}), m_journal);
    EXPECT_EQ(1u, OcfHostInterfaceEventHelper::GetPendingEventCount());

    // An event nobody handles is still consumed.
    OcfHostInterfaceEventHelper::HandleEvents(1);
    EXPECT_EQ(0u, OcfHostInterfaceEventHelper::GetPendingEventCount());
    EXPECT_EQ(3u, m_journal.size());

    // After unregistering, only first still answers id 1.
    OcfHostInterfaceEventHelper::UnregisterEventHandler(1, m_second);
    ASSERT_TRUE(OcfHostInterfaceEventHelper::QueuePlatformEvent(1, one.data(), 2));
    OcfHostInterfaceEventHelper::HandleEvents(1);
    EXPECT_EQ("first:1:AA 01", m_journal.back());
}

TEST_F(OcfHostInterfaceEventHelperTest, EmptyQueueDispatchesNothing)
{
    ASSERT_TRUE(OcfHostInterfaceEventHelper::RegisterEventHandler(1, m_first));
    OcfHostInterfaceEventHelper::HandleEvents(2);
    EXPECT_TRUE(m_journal.empty());
    INT32 eventId = 77;
    UINT8* eventData = nullptr;
    // On an empty queue the output arguments are left as they were, so eventId keeps 77.
    EXPECT_FALSE(OcfHostInterfaceEventHelper::GetFirstPendingEvent(eventId, eventData));
    EXPECT_EQ(77, eventId);
    EXPECT_FALSE(OcfHostInterfaceEventHelper::RemoveFirstPendingEvent());
}

TEST(OcfHostInterfaceEventHelperDeathTest, ASecondConsumerThreadIsAProgrammingError)
{
    // The helper remembers the thread that first removes an event. A removal from any other thread
    // fails the assertion and ends the process.
    EXPECT_DEATH(
        {
            OcfHostInterfaceEventHelper::RemoveFirstPendingEvent();
            std::thread other([] { OcfHostInterfaceEventHelper::RemoveFirstPendingEvent(); });
            other.join();
        },
        "gs_lastPlatformEventThreadId == ::pthread_self\\(\\)");
}

TEST(OcfHostInterfaceBinaryReaderTest, DecodesANetworkInterfaceStatusRecord)
{
    const std::vector<UINT8> record = HexBytes(
        "00 00 00 02 "           // interfaceIndex
        "02 "                    // ipParametersType: DHCP
        "00 08 31 30 2E 30 2E 30 2E 35 "  // "10.0.0.5"
        "18 "                    // subnetMaskLength 24
        "00 00 "                 // defaultGateway ""
        "00 03 31 2E 31 "        // "1.1"
        "00 01 78 "              // "x"
        "00 00 00 00 3B 9A CA 00 "  // networkSpeed 1e9
        "07");                   // isInterfaceUp: any non-zero is true
    const UINT8* cursor = record.data();
    UINT32 interfaceIndex = 0;
    UINT8 ipParametersType = 0;
    std::string ipAddress;
    UINT8 subnetMaskLength = 0;
    std::string defaultGateway = "old";
    std::string dnsServer;
    std::string domainName;
    UINT64 networkSpeed = 0;
    bool isInterfaceUp = false;
    // Each Read moves the cursor past what it consumed, so the calls must run in the record's
    // field order.
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, interfaceIndex));
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, ipParametersType));
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, ipAddress));
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, subnetMaskLength));
    const UINT8* beforeGateway = cursor;
    // An empty string uses only its two-byte length. It also replaces the old contents, so "old"
    // becomes "".
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, defaultGateway));
    EXPECT_EQ(beforeGateway + 2, cursor);
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, dnsServer));
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, domainName));
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, networkSpeed));
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, isInterfaceUp));
    // The whole record is consumed, with no bytes left over.
    EXPECT_EQ(record.data() + record.size(), cursor);

    EXPECT_EQ(2u, interfaceIndex);
    EXPECT_EQ(2u, ipParametersType);
    EXPECT_EQ("10.0.0.5", ipAddress);
    EXPECT_EQ(24u, subnetMaskLength);
    EXPECT_EQ("", defaultGateway);
    EXPECT_EQ("1.1", dnsServer);
    EXPECT_EQ("x", domainName);
    EXPECT_EQ(1000000000u, networkSpeed);
    EXPECT_TRUE(isInterfaceUp);

    const std::vector<UINT8> word = HexBytes("12 34");
    cursor = word.data();
    UINT16 value = 0;
    // Big-endian: the first byte is the high one, so 12 34 becomes 0x1234.
    EXPECT_TRUE(OcfHostInterfaceBinaryReader::Read(&cursor, value));
    EXPECT_EQ(0x1234u, value);
}

TEST(OcfHostInterfaceBinaryReaderDeathTest, NullCursorIsAProgrammingError)
{
    const UINT8* nowhere = nullptr;
    UINT8 value = 0;
    // A null cursor hits an assertion rather than returning false.
    EXPECT_DEATH(OcfHostInterfaceBinaryReader::Read(&nowhere, value), "(NULL|nullptr) != \\*source");
}

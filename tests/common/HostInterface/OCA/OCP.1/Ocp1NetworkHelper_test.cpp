/*
 * Tests how Ocp1NetworkHelper decodes network-interface status events and delivers them. Each test
 * builds a big-endian record with Record and queues it through OcfHostInterfaceEventHelper.
 * OcfSelectableSet::Select then dispatches it to the single registered RecordingHandler, which
 * copies every status callback into m_changes. The fixture initializes the helper and registers
 * its handler before each test, and undoes both afterwards. The cases cover full decoding, events
 * held back by a select pass that does not handle them, a text that runs past its record,
 * single-receiver registration, and an unexpected event id that aborts.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1NetworkHelper.h"

using ::testing::HasSubstr;

namespace
{
// Holds one field per argument of OnInterfaceStatusChanged, in call order, so a test can compare
// the decoded values after dispatch.
struct StatusChange
{
    UINT32 interfaceIndex;
    IPParametersType type;
    std::string ipAddress;
    UINT8 maskLength;
    std::string gateway;
    std::string dnsServer;
    std::string domainName;
    UINT64 speed;
    bool isUp;
};

// Records only status changes; the parameters-changed callback does nothing because these tests
// queue only status events.
class RecordingHandler : public Ocp1NetworkHelper::INetworkChangedEventHandler
{
public:
    void OnInterfaceStatusChanged(UINT32 interfaceIndex, IPParametersType ipParametersType,
                                  const std::string& ipAddress, UINT8 subnetMaskLength,
                                  const std::string& defaultGateway, const std::string& dnsServer,
                                  const std::string& domainName, UINT64 networkSpeed,
                                  bool isInterfaceUp) override
    {
        m_changes.push_back(StatusChange{interfaceIndex, ipParametersType, ipAddress,
                                         subnetMaskLength, defaultGateway, dnsServer, domainName,
                                         networkSpeed, isInterfaceUp});
    }
    void OnInterfaceParametersChanged(UINT32, const std::string&, UINT8, const std::string&,
                                      const std::vector<std::string>&, const std::string&, bool,
                                      UINT64, IPParametersType, IPNetworkLinkType,
                                      const std::string&, UINT16) override
    {
    }
    // Holds changes in delivery order; it stays empty when nothing was dispatched to this handler.
    std::vector<StatusChange> m_changes;
};

// The interface-status record, big-endian, padded to the record size.
class Record
{
public:
    Record& U8(UINT8 value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    Record& U32(UINT32 value)
    {
        // Shifts of 24, 16, 8 and 0 write the most significant byte first, so 7 becomes 00 00 00
        // 07.
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            m_bytes.push_back(static_cast<UINT8>(value >> shift));
        }
        return *this;
    }
    Record& U64(UINT64 value)
    {
        // Writes the high word, then the low word: 1000000000 is 0x3B9ACA00, so the record gets 00
        // 00 00 00 3B 9A CA 00.
        U32(static_cast<UINT32>(value >> 32));
        return U32(static_cast<UINT32>(value));
    }
    // The declared length is separate from the text so a test can claim more bytes than it writes,
    // as the overrun test does with 200 for an 8-character text.
    Record& Text(const std::string& text, UINT16 length)
    {
        U8(static_cast<UINT8>(length >> 8));
        U8(static_cast<UINT8>(length));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    Record& Text(const std::string& text)
    {
        return Text(text, static_cast<UINT16>(text.size()));
    }
    std::vector<UINT8> Bytes() const
    {
        std::vector<UINT8> bytes = m_bytes;
        // Pads with zeros up to MAX_EVENT_SIZE, so every queued record has the full event size
        // whatever it holds.
        bytes.resize(MAX_EVENT_SIZE, 0);
        return bytes;
    }

private:
    std::vector<UINT8> m_bytes;
};

// Field order is index, type, IP address, mask length, gateway, DNS server, domain, 64-bit speed,
// up flag; only the type and the DNS server vary between callers.
Record StatusRecord(UINT8 type, const std::string& dnsServer)
{
    Record record;
    record.U32(7).U8(type).Text("10.0.0.5").U8(24).Text("10.0.0.1").Text(dnsServer)
        .Text("example.org").U64(1000000000ULL).U8(1);
    return record;
}

class Ocp1NetworkHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before its body when initialization or registration
        // fails.
        ASSERT_TRUE(Ocp1NetworkHelper::Initialize());
        ASSERT_TRUE(Ocp1NetworkHelper::RegisterEventHandler(m_handler));
    }
    void TearDown() override
    {
        // Unregisters even when the test already did so, as OneReceiverAtATime does, then shuts
        // the helper down.
        Ocp1NetworkHelper::UnregisterEventHandler(m_handler);
        Ocp1NetworkHelper::Shutdown();
    }
    // Queues the record and lets one select pass dispatch it.
    void Dispatch(const std::vector<UINT8>& bytes)
    {
        ASSERT_TRUE(OcfHostInterfaceEventHelper::QueuePlatformEvent(
            OCF_PLATFORM_EVENT_NETWORK_INTERFACE_STATUS, bytes.data(),
            static_cast<UINT32>(bytes.size())));
        // Passing true lets this pass handle queued platform events; the zero pending count shows
        // the event was consumed even when no handler received it.
        EXPECT_EQ(0, OcfSelectableSet::Select(nullptr, nullptr, nullptr, 0, true));
        EXPECT_EQ(0u, OcfHostInterfaceEventHelper::GetPendingEventCount());
    }
    RecordingHandler m_handler;
};
}

TEST_F(Ocp1NetworkHelperTest, SelectPassDeliversTheDecodedStatus)
{
    Dispatch(StatusRecord(NETWORK_CONFIGURATION_STATIC, "10.0.0.2").Bytes());
    ASSERT_EQ(1u, m_handler.m_changes.size());
    const StatusChange& change = m_handler.m_changes[0];
    EXPECT_EQ(7u, change.interfaceIndex);
    EXPECT_EQ(NETWORK_CONFIGURATION_STATIC, change.type);
    EXPECT_EQ("10.0.0.5", change.ipAddress);
    EXPECT_EQ(24, change.maskLength);
    EXPECT_EQ("10.0.0.1", change.gateway);
    EXPECT_EQ("10.0.0.2", change.dnsServer);
    EXPECT_EQ("example.org", change.domainName);
    EXPECT_EQ(1000000000ULL, change.speed);
    EXPECT_TRUE(change.isUp);

    // Empty texts take two bytes each; a type beyond the known ones is unknown.
    Dispatch(StatusRecord(9, "").Bytes());
    ASSERT_EQ(2u, m_handler.m_changes.size());
    EXPECT_EQ("", m_handler.m_changes[1].dnsServer);
    EXPECT_EQ("example.org", m_handler.m_changes[1].domainName);
    // Type 9 is outside the known configuration types and arrives as
    // NETWORK_CONFIGURATION_UNKNOWN; the empty DNS text does not shift the domain that follows it.
    EXPECT_EQ(NETWORK_CONFIGURATION_UNKNOWN, m_handler.m_changes[1].type);
}

TEST_F(Ocp1NetworkHelperTest, EventsWaitWhenTheSelectPassDoesNotHandleThem)
{
    std::vector<UINT8> bytes = StatusRecord(NETWORK_CONFIGURATION_DHCP, "10.0.0.2").Bytes();
    ASSERT_TRUE(OcfHostInterfaceEventHelper::QueuePlatformEvent(
        OCF_PLATFORM_EVENT_NETWORK_INTERFACE_STATUS, bytes.data(), MAX_EVENT_SIZE));
    // With false, the pass leaves platform events alone: the event stays pending and nothing is
    // delivered until the next pass is given true.
    EXPECT_EQ(0, OcfSelectableSet::Select(nullptr, nullptr, nullptr, 0, false));
    EXPECT_EQ(1u, OcfHostInterfaceEventHelper::GetPendingEventCount());
    EXPECT_TRUE(m_handler.m_changes.empty());
    EXPECT_EQ(0, OcfSelectableSet::Select(nullptr, nullptr, nullptr, 0, true));
    EXPECT_EQ(1u, m_handler.m_changes.size());
}

TEST_F(Ocp1NetworkHelperTest, TextRunningPastTheRecordIsNotDelivered)
{
    Record record;
    // Declares 200 text bytes but writes only 8. Dispatch still expects the event to be consumed,
    // yet the handler gets nothing and a warning is printed to stdout.
    record.U32(7).U8(2).Text("10.0.0.5", 200);
    ::testing::internal::CaptureStdout();
    Dispatch(record.Bytes());
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Network interface event does not fit its record"));
    EXPECT_TRUE(m_handler.m_changes.empty());
}

TEST_F(Ocp1NetworkHelperTest, OneReceiverAtATime)
{
    RecordingHandler other;
    // A second registration is refused while one handler is registered. Unregistering the refused
    // handler leaves m_handler in place, as the next dispatch shows.
    EXPECT_FALSE(Ocp1NetworkHelper::RegisterEventHandler(other));
    Ocp1NetworkHelper::UnregisterEventHandler(other);
    Dispatch(StatusRecord(NETWORK_CONFIGURATION_STATIC, "10.0.0.2").Bytes());
    EXPECT_EQ(1u, m_handler.m_changes.size());
    EXPECT_TRUE(other.m_changes.empty());

    // Without a receiver an event is dropped.
    Ocp1NetworkHelper::UnregisterEventHandler(m_handler);
    // The event is still consumed (Dispatch checks the pending count), but the count stays at 1
    // because no handler is registered.
    Dispatch(StatusRecord(NETWORK_CONFIGURATION_STATIC, "10.0.0.2").Bytes());
    EXPECT_EQ(1u, m_handler.m_changes.size());
}

TEST(Ocp1NetworkHelperDeathTest, UnknownEventIsAProgrammingError)
{
    RecordingHandler handler;
    std::vector<UINT8> bytes(MAX_EVENT_SIZE, 0);
    // Calls the handler entry point directly, without the fixture, using an event id other than
    // the status event. The death message is the text of the failed check.
    EXPECT_DEATH(Ocp1NetworkHelper::HandleOcp1NetworkEvent(&handler, 2, bytes.data()),
                 "OCF_PLATFORM_EVENT_NETWORK_INTERFACE_STATUS == eventId");
}

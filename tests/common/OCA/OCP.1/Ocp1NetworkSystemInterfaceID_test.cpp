/*
 * Checks that an Ocp1NetworkSystemInterfaceID encodes as two length-prefixed blobs: a 48-byte
 * handle holding index, mask, gateway, DNS, domain, link, speed, type and MAC, then a
 * network-address blob holding the IP text. MakeInterface and the hex constants describe the same
 * interface, so an encoding built from one can be compared with the other. Decoding is checked
 * against every truncation, and CreateFromBase is checked to reject blobs whose content is cut
 * short, runs past its last field, carries an oversized text count, or has IP parameters type 4.
 */
#include "common/OCA/OCP.1/Ocp1NetworkSystemInterfaceID.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCP.1/Ocp1DecodeTestHelpers.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

namespace
{

// One reader serves every decode in these tests; it is const, so tests cannot leak state into each
// other through it.
const Ocp1Reader gs_reader;

// Index 2, mask 24, gateway "192.168.1.1", DNS "8.8.8.8", domain "lan", link
// up, 1000, DHCP, MAC 00:1A:2B:3C:4D:5E.
const char* const gs_handle =
    "00 00 00 02 18 00 0B 31 39 32 2E 31 36 38 2E 31 2E 31 00 07 38 2E 38 2E 38 2E 38 "
    "00 03 6C 61 6E 01 00 00 00 00 00 00 03 E8 02 00 1A 2B 3C 4D 5E";
// "192.168.1.10"
const char* const gs_address = "00 0C 31 39 32 2E 31 36 38 2E 31 2E 31 30";

// These are the same six bytes that end gs_handle, so the MAC set here and the MAC decoded from
// the handle compare equal.
const OcaUint8 gs_mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

// Builds the interface from the same values the hex constants spell out, so EncodeToHex of it must
// equal Marshalled().
Ocp1NetworkSystemInterfaceID MakeInterface()
{
    return Ocp1NetworkSystemInterfaceID(2, OcaString("192.168.1.10"), 24, OcaString("192.168.1.1"),
                                        OcaString("8.8.8.8"), OcaString("lan"), true, 1000,
                                        OCP1IPPARAMETERS_TYPE_DHCP, OcaBlobFixedLen<6>(gs_mac));
}

// The length is narrowed to OcaUint16, which matches the 16-bit count written before each blob.
OcaBlob Blob(const std::string& hex)
{
    const std::vector<std::uint8_t> bytes(HexBytes(hex));
    return OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data());
}

OcaNetworkSystemInterfaceID Base(const std::string& handleHex, const std::string& addressHex)
{
    return OcaNetworkSystemInterfaceID(Blob(handleHex), OcaNetworkAddress(Blob(addressHex)));
}

// Each blob is prefixed with its byte count: 0x30 is 48, the length of gs_handle
// (4+1+13+9+5+1+8+1+6), and 0x0E is 14, the address count of 2 plus its 12 text bytes.
std::string Marshalled()
{
    return std::string("00 30 ") + gs_handle + " 00 0E " + gs_address;
}

} // namespace

TEST(Ocp1NetworkSystemInterfaceID, EncodesHandleBlobThenAddressBlob)
{
    const Ocp1NetworkSystemInterfaceID id(MakeInterface());

    EXPECT_EQ(EncodeToHex(id), Marshalled());
    EXPECT_EQ(id.GetInterfaceIndex(), 2u);
    EXPECT_EQ(id.GetIPAddress(), OcaString("192.168.1.10"));
    EXPECT_EQ(id.GetSubnetMaskLength(), 24);
    EXPECT_EQ(id.GetDefaultGateway(), OcaString("192.168.1.1"));
    EXPECT_EQ(id.GetDnsServer(), OcaString("8.8.8.8"));
    EXPECT_EQ(id.GetDnsDomainName(), OcaString("lan"));
    EXPECT_EQ(id.GetIPParametersType(), OCP1IPPARAMETERS_TYPE_DHCP);
    EXPECT_TRUE(id.GetMacAddress() == OcaBlobFixedLen<6>(gs_mac));
    EXPECT_EQ(id.ToString().GetString(),
              "interfaceIndex: 2,ipAddress: 192.168.1.10,subnetMaskLength: 24,"
              "defaultGateway: 192.168.1.1,dnsServers: 8.8.8.8,linkUp: true,"
              "adapterSpeed: 1000,ipParametersType: Dhcp,macAddress: 00:1A:2B:3C:4D:5E");
}

TEST(Ocp1NetworkSystemInterfaceID, DefaultPrintsEveryLabelWithDefaults)
{
    const Ocp1NetworkSystemInterfaceID id;

    EXPECT_EQ(id.ToString().GetString(),
              "interfaceIndex: 0,ipAddress: ,subnetMaskLength: 0,defaultGateway: ,dnsServers: ,"
              "linkUp: false,adapterSpeed: 0,ipParametersType: Unknown,"
              "macAddress: 00:00:00:00:00:00");
    // A default object must also come back from CreateFromBase and re-encode byte for byte.
    std::unique_ptr<Ocp1NetworkSystemInterfaceID> copy(
        Ocp1NetworkSystemInterfaceID::CreateFromBase(id));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(EncodeToHex(*copy), EncodeToHex(id));
}

TEST(Ocp1NetworkSystemInterfaceID, DecodesAndRebuildsFromBase)
{
    // One trailing byte past the encoding checks that decoding stops at the end of the address
    // blob and leaves that byte unread.
    const std::vector<std::uint8_t> bytes(HexBytes(Marshalled() + " 77"));
    Ocp1NetworkSystemInterfaceID decoded;

    const DecodeOutcome outcome(DecodeExact(decoded, bytes, gs_reader));

    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.bytesLeft, 1u);
    EXPECT_EQ(decoded.GetDnsDomainName(), OcaString("lan"));
    std::unique_ptr<Ocp1NetworkSystemInterfaceID> created(
        Ocp1NetworkSystemInterfaceID::CreateFromBase(Base(gs_handle, gs_address)));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(EncodeToHex(*created), Marshalled());
}

TEST(Ocp1NetworkSystemInterfaceID, EveryTruncationFailsWithinTheInput)
{
    const std::vector<std::uint8_t> bytes(HexBytes(Marshalled()));
    // Counts run from 0 to 65, since the full encoding is 2+48+2+14 = 66 bytes. Every prefix must
    // fail, and consumed plus bytesLeft must equal the cut, so no read ever reaches past the bytes
    // it was given.
    for (std::size_t count = 0; count < bytes.size(); ++count)
    {
        Ocp1NetworkSystemInterfaceID id(MakeInterface());
        const DecodeOutcome outcome(DecodeExact(id, bytes, count, gs_reader));
        EXPECT_FALSE(outcome.result) << count;
        EXPECT_EQ(outcome.consumed + outcome.bytesLeft, count) << count;
    }
}

TEST(Ocp1NetworkSystemInterfaceID, BlobsThatDoNotEndAfterTheirLastFieldFail)
{
    const std::vector<std::uint8_t> handle(HexBytes(gs_handle));
    // Every cut of the handle blob's content, read from a blob of that length.
    for (std::size_t count = 0; count < handle.size(); ++count)
    {
        // Each count below 48 gives a handle blob whose stated length ends inside some field, and
        // such a blob must be rejected.
        const OcaNetworkSystemInterfaceID base(
            OcaBlob(static_cast<OcaUint16>(count), handle.data()),
            OcaNetworkAddress(Blob(gs_address)));
        std::unique_ptr<Ocp1NetworkSystemInterfaceID> created(
            Ocp1NetworkSystemInterfaceID::CreateFromBase(base));
        EXPECT_EQ(created, nullptr) << count;
    }

    struct Case
    {
        const char* name;
        std::string handle;
        std::string address;
    };
    // Both blobs must end exactly after their last field. A gateway count of FF FF claims more
    // bytes than the 48-byte handle holds.
    const Case cases[] = {
        {"extra handle byte", std::string(gs_handle) + " 00", gs_address},
        {"extra address byte", gs_handle, std::string(gs_address) + " 00"},
        {"address text count too large", gs_handle, "00 0D 31 39 32 2E 31 36 38 2E 31 2E 31 30"},
        {"gateway count of 65535",
         "00 00 00 02 18 FF FF 31 39 32 2E 31 36 38 2E 31 2E 31 00 07 38 2E 38 2E 38 2E 38 "
         "00 03 6C 61 6E 01 00 00 00 00 00 00 03 E8 02 00 1A 2B 3C 4D 5E",
         gs_address},
        {"empty address blob", gs_handle, ""},
    };
    for (const Case& c : cases)
    {
        const OcaNetworkSystemInterfaceID base(Base(c.handle, c.address));
        std::unique_ptr<Ocp1NetworkSystemInterfaceID> created(
            Ocp1NetworkSystemInterfaceID::CreateFromBase(base));
        EXPECT_EQ(created, nullptr) << c.name;
    }
}

TEST(Ocp1NetworkSystemInterfaceID, IpParametersTypeFourMakesEveryGetterDefault)
{
    std::string handle(gs_handle);
    // The type byte sits just before the six MAC bytes.
    const std::string::size_type typeAt(handle.size() - std::string(" 00 1A 2B 3C 4D 5E").size() - 2);
    ASSERT_EQ(handle.substr(typeAt, 2), "02");
    handle.replace(typeAt, 2, "04");
    Ocp1NetworkSystemInterfaceID id;
    id.SetSystemInterfaceHandle(Blob(handle));
    id.SetNetworkAddress(OcaNetworkAddress(Blob(gs_address)));

    // With type 4, every getter falls back to its default, including the index and MAC that the
    // blob still holds.
    EXPECT_EQ(id.GetInterfaceIndex(), 0u);
    EXPECT_EQ(id.GetIPAddress(), OcaString(""));
    EXPECT_EQ(id.GetSubnetMaskLength(), 0);
    EXPECT_EQ(id.GetDefaultGateway(), OcaString(""));
    EXPECT_EQ(id.GetDnsServer(), OcaString(""));
    EXPECT_EQ(id.GetDnsDomainName(), OcaString(""));
    EXPECT_EQ(id.GetIPParametersType(), OCP1IPPARAMETERS_TYPE_UNKNOWN);
    EXPECT_TRUE(id.GetMacAddress() == OcaBlobFixedLen<6>());

    // Scoped host interface whose log sink must then hold exactly one line: the warning from
    // CreateFromBase's rejection.
    ScopedHostInterface host;
    std::unique_ptr<Ocp1NetworkSystemInterfaceID> created(
        Ocp1NetworkSystemInterfaceID::CreateFromBase(id));
    EXPECT_EQ(created, nullptr);
    ASSERT_EQ(host.Sink().Count(), 1u);
    EXPECT_EQ(host.Sink().Lines()[0].level, OCA_LOG_LVL_WARNING);
    EXPECT_TRUE(host.Sink().HasMessage(
        "Network system interface ID not an Ocp1NetworkSystemInterfaceID."));
}

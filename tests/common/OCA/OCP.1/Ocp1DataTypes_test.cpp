/*
 * Tests the OCP.1 helpers for the IP parameters type enum: its one-byte wire size, its default, a
 * decode that fails once values run out, and its text form. It also tests the colon-separated hex
 * text of a six-byte MAC address.
 */
#include "common/OCA/OCP.1/Ocp1DataTypes.h"

#include <gtest/gtest.h>

#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"

TEST(Ocp1DataTypes, IpParametersTypeTravelsAsOneByteUpToStatic)
{
    const Ocp1Reader reader;
    const std::vector<OcaUint8> bytes(HexBytes("03 04"));
    const OcaUint8* cursor(bytes.data());
    OcaUint32 bytesLeft(2);
    Ocp1IPParametersType type(OCP1IPPARAMETERS_TYPE_DHCP);

    // Two bytes are offered one value at a time, and the first byte decodes to STATIC.
    EXPECT_TRUE(UnmarshalValue<Ocp1IPParametersType>(type, bytesLeft, &cursor, reader));
    EXPECT_EQ(type, OCP1IPPARAMETERS_TYPE_STATIC);
    // The second byte is rejected, yet it is still consumed (bytesLeft reaches 0) and type keeps
    // its previous value.
    EXPECT_FALSE(UnmarshalValue<Ocp1IPParametersType>(type, bytesLeft, &cursor, reader));
    EXPECT_EQ(type, OCP1IPPARAMETERS_TYPE_STATIC);
    EXPECT_EQ(bytesLeft, 0u);

    const Ocp1Writer writer;
    EXPECT_EQ(GetSizeValue<Ocp1IPParametersType>(OCP1IPPARAMETERS_TYPE_DHCP, writer), 1u);
    EXPECT_EQ(GetDefaultValue<Ocp1IPParametersType>(), OCP1IPPARAMETERS_TYPE_UNKNOWN);
}

TEST(Ocp1DataTypes, TextsOfIpParametersTypeAndMacAddress)
{
    EXPECT_EQ(ValueToString(OCP1IPPARAMETERS_TYPE_STATIC).GetString(), "Static");
    EXPECT_EQ(ValueToString(OCP1IPPARAMETERS_TYPE_LINK_LOCAL).GetString(), "LinkLocal");
    // A value with no name falls back to its decimal number.
    EXPECT_EQ(ValueToString(static_cast<Ocp1IPParametersType>(200)).GetString(), "200");

    const OcaUint8 mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    // Each byte prints as two upper-case hex digits, joined by colons.
    EXPECT_EQ(ValueToMacAddressString(OcaBlobFixedLen<6>(mac)).GetString(), "00:1A:2B:3C:4D:5E");
}

/*
 * Tests the library-volume value types: a type identifier made of an organization authority plus a
 * number, the metadata record that carries it, and the volume template that pairs metadata with a
 * parameter-set payload. Each test builds a value and checks its exact byte encoding through the
 * shared EncodeToHex helper, its text form, and its equality. It also checks decoding through the
 * shared round-trip helper, and that refused input leaves the target equal to the default.
 * SampleMetadata supplies one fully populated record that several tests reuse. Death tests cover
 * the access-level assertion in the constructor and the null-buffer assertions.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaLibVol.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolMetadata.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolType.h"
#include "ValueCodecCheck.h"

using namespace ValueCodecCheck;

namespace
{
// A non-default three-byte organization identifier; it appears verbatim as FA 2E E9 at the start
// of the type encodings below.
const OcaUint8 gs_alliance[] = {0xFA, 0x2E, 0xE9};

// Every field set to a recognisable value: the name "Preset" encodes as 00 06 and then six ASCII
// bytes, the type has the default authority and the param-set standard id (1 on the wire), FULL
// access encodes as 03, and the version is 3.
OcaLibVolMetadata SampleMetadata()
{
    return OcaLibVolMetadata(OcaString("Preset"), OcaLibVolType(OcaOrganizationID(), OCALIBVOLSTANDARDTYPEID_PARAM_SET),
                             OCALIBACCESS_FULL, 3, OcaString("Ctl"),
                             OcaTimePTP(false, OcaPTPSeconds(0x12345678), 5));
}
} // namespace

TEST(OcaLibVolType, TextNamesStandardTypesOnlyForTheirOwnNumbers)
{
    // One expectation per row; a null authority selects the default-constructed organization,
    // which prints as AES70.
    struct Case
    {
        const OcaUint8* authority;
        OcaUint32 id;
        const char* text;
    };
    // With the default authority, only 0, 1 and 3 get names, and any other number prints in
    // decimal. With a non-default authority, even id 1 prints as a number, so the standard names
    // apply only under the default authority.
    const Case cases[] = {
        {nullptr, 1, "authority: AES70,id: ParamSet"},
        {nullptr, 3, "authority: AES70,id: Program"},
        {nullptr, 0, "authority: AES70,id: None"},
        {nullptr, 9, "authority: AES70,id: 9"},
        // Numbers whose low byte names a standard type are still printed in full.
        {nullptr, 257, "authority: AES70,id: 257"},
        {nullptr, 0x01000002, "authority: AES70,id: 16777218"},
        {gs_alliance, 7, "authority: {fa:2e:e9},id: 7"},
        {gs_alliance, 1, "authority: {fa:2e:e9},id: 1"},
    };
    for (const Case& c : cases)
    {
        const OcaOrganizationID authority = (nullptr == c.authority) ? OcaOrganizationID() : OcaOrganizationID(c.authority);
        EXPECT_EQ(OcaLibVolType(authority, c.id).ToString().GetString(), c.text);
    }
}

TEST(OcaLibVolType, EncodesAuthorityBytesThenId)
{
    const OcaLibVolType type(OcaOrganizationID(gs_alliance), 7);
    // First the authority's three bytes, then the id in four big-endian bytes: 7 becomes 00 00 00
    // 07, which gives seven bytes in all.
    EXPECT_EQ(EncodeToHex(type), "FA 2E E9 00 00 00 07");
    ExpectRoundTripAndTruncationsReset(type);
    // Equality depends on both parts: changing only the id or only the authority makes the values
    // differ.
    EXPECT_NE(type, OcaLibVolType(OcaOrganizationID(gs_alliance), 8));
    EXPECT_NE(type, OcaLibVolType(OcaOrganizationID(), 7));
}

TEST(OcaLibVolMetadata, EncodesFieldsInOrderAndPrintsThem)
{
    const OcaLibVolMetadata metadata = SampleMetadata();
    // The update is 13 bytes: the false flag as 00, the seconds 0x12345678 zero-padded to eight
    // bytes, and then nanoseconds 5 in four bytes.
    EXPECT_EQ(EncodeToHex(metadata),
              "00 06 50 72 65 73 65 74 "  // name
              "00 00 00 00 00 00 01 "     // type
              "03 "                       // access
              "00 00 00 03 "              // version
              "00 03 43 74 6C "           // creator
              "00 00 00 00 00 12 34 56 78 00 00 00 05");
    // Nested values print in braces; the update prints as seconds in decimal (0x12345678 =
    // 305419896) and nanoseconds as nine digits.
    EXPECT_EQ(metadata.ToString().GetString(),
              "name: Preset,type: {authority: AES70,id: ParamSet},access: Full,version: 3,creator: Ctl,"
              "update: 305419896.000000005");
    ExpectRoundTripAndTruncationsReset(metadata);
}

TEST(OcaLibVolMetadata, AccessFromTheWireMayBeReadExpandButNotNone)
{
    // The head is the name "A" followed by the type (default authority, id 1). The tail is version
    // 1, the creator "B" and a 13-byte zero update, so only the access byte in between varies.
    const std::string head = "00 01 41 00 00 00 00 00 00 01 ";
    const std::string tail = " 00 00 00 01 00 01 42 00 00 00 00 00 00 00 00 00 00 00 00 00";
    OcaLibVolMetadata metadata;
    // Access byte 02 is READ_EXPAND. It is accepted from the wire, even though the constructor's
    // assertion rejects it for locally built metadata.
    ASSERT_TRUE(DecodeFromHex(metadata, head + "02" + tail).result);
    EXPECT_EQ(metadata.GetAccess(), OCALIBACCESS_READ_EXPAND);
    // 00 (NONE) and 04 (past the known values) are both refused. The target starts as
    // SampleMetadata, so the default comparison shows that a failed decode resets every field
    // rather than keeping the old ones.
    for (const char* access : {"00", "04"})
    {
        OcaLibVolMetadata decoded = SampleMetadata();
        EXPECT_FALSE(DecodeFromHex(decoded, head + access + tail).result) << access;
        EXPECT_EQ(decoded, OcaLibVolMetadata());
        EXPECT_EQ(decoded.GetAccess(), OCALIBACCESS_READ_ONLY);
        EXPECT_EQ(decoded.GetName().GetString(), "");
    }
}

TEST(OcaLibVol, DefaultVolumeEncodesAs35Bytes)
{
    const OcaLibVol<OcaLibVolData_ParamSet> volume;
    // 35 = 29 bytes of metadata (2 + 7 + 1 + 4 + 2 + 13) plus 6 bytes of data: the target block
    // type in four bytes and the empty blob's two-byte length. The default access is READ_ONLY
    // (01), not zero.
    EXPECT_EQ(EncodeToHex(volume),
              "00 00 "                                    // name
              "00 00 00 00 00 00 00 "                     // type
              "01 "                                       // access READ_ONLY
              "00 00 00 00 "                              // version
              "00 00 "                                    // creator
              "00 00 00 00 00 00 00 00 00 00 00 00 00 "   // update
              "00 00 00 00 00 00");                       // target block type, empty blob
    EXPECT_EQ(volume.GetSize(Writer()), 35u);
    EXPECT_EQ(volume.ToString().GetString(),
              "metadata: {name: ,type: {authority: AES70,id: None},access: ReadOnly,version: 0,creator: ,"
              "update: 0.000000000},data: {targetBlockType: 0,parData: {size: 0}}");
}

TEST(OcaLibVol, RoundTripsMetadataAndData)
{
    const OcaUint8 parameters[] = {1, 2, 3};
    // A three-byte parameter blob under target block type 0x1000, so the data part is not default.
    const OcaLibVol<OcaLibVolData_ParamSet> volume(SampleMetadata(),
                                                   OcaLibVolData_ParamSet(0x1000, OcaBlob(3, parameters)));
    ExpectRoundTripAndTruncationsReset(volume);
    // The metadata is the same on both sides; only the data differs, and the volumes compare
    // unequal.
    EXPECT_NE(volume, OcaLibVol<OcaLibVolData_ParamSet>(SampleMetadata(), OcaLibVolData_ParamSet()));
    EXPECT_EQ(volume.GetData().GetTargetBlockType(), 0x1000u);
}

TEST(OcaLibVolDeathTest, MetadataBuiltLocallyIsReadOnlyOrFull)
{
    // The constructor allows only READ_ONLY or FULL. READ_EXPAND dies here even though decoding
    // accepts it.
    EXPECT_DEATH(OcaLibVolMetadata(OcaString("x"), OcaLibVolType(), OCALIBACCESS_READ_EXPAND, 0, OcaString("y"),
                                   OcaTimePTP()),
                 "\\(OCALIBACCESS_READ_ONLY == access\\) \\|\\| \\(OCALIBACCESS_FULL == access\\)");
    // The pattern matches a fragment of the same assertion text, so it holds for NONE as well.
    EXPECT_DEATH(OcaLibVolMetadata(OcaString("x"), OcaLibVolType(), OCALIBACCESS_NONE, 0, OcaString("y"),
                                   OcaTimePTP()),
                 "OCALIBACCESS_FULL == access");
    OcaLibVol<OcaLibVolData_ParamSet> volume;
    OcaUint32 bytesLeft = 0;
    // The pattern allows the assertion text to spell the null check as either NULL or nullptr.
    EXPECT_DEATH(volume.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    EXPECT_DEATH(volume.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
}

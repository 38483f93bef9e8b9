/*
 * Checks that an object search result marshals its object number, class identification, container
 * path, role and label in that order, prints them, and decodes back to an equal value. A second
 * test cuts the known-good encoding at every shorter length and requires each decode to fail and
 * leave a default result, whatever the object held before.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaObjectSearchResult.h"
#include "support/ValueCodec.h"

namespace
{
const OcaUint16 gs_gainClass[] = {1, 1, 1, 5};
// oNo 4096, class 1.1.1.5 version 2, path {100, 4200}, role "Gain", label "L".
const char* const gs_resultHex =
    "00 00 10 00 00 04 00 01 00 01 00 01 00 05 00 02 00 02 00 00 00 64 00 00 10 68 00 04 47 61 69 6E 00 01 4C";

// Builds a fresh copy of the encoded value on each call, so each comparison uses an unmodified
// original.
OcaObjectSearchResult GainResult()
{
    OcaONoPath path;
    path.Add(100);
    path.Add(4200);
    return OcaObjectSearchResult(4096, OcaClassIdentification(OcaClassID(4, gs_gainClass), 2), path,
                                 OcaString("Gain"), OcaString("L"));
}

TEST(OcaObjectSearchResultTest, EncodesEveryFieldAndPrints)
{
    EXPECT_EQ(EncodeToHex(GainResult()), gs_resultHex);
    // The printed container path shows only its count, not the object numbers 100 and 4200 it
    // holds.
    EXPECT_EQ(GainResult().ToString().GetString(),
              "oNo: 4096,classIdentification: {classID: {1.1.1.5},version: 2},containerPath: {count: 2},"
              "role: Gain,label: L");
    // Empty fields still travel.
    EXPECT_EQ(EncodeToHex(OcaObjectSearchResult()), "00 00 00 00 00 00 00 00 00 00 00 00 00 00");

    OcaObjectSearchResult decoded;
    // Decoding starts from a default object, so equality with GainResult proves that every field
    // was read from the bytes.
    EXPECT_TRUE(DecodeFromHex(decoded, gs_resultHex).result);
    EXPECT_EQ(decoded, GainResult());
    EXPECT_NE(decoded, OcaObjectSearchResult());
}

TEST(OcaObjectSearchResultTest, CutShortAnywhereClearsEveryField)
{
    const std::vector<OcaUint8> good(HexBytes(gs_resultHex));
    // Lengths run from 0 to one short of the full size, so every proper prefix is tried, the empty
    // input included.
    for (std::size_t length(0); length < good.size(); ++length)
    {
        SCOPED_TRACE(length);
        // Starting from a populated result makes the reset to defaults visible after each failure.
        OcaObjectSearchResult result(GainResult());
        EXPECT_FALSE(DecodeFromHex(result, ToHex(good.data(), length)).result);
        EXPECT_EQ(result, OcaObjectSearchResult());
        EXPECT_EQ(result.GetRole(), OcaString());
        EXPECT_EQ(result.GetLabel(), OcaString());
        EXPECT_EQ(result.GetContainerPath().GetCount(), 0u);
    }
}
}

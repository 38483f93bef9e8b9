/*
 * Pins the Korvell identifier schemes. ONO_DEF builds an object number from five fields, category
 * and block in the top byte, channel in the next, then type, then instance in the low byte, and
 * the _FROM macros split it again. Filter codes run 1 to 37 in a fixed order, vendor class IDs
 * extend their base class ID by one field, and a set of device limits and level codes is held to
 * fixed values.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "korvell/KorvellDeviceLimits.h"
#include "korvell/KorvellFilterTypes.h"
#include "korvell/KorvellMetadataLevels.h"
#include "korvell/KorvellObjectNumbers.h"
#include "korvell/ZavEduziveAgents/KorvellCtrlrNetwork.h"
#include "korvell/ZavEduziveAgents/KorvellGwyMetadata.h"
#include "korvell/ZavEduziveAgents/KorvellMetadata.h"
#include "korvell/ZavEduziveAgents/KorvellNetwork.h"
#include "korvell/ZavEduziveAgents/KorvellNetworkGwy.h"
#include "korvell/ZavEduziveWorkers/KorvellOcaIdentify.h"

namespace
{
TEST(KorvellObjectNumbers, ComposeAndSplitTheFiveFields)
{
    // Trace: DSP and input give the top byte 0x11, channel 0 the next byte, gain the type byte
    // 0x01 and instance 0 the low byte, so 0x11000100.
    EXPECT_EQ(ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_GAIN, 0), 0x11000100u);
    // Channel 2 lands in bits 16 to 23 and instance 31 in the low byte as 0x1f.
    EXPECT_EQ(ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 2, ONO_TYP_EQ, 31), 0x1202041fu);
    // Channel and instance are masked to their eight bits.
    EXPECT_EQ(ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 256, ONO_TYP_GAIN, 0), 0x11000100u);
    EXPECT_EQ(ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_GAIN, 256), 0x11000100u);
    // 257 keeps only 1 and 258 only 2, giving 0x11010102.
    EXPECT_EQ(ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 257, ONO_TYP_GAIN, 258), 0x11010102u);
    EXPECT_EQ(ONO_CHNL(256), 0u);
    EXPECT_EQ(ONO_INST(256), 0u);
    // ONO_CHNL alone shifts a channel into bits 16 to 23 after masking.
    EXPECT_EQ(ONO_CHNL(0xff), 0x00ff0000u);

    EXPECT_EQ(ONO_CHNL_FROM(0x11000100), 0u);
    // The _FROM macros read the same bytes back; all ones yields 0xff for the channel, so no
    // higher bits leak in.
    EXPECT_EQ(ONO_INST_FROM(0x20000502), 2u);
    EXPECT_EQ(ONO_CHNL_FROM(0x1202041f), 2u);
    EXPECT_EQ(ONO_INST_FROM(0x1202041f), 31u);
    EXPECT_EQ(ONO_CHNL_FROM(0xffffffff), 0xffu);

    // The static_assert shows ONO_DEF yields a constant expression.
    static_assert(ONO_DEF(ONO_CAT_METADATA, ONO_BLK_GENERAL, 0, 0, 0) == 0x80000000u, "usable at compile time");
}

// Every fixed object number is written both composed and as a literal, so a change to a field
// value or shift breaks here.
TEST(KorvellObjectNumbers, TheFixedNumbersComeOutOfTheComposer)
{
    struct Case
    {
        OcaONo composed;
        OcaONo expected;
    };
    // Some different names are expected to compose the same number: the EP speaker and GW meter
    // observers, the EP and GW network meters, and the two metadata agents.
    const Case cases[] = {
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_GAIN, 0), 0x11000100},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_DELAY, 0), 0x11000200},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_MUTE, 0), 0x11000300},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_EQ, 0), 0x11000400},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_FIR, 0), 0x11000500},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_SWITCH, 0), 0x11000700},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_CH_SEL, 0), 0x11000800},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_EP_MRT, 0), 0x11003900},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 0, ONO_TYP_GAIN, 0), 0x12000100},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 0, ONO_TYP_DELAY, 0), 0x12000200},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 0, ONO_TYP_MUTE, 0), 0x12000300},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 0, ONO_TYP_EQ, 0), 0x12000400},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 0, ONO_TYP_FIR, 0), 0x12000500},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 0, ONO_TYP_LIMITER, 0), 0x12000600},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 0, ONO_TYP_CLASSIC_EQ, 0), 0x12000900},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 0, ONO_TYP_EP_APF, 0), 0x12003a00},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, 0, ONO_TYP_EP_APFENABLE, 0), 0x12003c00},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, 0, ONO_TYP_GAIN, 0), 0x18000100},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, 0, ONO_TYP_DELAY, 0), 0x18000200},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, 0, ONO_TYP_MUTE, 0), 0x18000300},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, 0, ONO_TYP_EQ, 0), 0x18000400},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, 0, ONO_TYP_LIMITER, 0), 0x18000600},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, 0, ONO_TYP_LIMITER, 1), 0x18000601},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, 0, ONO_TYP_SWITCH, 0), 0x18000700},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, 0, ONO_TYP_CLASSIC_EQ, 0), 0x18000900},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_XLR_OUTPUT, 0, ONO_TYP_SWITCH, 0), 0x19000700},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_XLR_OUTPUT, 0, ONO_TYP_SWITCH, 2), 0x19000702},
        {ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_NET_OUTPUT, 0, ONO_TYP_SWITCH, 0), 0x1a000700},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_EP_OBSERVER_SPEAKER), 0x20000500},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_EP_OBSERVER_METER), 0x20000502},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_EP_OBSERVER_NETWORK), 0x20000504},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_GW_OBSERVER_METER), 0x20000500},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_GW_OBSERVER_NETWORK), 0x20000502},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_EP_RAIL_VOLTAGE_POS, 0), 0x20002000},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_EP_RAIL_VOLTAGE_NEG, 0), 0x20002100},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_EP_ANGLE_X, 0), 0x20002200},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_EP_POWER_OK, 0), 0x20002500},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_EP_KORVELL_NETWORK, 0), 0x20003200},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_GW_KORVELL_NETWORK, 0), 0x20003200},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_EP_DSP_OK, 0), 0x20003700},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_INPUT, 0, ONO_TYP_CLIP, 0), 0x21000400},
        {ONO_DEF(ONO_CAT_METER, ONO_BLK_OUTPUT, 0, ONO_TYP_EP_SPEAKER_INFO_SPECTRAL_IMPEDANCE, 0), 0x22003f00},
        {ONO_DEF(ONO_CAT_GENERAL, ONO_BLK_GENERAL, 0, ONO_TYP_CTRLR_NETWORK, 0), 0x30000b00},
        {ONO_DEF(ONO_CAT_GENERAL, ONO_BLK_GENERAL, 0, ONO_TYP_EP_POWER, 0), 0x30002600},
        {ONO_DEF(ONO_CAT_GENERAL, ONO_BLK_GENERAL, 0, ONO_TYP_EP_DSP_OK_CONTROL, 0), 0x30003800},
        {ONO_DEF(ONO_CAT_SYSTEM, ONO_BLK_GENERAL, 0, ONO_TYP_IDENTIFY, 0), 0x40000000},
        {ONO_DEF(ONO_CAT_METADATA, ONO_BLK_GENERAL, 0, 0, 0), 0x80000000},
        {ONO_DEF(ONO_CAT_GW_METADATA, ONO_BLK_GENERAL, 0, 0, 0), 0x80000000},
    };
    for (const Case& c : cases)
    {
        // On failure the expected number is printed in hex to match the table.
        EXPECT_EQ(c.composed, c.expected) << std::hex << c.expected;
    }
}

TEST(KorvellObjectNumbers, ProductTypesCountFromThirtyTwo)
{
    // Type constants are stored already shifted; shifting back by ONO_TYP_SHFT gives the type
    // number, and the first product type, byte 0x20 in 0x20002000, is ONO_TYP_PRODUCT_SPECIFIC,
    // 32.
    EXPECT_EQ(ONO_TYP_EP_RAIL_VOLTAGE_POS >> ONO_TYP_SHFT, ONO_TYP_PRODUCT_SPECIFIC);
    // Byte 0x32 in the network meter rows reads as 50.
    EXPECT_EQ(ONO_TYP_EP_KORVELL_NETWORK >> ONO_TYP_SHFT, 50u);
    // The same reading gives 0x39 as 57 and 0x3a as 58 in the table above.
    EXPECT_EQ(ONO_TYP_EP_MRT >> ONO_TYP_SHFT, 57u);
    EXPECT_EQ(ONO_TYP_EP_APF >> ONO_TYP_SHFT, 58u);
    // 0x3f, the highest type byte the table uses, is 63.
    EXPECT_EQ(ONO_TYP_EP_SPEAKER_INFO_SPECTRAL_IMPEDANCE >> ONO_TYP_SHFT, 63u);
    // The gateway gives 58 and 59 meanings of its own.
    EXPECT_EQ(ONO_TYP_GW_LAN_STREAMS, ONO_TYP_EP_LAN_STREAMS);
    EXPECT_EQ(ONO_TYP_GW_MRT, ONO_TYP_EP_MRT);
    // 58 here equals the number of ONO_TYP_EP_APF above.
    EXPECT_EQ(ONO_TYP_GW_ROLE_ACT >> ONO_TYP_SHFT, 58u);
    EXPECT_EQ(ONO_TYP_GW_ROLE_CUR >> ONO_TYP_SHFT, 59u);
    // Meter and control types share numbers; the category tells them apart.
    EXPECT_EQ(ONO_TYP_CLIP, ONO_TYP_EQ);
}

// Stringizes the enumerator so each row carries its own name for the pass checks and failure
// messages.
#define FILTER_CODE(name) {name, #name}

// The table lists every filter code in expected order, so each row must equal its position,
// counting from 1.
TEST(KorvellFilterTypes, CodesOneToThirtySevenWithLowAndHighPassPairsFromTen)
{
    struct Case
    {
        OcaInt32 code;
        const char* name;
    };
    const Case cases[] = {
        FILTER_CODE(IIR_PEQ),
        FILTER_CODE(IIR_ALL_PASS),
        FILTER_CODE(IIR_HS),
        FILTER_CODE(IIR_LS),
        FILTER_CODE(FIR_PEQ),
        FILTER_CODE(FIR_RAISED_COSINE),
        FILTER_CODE(Butterworth_1st_Order),
        FILTER_CODE(Butterworth_2nd_Order),
        FILTER_CODE(Butterworth_Higher_Order),
        FILTER_CODE(Butterworth_2nd_Order_Low_Pass_12dB),
        FILTER_CODE(Butterworth_2nd_Order_High_Pass_12dB),
        FILTER_CODE(Butterworth_3rd_Order_Low_Pass_18dB),
        FILTER_CODE(Butterworth_3rd_Order_High_Pass_18dB),
        FILTER_CODE(Butterworth_4th_Order_Low_Pass_24dB),
        FILTER_CODE(Butterworth_4th_Order_High_Pass_24dB),
        FILTER_CODE(Butterworth_8th_Order_Low_Pass_48dB),
        FILTER_CODE(Butterworth_8th_Order_High_Pass_48dB),
        FILTER_CODE(Linkwitz_Riley_2nd_Order_Low_Pass_12dB),
        FILTER_CODE(Linkwitz_Riley_2nd_Order_High_Pass_12dB),
        FILTER_CODE(Linkwitz_Riley_4th_Order_Low_Pass_24dB),
        FILTER_CODE(Linkwitz_Riley_4th_Order_High_Pass_24dB),
        FILTER_CODE(Linkwitz_Riley_8th_Order_Low_Pass_48dB),
        FILTER_CODE(Linkwitz_Riley_8th_Order_High_Pass_48dB),
        FILTER_CODE(FIR_Low_Pass_24dB),
        FILTER_CODE(FIR_High_Pass_24dB),
        FILTER_CODE(FIR_Low_Pass_48dB),
        FILTER_CODE(FIR_High_Pass_48dB),
        FILTER_CODE(FIR_Low_Pass_Brickwall),
        FILTER_CODE(FIR_High_Pass_Brickwall),
        FILTER_CODE(Bessel_2nd_Order_Low_Pass_12dB),
        FILTER_CODE(Bessel_2nd_Order_High_Pass_12dB),
        FILTER_CODE(Bessel_3rd_Order_Low_Pass_18dB),
        FILTER_CODE(Bessel_3rd_Order_High_Pass_18dB),
        FILTER_CODE(Bessel_4th_Order_Low_Pass_24dB),
        FILTER_CODE(Bessel_4th_Order_High_Pass_24dB),
        FILTER_CODE(Bessel_8th_Order_Low_Pass_48dB),
        FILTER_CODE(Bessel_8th_Order_High_Pass_48dB),
    };
    // Stops here if a row is added or lost, since the loop alone would then report shifted codes
    // for every later row.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), 37u);
    OcaInt32 expected(1);
    for (const Case& c : cases)
    {
        // Copied into a string so find can look for the pass markers.
        const std::string name(c.name);
        EXPECT_EQ(c.code, expected) << name;
        // From code 10 the codes pair up, low pass on even and high pass on odd:
        // Butterworth_2nd_Order_Low_Pass_12dB is 10 and its high-pass partner 11; codes below 10
        // have neither.
        if (c.code >= 10)
        {
            const bool lowPass(name.find("_Low_Pass_") != std::string::npos);
            const bool highPass(name.find("_High_Pass_") != std::string::npos);
            // A name with neither marker fails one of the two checks, so every code from 10 must
            // carry one.
            EXPECT_EQ(lowPass, c.code % 2 == 0) << name;
            EXPECT_EQ(highPass, c.code % 2 == 1) << name;
        }
        ++expected;
    }
}

TEST(KorvellVendorClasses, ClassIdsAppendOneVendorFieldToTheirBase)
{
    struct Case
    {
        const char* name;
        // Held by reference so the row reads the class's own static ID.
        const OcaClassID& classID;
        const char* text;
        OcaClassVersionNumber version;
    };
    const Case cases[] = {
        {"KorvellMetadata", KorvellMetadata::CLASS_ID, "1.2.32768", KorvellMetadata::CLASS_VERSION},
        {"KorvellGwyMetadata", KorvellGwyMetadata::CLASS_ID, "1.2.32771", KorvellGwyMetadata::CLASS_VERSION},
        {"KorvellNetwork", KorvellNetwork::CLASS_ID, "1.2.32772", KorvellNetwork::CLASS_VERSION},
        {"KorvellNetworkGwy", KorvellNetworkGwy::CLASS_ID, "1.2.32774", KorvellNetworkGwy::CLASS_VERSION},
        {"KorvellCtrlrNetwork", KorvellCtrlrNetwork::CLASS_ID, "1.2.32775", KorvellCtrlrNetwork::CLASS_VERSION},
        {"KorvellOcaIdentify", KorvellOcaIdentify::CLASS_ID, "1.1.1.21.32773", KorvellOcaIdentify::CLASS_VERSION},
    };
    for (const Case& c : cases)
    {
        // Compared as text, so the field count and each field value are checked at once.
        EXPECT_EQ(c.classID.ToString().GetString(), c.text) << c.name;
        // The vendor classes add 0 to their base's version.
        EXPECT_EQ(c.version, OcaAgent::CLASS_VERSION) << c.name;
    }
    // The agents sit at level 3, so the level alone cannot tell an endpoint
    // metadata agent from a gateway one; the identify actuator sits at 5.
    EXPECT_EQ(KorvellMetadata::CLASS_ID.GetFieldCount(), 3);
    EXPECT_EQ(KorvellGwyMetadata::CLASS_ID.GetFieldCount(), 3);
    EXPECT_EQ(KorvellCtrlrNetwork::CLASS_ID.GetFieldCount(), 3);
    EXPECT_EQ(KorvellOcaIdentify::CLASS_ID.GetFieldCount(), 5);
    // StartsWith confirms the identify ID is the actuator's four fields with one appended,
    // matching its text 1.1.1.21.32773.
    EXPECT_TRUE(KorvellOcaIdentify::CLASS_ID.StartsWith(OcaIdentificationActuator::CLASS_ID));
    EXPECT_EQ(OcaIdentificationActuator::CLASS_ID.ToString().GetString(), "1.1.1.21");
    // The property indexes of the two metadata classes never collide.
    EXPECT_EQ(KorvellMetadata::ACTIVE_FILTER_IDX_SET, 24);
    // Gateway property indexes run from 1001 to 1020 while the endpoint agent's reach 24, as the
    // announcement table also uses.
    EXPECT_EQ(KorvellGwyMetadata::GWY_ZONE_IIR, 1001);
    EXPECT_EQ(KorvellGwyMetadata::GWY_DSP_MUTE, 1020);
}

// Holds derived limits and level codes to fixed values, so a change in the headers that compute
// them shows here; AMP_MODULE_FROM_CHANNEL maps channel 2 to 0 and channel 3 to 1.
TEST(KorvellDeviceConstants, DerivedLimitsAndLevelCodes)
{
    EXPECT_EQ(NUM_XOVR_FILTERS, 8);
    EXPECT_EQ(NUM_BIQUADS, 18);
    EXPECT_EQ(AMP_MODULE_FROM_CHANNEL(2), 0);
    EXPECT_EQ(AMP_MODULE_FROM_CHANNEL(3), 1);
    EXPECT_EQ(AMP_MODULES_IN_USE, 1);
    // SAMPLE_RATE can be compared exactly as a double because 48000 is exactly representable.
    EXPECT_EQ(SAMPLE_RATE, 48000.0);
    EXPECT_EQ(METADATA_INPUT_TOTAL, 0);
    EXPECT_EQ(METADATA_GWY, 4);
    EXPECT_EQ(METADATA_OUTPUT, 6);
    EXPECT_EQ(METADATA_CHANNEL_OUTPUT(2), 2);
    EXPECT_EQ(RMS_OUTPUT_1_DEFAULT, 18);
    EXPECT_EQ(PEAK_OUTPUT_2_DEFAULT, 30);
    EXPECT_EQ(RELEASE_OUTPUT_1_DEFAULT, 40);
    EXPECT_EQ(ATTACK_OUTPUT_3_DEFAULT, 0);
}
} // namespace

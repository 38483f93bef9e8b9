/*
 * Packs and unpacks the devices' 32-bit object numbers. ONO_DEF ORs pre-shifted category, block
 * and type constants with a channel and an instance that ONO_CHNL and ONO_INST shift and mask; the
 * _FROM functions read those two fields back. Type values repeat between the meter and control
 * tables and between endpoint and gateway, so a type decides nothing without its category and the
 * device. ONO_CAT_METADATA and ONO_CAT_GW_METADATA even share a value.
 */
#ifndef KORVELLOBJECTNUMBERS_H
#define KORVELLOBJECTNUMBERS_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

// The devices number their objects from five packed fields, most significant
// first: category (4 bits), block (4), channel (8), type (8), instance (8).
// Category, block and type constants hold values already shifted into place;
// channel and instance are plain numbers that the composers shift and mask.

constexpr OcaUint32 ONO_CAT_SHFT = 28;
// Each shift is the bit position of its field's lowest bit and must agree with the mask below it,
// e.g. 16 with 0x00ff0000 for the channel.
constexpr OcaUint32 ONO_BLK_SHFT = 24;
constexpr OcaUint32 ONO_CHNL_SHFT = 16;
constexpr OcaUint32 ONO_TYP_SHFT = 8;
constexpr OcaUint32 ONO_INST_SHFT = 0;

// The five masks are disjoint and together cover all 32 bits, so ORing the fields cannot let one
// overwrite another while each value stays within its mask.
constexpr OcaONo ONO_CAT_MASK = 0xf0000000;
constexpr OcaONo ONO_BLK_MASK = 0x0f000000;
constexpr OcaONo ONO_CHNL_MASK = 0x00ff0000;
constexpr OcaONo ONO_TYP_MASK = 0x0000ff00;
constexpr OcaONo ONO_INST_MASK = 0x000000ff;

// Bits above the field's width are dropped, so a channel of 256 adds nothing.
constexpr OcaONo ONO_CHNL(OcaUint32 channel)
{
    return (channel << ONO_CHNL_SHFT) & ONO_CHNL_MASK;
}

constexpr OcaONo ONO_INST(OcaUint32 instance)
{
    // Only the low byte survives: instance 300 (0x12C) becomes 0x2C, i.e. 44, so instances wrap
    // modulo 256.
    return (instance << ONO_INST_SHFT) & ONO_INST_MASK;
}

constexpr OcaUint32 ONO_CHNL_FROM(OcaONo objectNumber)
{
    // The mask is applied before the shift: from 0x11030100 this yields 3, and ONO_INST_FROM
    // yields 0.
    return (objectNumber & ONO_CHNL_MASK) >> ONO_CHNL_SHFT;
}

constexpr OcaUint32 ONO_INST_FROM(OcaONo objectNumber)
{
    return (objectNumber & ONO_INST_MASK) >> ONO_INST_SHFT;
}

// category, block and type are the shifted constants below.
constexpr OcaONo ONO_DEF(OcaONo category, OcaONo block, OcaUint32 channel, OcaONo type, OcaUint32 instance)
{
    // Category, block and type must be the shifted constants, because they are ORed in as given; a
    // plain 1 passed as the type would land in the instance byte. Example: ONO_DEF(ONO_CAT_DSP,
    // ONO_BLK_INPUT, 3, ONO_TYP_GAIN, 0) = 0x10000000 | 0x01000000 | 0x00030000 | 0x00000100 =
    // 0x11030100.
    return category | block | ONO_CHNL(channel) | type | ONO_INST(instance);
}

// Categories.
constexpr OcaONo ONO_CAT_DSP = static_cast<OcaONo>(1) << ONO_CAT_SHFT;
constexpr OcaONo ONO_CAT_METER = static_cast<OcaONo>(2) << ONO_CAT_SHFT;
constexpr OcaONo ONO_CAT_GENERAL = static_cast<OcaONo>(3) << ONO_CAT_SHFT;
constexpr OcaONo ONO_CAT_SYSTEM = static_cast<OcaONo>(4) << ONO_CAT_SHFT;
constexpr OcaONo ONO_CAT_METADATA = static_cast<OcaONo>(8) << ONO_CAT_SHFT;
// Same value as ONO_CAT_METADATA (8 << 28 = 0x80000000), so the category cannot tell endpoint
// metadata objects from gateway ones.
constexpr OcaONo ONO_CAT_GW_METADATA = static_cast<OcaONo>(8) << ONO_CAT_SHFT;

// Blocks.
constexpr OcaONo ONO_BLK_GENERAL = static_cast<OcaONo>(0) << ONO_BLK_SHFT;
constexpr OcaONo ONO_BLK_INPUT = static_cast<OcaONo>(1) << ONO_BLK_SHFT;
constexpr OcaONo ONO_BLK_OUTPUT = static_cast<OcaONo>(2) << ONO_BLK_SHFT;
// Blocks 8 to 10 are the gateway's blocks.
constexpr OcaONo ONO_BLK_GW_STRIP = static_cast<OcaONo>(8) << ONO_BLK_SHFT;
constexpr OcaONo ONO_BLK_GW_XLR_OUTPUT = static_cast<OcaONo>(9) << ONO_BLK_SHFT;
constexpr OcaONo ONO_BLK_GW_NET_OUTPUT = static_cast<OcaONo>(10) << ONO_BLK_SHFT;

// Control and DSP types (categories DSP, general and system).
constexpr OcaONo ONO_TYP_IDENTIFY = static_cast<OcaONo>(0) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_GAIN = static_cast<OcaONo>(1) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_DELAY = static_cast<OcaONo>(2) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_MUTE = static_cast<OcaONo>(3) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_EQ = static_cast<OcaONo>(4) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_FIR = static_cast<OcaONo>(5) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_LIMITER = static_cast<OcaONo>(6) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_SWITCH = static_cast<OcaONo>(7) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_CH_SEL = static_cast<OcaONo>(8) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_CLASSIC_EQ = static_cast<OcaONo>(9) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_DVC_ROLE = static_cast<OcaONo>(10) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_CTRLR_NETWORK = static_cast<OcaONo>(11) << ONO_TYP_SHFT;

// Meter types; the numbers overlap the table above, the category tells them
// apart.
constexpr OcaONo ONO_TYP_TEMPERATURE = static_cast<OcaONo>(0) << ONO_TYP_SHFT;
// These share values with the control table; for example, ONO_TYP_LEVEL and ONO_TYP_GAIN are both
// 0x100, and only the category field tells a level meter from a gain.
constexpr OcaONo ONO_TYP_LEVEL = static_cast<OcaONo>(1) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_LEVEL_PEAK = static_cast<OcaONo>(2) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_LIMITER_SENSOR = static_cast<OcaONo>(3) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_CLIP = static_cast<OcaONo>(4) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_NUMERIC_OBSERVER = static_cast<OcaONo>(5) << ONO_TYP_SHFT;
constexpr OcaONo ONO_TYP_DSP_METER = static_cast<OcaONo>(6) << ONO_TYP_SHFT;

// First product-specific type number (a plain number, not shifted).
constexpr OcaUint32 ONO_TYP_PRODUCT_SPECIFIC = 32;

constexpr OcaONo ONO_TYP_PRODUCT(OcaUint32 n)
{
    // n is added to 32 and the sum is shifted without a mask, so n must stay at most 223 for the
    // result to remain in the type byte. Example: n = 18 gives 50 << 8 = 0x3200.
    return static_cast<OcaONo>(ONO_TYP_PRODUCT_SPECIFIC + n) << ONO_TYP_SHFT;
}

// Endpoint product-specific types.
constexpr OcaONo ONO_TYP_EP_RAIL_VOLTAGE_POS = ONO_TYP_PRODUCT(0);
constexpr OcaONo ONO_TYP_EP_RAIL_VOLTAGE_NEG = ONO_TYP_PRODUCT(1);
constexpr OcaONo ONO_TYP_EP_ANGLE_X = ONO_TYP_PRODUCT(2);
constexpr OcaONo ONO_TYP_EP_ANGLE_Y = ONO_TYP_PRODUCT(3);
constexpr OcaONo ONO_TYP_EP_ANGLE_Z = ONO_TYP_PRODUCT(4);
constexpr OcaONo ONO_TYP_EP_POWER_OK = ONO_TYP_PRODUCT(5);
constexpr OcaONo ONO_TYP_EP_POWER = ONO_TYP_PRODUCT(6);
constexpr OcaONo ONO_TYP_EP_SPEAKER_INFO = ONO_TYP_PRODUCT(7);
constexpr OcaONo ONO_TYP_EP_SPEAKER_INFO_POWER = ONO_TYP_PRODUCT(8);
constexpr OcaONo ONO_TYP_EP_SPEAKER_INFO_IMPEDANCE = ONO_TYP_PRODUCT(9);
constexpr OcaONo ONO_TYP_EP_SPEAKER_INFO_TEMPERATURE = ONO_TYP_PRODUCT(10);
constexpr OcaONo ONO_TYP_EP_SPEAKER_INFO_DISPLACEMENT = ONO_TYP_PRODUCT(11);
constexpr OcaONo ONO_TYP_EP_SPEAKER_INFO_VOLTAGE = ONO_TYP_PRODUCT(12);
constexpr OcaONo ONO_TYP_EP_SPEAKER_INFO_CURRENT = ONO_TYP_PRODUCT(13);
constexpr OcaONo ONO_TYP_EP_LAN_STATUS = ONO_TYP_PRODUCT(14);
constexpr OcaONo ONO_TYP_EP_LAN_STREAMS = ONO_TYP_PRODUCT(15);
constexpr OcaONo ONO_TYP_EP_MRP_LATENCY = ONO_TYP_PRODUCT(16);
constexpr OcaONo ONO_TYP_EP_LAN_CONTROL = ONO_TYP_PRODUCT(17);
constexpr OcaONo ONO_TYP_EP_KORVELL_NETWORK = ONO_TYP_PRODUCT(18);
constexpr OcaONo ONO_TYP_EP_AMP_STAT = ONO_TYP_PRODUCT(19);
constexpr OcaONo ONO_TYP_EP_AMP_CURRENT_RMS = ONO_TYP_PRODUCT(20);
constexpr OcaONo ONO_TYP_EP_AMP_CURRENT_PEAK = ONO_TYP_PRODUCT(21);
constexpr OcaONo ONO_TYP_EP_FAN_SPEED = ONO_TYP_PRODUCT(22);
constexpr OcaONo ONO_TYP_EP_DSP_OK = ONO_TYP_PRODUCT(23);
constexpr OcaONo ONO_TYP_EP_DSP_OK_CONTROL = ONO_TYP_PRODUCT(24);
constexpr OcaONo ONO_TYP_EP_MRT = ONO_TYP_PRODUCT(25);
constexpr OcaONo ONO_TYP_EP_APF = ONO_TYP_PRODUCT(26);
constexpr OcaONo ONO_TYP_EP_APFWINDOW = ONO_TYP_PRODUCT(27);
constexpr OcaONo ONO_TYP_EP_APFENABLE = ONO_TYP_PRODUCT(28);
constexpr OcaONo ONO_TYP_EP_SPEAKER = ONO_TYP_PRODUCT(29);
constexpr OcaONo ONO_TYP_EP_SPEAKER_ACK = ONO_TYP_PRODUCT(30);
// The highest endpoint code: 32 + 31 = 63, i.e. 0x3F00.
constexpr OcaONo ONO_TYP_EP_SPEAKER_INFO_SPECTRAL_IMPEDANCE = ONO_TYP_PRODUCT(31);

// Gateway product-specific types: the endpoint numbers where the meaning is
// shared, other meanings for 58 and 59.
constexpr OcaONo ONO_TYP_GW_LAN_STREAMS = ONO_TYP_PRODUCT(15);
constexpr OcaONo ONO_TYP_GW_MRP_LATENCY = ONO_TYP_PRODUCT(16);
constexpr OcaONo ONO_TYP_GW_LAN_CONTROL = ONO_TYP_PRODUCT(17);
constexpr OcaONo ONO_TYP_GW_KORVELL_NETWORK = ONO_TYP_PRODUCT(18);
constexpr OcaONo ONO_TYP_GW_MRT = ONO_TYP_PRODUCT(25);
// 58 and 59 equal ONO_TYP_EP_APF and ONO_TYP_EP_APFWINDOW by value; only the kind of device tells
// which one is meant.
constexpr OcaONo ONO_TYP_GW_ROLE_ACT = ONO_TYP_PRODUCT(26);
constexpr OcaONo ONO_TYP_GW_ROLE_CUR = ONO_TYP_PRODUCT(27);

// Instances of the numeric observer lists.
constexpr OcaUint32 ONO_INST_EP_OBSERVER_SPEAKER = 0;
// Endpoint and gateway observer instances share the values 0 and 2, so here too the device decides
// the meaning.
constexpr OcaUint32 ONO_INST_EP_OBSERVER_METER = 2;
constexpr OcaUint32 ONO_INST_EP_OBSERVER_NETWORK = 4;
constexpr OcaUint32 ONO_INST_GW_OBSERVER_METER = 0;
constexpr OcaUint32 ONO_INST_GW_OBSERVER_NETWORK = 2;

// First instance of the side-chain filters of a dynamics stage.
constexpr OcaUint32 EP_DYN_SIDE_FILTER_INST = 100;
// Both constants are 100. A value of 100 + k fits the 8-bit instance field for k up to 155; past
// that, ONO_INST keeps only the low byte, so 100 + 160 = 260 becomes 4.
constexpr OcaUint32 INST_SIDECHAIN_OFFSET = 100;

#endif // KORVELLOBJECTNUMBERS_H

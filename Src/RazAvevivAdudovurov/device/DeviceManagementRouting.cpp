// Input and output routing: the switches of a gateway (XLR input and output
// types, the sources of its DSP engines, XLR outputs and network outputs)
// and the network channel an endpoint's input plays. Positions and indexes
// go to the device as they are; what they mean is the device's business.
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxy.h"
#include "RazAvevivAdudovurov/device/DeviceManagement.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
// The switches, with channel byte 0; the index argument fills it.
constexpr OcaONo ONO_EP_NETWORK_CHANNEL(ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_CH_SEL, 0));
constexpr OcaONo ONO_GW_XLR_IN_TYPE(ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_SWITCH, 0));
constexpr OcaONo ONO_GW_XLR_OUT_TYPE(ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_XLR_OUTPUT, 0, ONO_TYP_SWITCH, 2));
constexpr OcaONo ONO_GW_DSP_IN_SELECT(ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, 0, ONO_TYP_SWITCH, 0));
constexpr OcaONo ONO_GW_XLR_OUT_L_SELECT(ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_XLR_OUTPUT, 0, ONO_TYP_SWITCH, 0));
constexpr OcaONo ONO_GW_XLR_OUT_R_SELECT(ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_XLR_OUTPUT, 0, ONO_TYP_SWITCH, 1));
constexpr OcaONo ONO_GW_NET_OUT_SELECT(ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_NET_OUTPUT, 0, ONO_TYP_SWITCH, 0));
static_assert(0x11000800 == ONO_EP_NETWORK_CHANNEL, "the network channel selector");
static_assert(0x11000700 == ONO_GW_XLR_IN_TYPE, "the XLR input type");
static_assert(0x19000702 == ONO_GW_XLR_OUT_TYPE, "the XLR output type");
static_assert(0x18000700 == ONO_GW_DSP_IN_SELECT, "the DSP engine source");
static_assert(0x19000700 == ONO_GW_XLR_OUT_L_SELECT, "the XLR output left source");
static_assert(0x19000701 == ONO_GW_XLR_OUT_R_SELECT, "the XLR output right source");
static_assert(0x1A000700 == ONO_GW_NET_OUT_SELECT, "the network output source");

// The switch of an index: its low 8 bits in the channel byte.
constexpr OcaONo SwitchOf(OcaONo base, int index)
{
    return base | ONO_CHNL(static_cast<OcaUint32>(index));
}

// A position goes as its low 16 bits.
constexpr OcaUint16 PositionOf(int position)
{
    return static_cast<OcaUint16>(static_cast<unsigned>(position) & 0xFFFFu);
}

OcaStatus SendPosition(OcaSessionID session, OcaONo object, int position)
{
    return OcaSwitchProxy::SetPosition(session, object, PositionOf(position));
}

void SetSwitch(const char* functionName, const char* deviceName, OcaONo object, int position)
{
    DspWrite(functionName, deviceName,
             [&](OcaSessionID session) { static_cast<void>(SendPosition(session, object, position)); });
}

int GetSwitch(const char* functionName, const char* deviceName, OcaONo object, int* position)
{
    return DspRead<OcaUint16, int>(
        functionName, deviceName, position,
        [&](OcaSessionID session, OcaUint16& value) {
            return LiveGetDroppingRange<OcaUint16, OcaSwitchProxy::GetPosition>(session, object, value);
        },
        [](const OcaUint16& value) { return static_cast<int>(value); });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API int setNetworkChannel(const char* deviceName, int channel)
{
    return RemoteByName("setNetworkChannel", Registry::Devices, deviceName, [&](OcaSessionID session) {
        return SendPosition(session, ONO_EP_NETWORK_CHANNEL, channel);
    });
}

OCA_CONTROLLER_API int getNetworkChannel(const char* deviceName, int* channel)
{
    return GetSwitch("getNetworkChannel", deviceName, ONO_EP_NETWORK_CHANNEL, channel);
}

// A routing switch of a gateway, by channel (or engine): its setter, its
// getter and the switch with channel byte 0.
#define GATEWAY_ROUTING_SWITCHES(X)                                                                                 \
    X(set_XLR_in_type, get_XLR_in_type, ONO_GW_XLR_IN_TYPE)                                                         \
    X(set_XLR_out_type, get_XLR_out_type, ONO_GW_XLR_OUT_TYPE)                                                      \
    X(set_DSP_in_select, get_DSP_in_select, ONO_GW_DSP_IN_SELECT)                                                   \
    X(set_XLR_out_L_select, get_XLR_out_L_select, ONO_GW_XLR_OUT_L_SELECT)                                          \
    X(set_XLR_out_R_select, get_XLR_out_R_select, ONO_GW_XLR_OUT_R_SELECT)                                          \
    X(set_NET_out_select, get_NET_out_select, ONO_GW_NET_OUT_SELECT)

#define GATEWAY_ROUTING_SWITCH(setter, getter, base)                                                                \
    OCA_CONTROLLER_API void setter(const char* deviceName, int ch, int position)                                    \
    {                                                                                                               \
        SetSwitch(#setter, deviceName, SwitchOf(base, ch), position);                                               \
    }                                                                                                               \
    OCA_CONTROLLER_API int getter(const char* deviceName, int ch, int* position)                                    \
    {                                                                                                               \
        return GetSwitch(#getter, deviceName, SwitchOf(base, ch), position);                                        \
    }
GATEWAY_ROUTING_SWITCHES(GATEWAY_ROUTING_SWITCH)
#undef GATEWAY_ROUTING_SWITCH

} // extern "C"

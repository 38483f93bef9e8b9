// Gain, delay and mute at every level: an endpoint's input and output
// channels, the zone and group values stored on endpoints and gateways, and
// the DSP engines of a gateway. A setting may live in two places, the live
// worker that processes the audio and the device's metadata agent; each
// function writes the places its level names, one after the other, and goes
// on after a failed first write.
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDelayProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaGainProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaMuteProxy.h"
#include "korvell/KorvellMetadataLevels.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "korvell/ZavEduziveWorkerProxies/KorvellOcaMuteProxy.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
typedef KorvellMetadataProxy Meta;

// The metadata operations of one quantity at each level of a device: a
// zone, a group, the device's own value (an endpoint's input, a gateway's
// DSP engine) and an endpoint's output channel. Null where a device has no
// such operation.
template <class Value>
struct MetaLevels
{
    MetaWrite<Value> zoneWrite;
    MetaWrite<Value> groupWrite;
    MetaWrite<Value> ownWrite;
    MetaWrite<Value> outputWrite;
    MetaRead<Value> zoneRead;
    MetaRead<Value> groupRead;
    MetaRead<Value> ownRead;
};

// One quantity (gain or delay) of one kind of device: its live workers, its
// metadata and its unit at the host interface.
struct LevelRow
{
    OcaONo liveType;
    LiveWrite<float> liveWrite;
    LiveRead<float> liveRead;
    MetaLevels<float> meta;
    DspUnit unit;
};

const LevelRow gs_endpointGain = {ONO_TYP_GAIN,
                                  &LiveSet<OcaDB, OcaGainProxy::SetGain>,
                                  &LiveGetDroppingRange<OcaDB, OcaGainProxy::GetGain>,
                                  {&WriteNamed<OcaDB, Meta::SetZoneGain>, &WriteNamed<OcaDB, Meta::SetGroupGain>,
                                   &WriteOwn<OcaDB, Meta::SetInputDMGain>, &WriteNumbered<OcaDB, Meta::SetOutputDMGain>,
                                   &ReadNamed<OcaDB, Meta::GetZoneGain>, &ReadNamed<OcaDB, Meta::GetGroupGain>,
                                   &ReadOwn<OcaDB, Meta::GetInputDMGain>},
                                  UNIT_SAME};

const LevelRow gs_endpointDelay = {
    ONO_TYP_DELAY,
    &LiveSet<OcaTimeInterval, OcaDelayProxy::SetDelayTime>,
    &LiveGetDroppingRange<OcaTimeInterval, OcaDelayProxy::GetDelayTime>,
    {&WriteNamed<OcaTimeInterval, Meta::SetZoneDelay>, &WriteNamed<OcaTimeInterval, Meta::SetGroupDelay>,
     &WriteOwn<OcaTimeInterval, Meta::SetInputDMDelayTime>,
     &WriteNumbered<OcaTimeInterval, Meta::SetOutputDMDelayTime>, &ReadNamed<OcaTimeInterval, Meta::GetZoneDelay>,
     &ReadNamed<OcaTimeInterval, Meta::GetGroupDelay>, &ReadOwn<OcaTimeInterval, Meta::GetInputDMDelayTime>},
    UNIT_MILLISECONDS};

// The gateway's live engine objects are only ever written.
const LevelRow gs_gatewayGain = {ONO_TYP_GAIN,
                                 &LiveSet<OcaDB, OcaGainProxy::SetGain>,
                                 nullptr,
                                 {&WriteNamed<OcaDB, Meta::SetGwyZoneGain>, &WriteNamed<OcaDB, Meta::SetGwyGroupGain>,
                                  &WriteNumbered<OcaDB, Meta::SetGwyDMGain>, nullptr,
                                  &ReadNamed<OcaDB, Meta::GetGwyZoneGain>, &ReadNamed<OcaDB, Meta::GetGwyGroupGain>,
                                  &ReadNumbered<OcaDB, Meta::GetGwyDMGain>},
                                 UNIT_SAME};

const LevelRow gs_gatewayDelay = {
    ONO_TYP_DELAY,
    &LiveSet<OcaTimeInterval, OcaDelayProxy::SetDelayTime>,
    nullptr,
    {&WriteNamed<OcaTimeInterval, Meta::SetGwyZoneDelay>, &WriteNamed<OcaTimeInterval, Meta::SetGwyGroupDelay>,
     &WriteNumbered<OcaTimeInterval, Meta::SetGwyDMDelay>, nullptr,
     &ReadNamed<OcaTimeInterval, Meta::GetGwyZoneDelay>, &ReadNamed<OcaTimeInterval, Meta::GetGwyGroupDelay>,
     &ReadNumbered<OcaTimeInterval, Meta::GetGwyDMDelay>},
    UNIT_SAME};

// The mute flags; the live mute state is read from the worker itself.
const MetaLevels<OcaBoolean> gs_endpointMuteFlags = {
    &WriteNamed<OcaBoolean, Meta::SetZoneMuted>, &WriteNamed<OcaBoolean, Meta::SetGroupMuted>,
    &WriteOwn<OcaBoolean, Meta::SetInputDmMuted>, &WriteNumbered<OcaBoolean, Meta::SetOutputDmMuted>,
    &ReadNamed<OcaBoolean, Meta::GetZoneMuted>,   &ReadNamed<OcaBoolean, Meta::GetGroupMuted>,
    nullptr};

const MetaLevels<OcaBoolean> gs_gatewayMuteFlags = {
    &WriteNamed<OcaBoolean, Meta::SetGwyZoneMuted>, &WriteNamed<OcaBoolean, Meta::SetGwyGroupMuted>,
    &WriteNumbered<OcaBoolean, Meta::SetGwyDspMuted>, nullptr,
    &ReadNamed<OcaBoolean, Meta::GetGwyZoneMuted>,  &ReadNamed<OcaBoolean, Meta::GetGwyGroupMuted>,
    nullptr};

// The operation of a level on an endpoint's input, and of the clearing
// functions: 1 zone, 2 group, 3 the device's own value (where given), any
// other level none.
template <class Operation>
Operation EndpointLevel(int level, Operation zone, Operation group, Operation own)
{
    switch (level)
    {
    case METADATA_ZONE:
        return zone;
    case METADATA_GROUP:
        return group;
    case METADATA_EP:
        return own;
    default:
        return nullptr;
    }
}

// The operation of a level on a gateway engine: 1 zone, 2 group, any other
// level the engine's own value.
template <class Operation>
Operation GatewayLevel(int level, Operation zone, Operation group, Operation own)
{
    const Operation named(EndpointLevel<Operation>(level, zone, group, nullptr));
    return (nullptr != named) ? named : own;
}

// The live worker of a type on the endpoint side io names; false for any
// other io.
bool EndpointSide(int io, int channel, OcaONo type, OcaONo& object)
{
    if (METADATA_INPUT == io)
    {
        object = EndpointInputObject(type);
        return true;
    }
    if (METADATA_OUTPUT == io)
    {
        object = EndpointOutputObject(type, channel);
        return true;
    }
    return false;
}

int FlagAsInt(const OcaBoolean& flag)
{
    return flag ? 1 : 0;
}

int StateAsInt(const OcaMuteState& state)
{
    return static_cast<int>(state);
}

// Input: the metadata of the level, then the live input to the total.
// Output: the live output, then the output's metadata. Values in the row's
// unit, converted before the look-up.
void SetEndpointLevel(const char* functionName, const LevelRow& row, const char* deviceName, float val, int io,
                      int channel, int zge, const char* zgName, float totalVal)
{
    const float value(row.unit.ToWire(val));
    const float total(row.unit.ToWire(totalVal));
    const MetaKey key{DspText(zgName), channel};
    DspWrite(functionName, deviceName, [&](OcaSessionID session) {
        if (METADATA_INPUT == io)
        {
            const MetaWrite<float> write(
                EndpointLevel(zge, row.meta.zoneWrite, row.meta.groupWrite, row.meta.ownWrite));
            if (nullptr != write)
            {
                static_cast<void>(write(session, key, value));
            }
            static_cast<void>(row.liveWrite(session, EndpointInputObject(row.liveType), total));
        }
        else if (METADATA_OUTPUT == io)
        {
            static_cast<void>(row.liveWrite(session, EndpointOutputObject(row.liveType, channel), value));
            static_cast<void>(row.meta.outputWrite(session, key, value));
        }
    });
}

// Input: the metadata of the level, or the live total for level 0. Output:
// the live output whatever the level.
int GetEndpointLevel(const char* functionName, const LevelRow& row, const char* deviceName, float* val, int io,
                     int channel, int zge, const char* zgName)
{
    const MetaKey key{DspText(zgName), channel};
    return DspRead<float, float>(
        functionName, deviceName, val,
        [&](OcaSessionID session, float& value) {
            if ((METADATA_INPUT == io) && (METADATA_INPUT_TOTAL != zge))
            {
                const MetaRead<float> read(EndpointLevel(zge, row.meta.zoneRead, row.meta.groupRead, row.meta.ownRead));
                return (nullptr != read) ? read(session, key, value) : DSP_NOTHING_TO_READ;
            }
            OcaONo object(OCA_INVALID_ONO);
            return EndpointSide(io, channel, row.liveType, object) ? row.liveRead(session, object, value)
                                                                   : DSP_NOTHING_TO_READ;
        },
        [&](const float& value) { return row.unit.ToHost(value); });
}

// The metadata of the level, then the live engine to the total.
void SetGatewayLevel(const char* functionName, const LevelRow& row, const char* deviceName, float val, int channel,
                     int zge, const char* zgName, float totalVal)
{
    const float value(row.unit.ToWire(val));
    const float total(row.unit.ToWire(totalVal));
    const MetaKey key{DspText(zgName), channel};
    DspWrite(functionName, deviceName, [&](OcaSessionID session) {
        const MetaWrite<float> write(GatewayLevel(zge, row.meta.zoneWrite, row.meta.groupWrite, row.meta.ownWrite));
        static_cast<void>(write(session, key, value));
        static_cast<void>(row.liveWrite(session, GatewayEngineObject(row.liveType, channel), total));
    });
}

// Only the metadata of the level is read, never the live engine.
int GetGatewayLevel(const char* functionName, const LevelRow& row, const char* deviceName, float* val, int channel,
                    int level, const char* zgName)
{
    const MetaKey key{DspText(zgName), channel};
    return DspRead<float, float>(
        functionName, deviceName, val,
        [&](OcaSessionID session, float& value) {
            return GatewayLevel(level, row.meta.zoneRead, row.meta.groupRead, row.meta.ownRead)(session, key, value);
        },
        [&](const float& value) { return row.unit.ToHost(value); });
}

// A zone (level 1) or group (level 2) value in the metadata alone; other
// levels send nothing.
template <class Value>
void SetZoneGroupValue(const char* functionName, const MetaLevels<Value>& meta, const char* deviceName, int level,
                       const char* zgName, Value value)
{
    const MetaKey key{DspText(zgName), 0};
    DspWrite(functionName, deviceName, [&](OcaSessionID session) {
        const MetaWrite<Value> write(EndpointLevel<MetaWrite<Value>>(level, meta.zoneWrite, meta.groupWrite, nullptr));
        if (nullptr != write)
        {
            static_cast<void>(write(session, key, value));
        }
    });
}

// A named zone or group mute flag: any non-zero value is true; read back as
// 1 or 0.
void SetNamedFlag(const char* functionName, MetaWrite<OcaBoolean> write, const char* deviceName, const char* name,
                  int val)
{
    const MetaKey key{DspText(name), 0};
    DspWrite(functionName, deviceName,
             [&](OcaSessionID session) { static_cast<void>(write(session, key, 0 != val)); });
}

int GetNamedFlag(const char* functionName, MetaRead<OcaBoolean> read, const char* deviceName, const char* name,
                 int* val)
{
    const MetaKey key{DspText(name), 0};
    return DspRead<OcaBoolean, int>(
        functionName, deviceName, val, [&](OcaSessionID session, OcaBoolean& flag) { return read(session, key, flag); },
        &FlagAsInt);
}

// The live mute state, then the metadata flag (true when muted) at key.
void SetMuteState(const char* functionName, const char* deviceName, bool known, OcaONo object,
                  MetaWrite<OcaBoolean> flagWrite, OcaInt32 number, int val)
{
    const OcaMuteState state(MuteStateOf(val));
    const MetaKey key{OcaString(), number};
    DspWrite(functionName, deviceName, [&](OcaSessionID session) {
        if (known)
        {
            static_cast<void>(OcaMuteProxy::SetState(session, object, state));
            static_cast<void>(flagWrite(session, key, OCAMUTESTATE_MUTED == state));
        }
    });
}

// The live mute state number: 1 muted, 2 unmuted.
int GetMuteState(const char* functionName, const char* deviceName, bool known, OcaONo object, int* val)
{
    return DspRead<OcaMuteState, int>(
        functionName, deviceName, val,
        [&](OcaSessionID session, OcaMuteState& state) {
            return known ? OcaMuteProxy::GetState(session, object, state) : DSP_NOTHING_TO_READ;
        },
        &StateAsInt);
}
} // namespace

extern "C" {

// ---- Endpoint gain, delay and mute.

OCA_CONTROLLER_API void setGain(const char* deviceName, float val, int io, int channel, int zge, const char* zgName,
                                float totalVal)
{
    SetEndpointLevel("setGain", gs_endpointGain, deviceName, val, io, channel, zge, zgName, totalVal);
}

OCA_CONTROLLER_API int getGain(const char* deviceName, float* val, int io, int channel, int zge, const char* zgName)
{
    return GetEndpointLevel("getGain", gs_endpointGain, deviceName, val, io, channel, zge, zgName);
}

OCA_CONTROLLER_API void setDelay(const char* deviceName, float val, int io, int channel, int zge, const char* zgName,
                                 float totalVal)
{
    SetEndpointLevel("setDelay", gs_endpointDelay, deviceName, val, io, channel, zge, zgName, totalVal);
}

OCA_CONTROLLER_API int getDelay(const char* deviceName, float* val, int io, int channel, int zge, const char* zgName)
{
    return GetEndpointLevel("getDelay", gs_endpointDelay, deviceName, val, io, channel, zge, zgName);
}

OCA_CONTROLLER_API void setMute(const char* deviceName, int val, int io, int channel)
{
    OcaONo object(OCA_INVALID_ONO);
    const bool known(EndpointSide(io, channel, ONO_TYP_MUTE, object));
    SetMuteState("setMute", deviceName, known, object,
                 (METADATA_INPUT == io) ? gs_endpointMuteFlags.ownWrite : gs_endpointMuteFlags.outputWrite, channel,
                 val);
}

OCA_CONTROLLER_API int getMute(const char* deviceName, int* val, int io, int channel)
{
    OcaONo object(OCA_INVALID_ONO);
    const bool known(EndpointSide(io, channel, ONO_TYP_MUTE, object));
    return GetMuteState("getMute", deviceName, known, object, val);
}

// Sent without waiting for an answer; no metadata.
OCA_CONTROLLER_API void setTempMute(const char* deviceName, int val, int io, int channel)
{
    OcaONo object(OCA_INVALID_ONO);
    const bool known(EndpointSide(io, channel, ONO_TYP_MUTE, object));
    const OcaMuteState state(MuteStateOf(val));
    DspWrite("setTempMute", deviceName, [&](OcaSessionID session) {
        if (known)
        {
            static_cast<void>(KorvellOcaMuteProxy::SetTempState(session, object, state));
        }
    });
}

// ---- Clearing zone and group values.

OCA_CONTROLLER_API void deleteZGGain(const char* deviceName, int zge, const char* zgName)
{
    SetZoneGroupValue("deleteZGGain", gs_endpointGain.meta, deviceName, zge, zgName, 0.0f);
}

OCA_CONTROLLER_API void deleteGwyZGGain(const char* deviceName, int zg, const char* zgName)
{
    SetZoneGroupValue("deleteGwyZGGain", gs_gatewayGain.meta, deviceName, zg, zgName, 0.0f);
}

OCA_CONTROLLER_API void deleteZGDelay(const char* deviceName, int zge, const char* zgName)
{
    SetZoneGroupValue("deleteZGDelay", gs_endpointDelay.meta, deviceName, zge, zgName, 0.0f);
}

OCA_CONTROLLER_API void deleteGwyZGDelay(const char* deviceName, int zge, const char* zgName)
{
    SetZoneGroupValue("deleteGwyZGDelay", gs_gatewayDelay.meta, deviceName, zge, zgName, 0.0f);
}

OCA_CONTROLLER_API void resetZGMuted(const char* deviceName, int zge, const char* zgName)
{
    SetZoneGroupValue<OcaBoolean>("resetZGMuted", gs_endpointMuteFlags, deviceName, zge, zgName, false);
}

OCA_CONTROLLER_API void resetGwyZGMuted(const char* deviceName, int zge, const char* zgName)
{
    SetZoneGroupValue<OcaBoolean>("resetGwyZGMuted", gs_gatewayMuteFlags, deviceName, zge, zgName, false);
}

// ---- Gateway zone, group and engine values.

OCA_CONTROLLER_API void setGwyZGGain(const char* deviceName, float val, int zge, const char* zgName)
{
    SetZoneGroupValue("setGwyZGGain", gs_gatewayGain.meta, deviceName, zge, zgName, val);
}

OCA_CONTROLLER_API void setGwyZGDelay(const char* deviceName, float val, int zge, const char* zgName)
{
    SetZoneGroupValue("setGwyZGDelay", gs_gatewayDelay.meta, deviceName, zge, zgName, val);
}

OCA_CONTROLLER_API void setGwyGain(const char* deviceName, float val, int channel, int zge, const char* zgName,
                                   float totalVal)
{
    SetGatewayLevel("setGwyGain", gs_gatewayGain, deviceName, val, channel, zge, zgName, totalVal);
}

OCA_CONTROLLER_API void setGwyDelay(const char* deviceName, float val, int channel, int zge, const char* zgName,
                                    float totalVal)
{
    SetGatewayLevel("setGwyDelay", gs_gatewayDelay, deviceName, val, channel, zge, zgName, totalVal);
}

OCA_CONTROLLER_API int getGwyGain(const char* deviceName, float* val, int channel, int zge, const char* zgName)
{
    return GetGatewayLevel("getGwyGain", gs_gatewayGain, deviceName, val, channel, zge, zgName);
}

OCA_CONTROLLER_API int getGwyDelay(const char* deviceName, float* val, int channel, int zg, const char* zgName)
{
    return GetGatewayLevel("getGwyDelay", gs_gatewayDelay, deviceName, val, channel, zg, zgName);
}

// ---- Zone and group mute flags.

// Each flag: its setter, its getter, the flags of the device kind and the
// level (zone or group) it is kept at, by name.
#define NAMED_MUTE_FLAGS(X)                                                                                         \
    X(setZoneMuted, getZoneMuted, gs_endpointMuteFlags, zone)                                                       \
    X(setGroupMuted, getGroupMuted, gs_endpointMuteFlags, group)                                                    \
    X(setGwyZoneMuted, getGwyZoneMuted, gs_gatewayMuteFlags, zone)                                                  \
    X(setGwyGroupMuted, getGwyGroupMuted, gs_gatewayMuteFlags, group)

#define NAMED_MUTE_FLAG(setter, getter, flags, level)                                                               \
    OCA_CONTROLLER_API void setter(const char* deviceName, const char* name, int val)                               \
    {                                                                                                               \
        SetNamedFlag(#setter, flags.level##Write, deviceName, name, val);                                           \
    }                                                                                                               \
    OCA_CONTROLLER_API int getter(const char* deviceName, const char* name, int* val)                               \
    {                                                                                                               \
        return GetNamedFlag(#getter, flags.level##Read, deviceName, name, val);                                     \
    }
NAMED_MUTE_FLAGS(NAMED_MUTE_FLAG)
#undef NAMED_MUTE_FLAG

// ---- Gateway engine mute.

OCA_CONTROLLER_API void setGwyDspMute(const char* deviceName, int channel, int val)
{
    SetMuteState("setGwyDspMute", deviceName, true, GatewayEngineObject(ONO_TYP_MUTE, channel),
                 gs_gatewayMuteFlags.ownWrite, channel, val);
}

OCA_CONTROLLER_API int getGwyDspMute(const char* deviceName, int* val, int channel)
{
    return GetMuteState("getGwyDspMute", deviceName, true, GatewayEngineObject(ONO_TYP_MUTE, channel), val);
}

} // extern "C"

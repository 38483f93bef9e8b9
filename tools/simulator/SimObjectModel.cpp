#include "simulator/SimObjectModel.h"

#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"

namespace
{
typedef SimCodec C;

SimBytes F32s(std::initializer_list<float> values)
{
    SimBytes bytes;
    for (float value : values)
    {
        const SimBytes one(C::F32(value));
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

SimBytes U16s(std::initializer_list<OcaUint16> values)
{
    SimBytes bytes;
    for (OcaUint16 value : values)
    {
        const SimBytes one(C::U16(value));
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

const SimBytes gs_emptyList{0x00, 0x00};

// Four peers of the AVB network: an 8-byte stream ID and a 2-byte port each.
SimBytes PeerList()
{
    SimBytes peers(C::U16(4));
    for (OcaUint8 peer(1); peer <= 4; ++peer)
    {
        const SimBytes entry{0x00, 0x0A, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, peer, 0x00, peer};
        peers.insert(peers.end(), entry.begin(), entry.end());
    }
    return peers;
}

// A float property whose getter also returns its minimum and maximum.
SimPropertySpec RangedF32(OcaUint16 index, OcaUint16 getIndex, float initial, float minimum, float maximum,
                          bool notifies, OcaUint16 level = 4)
{
    return SimPropertySpec{level, index, getIndex, static_cast<OcaUint16>(getIndex + 1), {SimType::F32},
                           C::F32(initial), 2, F32s({minimum, maximum}), notifies};
}

SimPropertySpec Plain(OcaUint16 level, OcaUint16 index, OcaUint16 getIndex, OcaUint16 setIndex, SimType type,
                      const SimBytes& initial, bool notifies)
{
    return SimPropertySpec{level, index, getIndex, setIndex, {type}, initial, 0, SimBytes(), notifies};
}

SimMethodSpec Answer(OcaUint16 level, OcaUint16 index, std::vector<SimType> parameters, OcaUint8 resultCount = 0,
                     const SimBytes& results = SimBytes())
{
    return SimMethodSpec{level, index, SimAction::ANSWER, std::move(parameters), resultCount, results};
}

SimMethodSpec RecordOnly(OcaUint16 level, OcaUint16 index, std::vector<SimType> parameters)
{
    return SimMethodSpec{level, index, SimAction::RECORD_ONLY, std::move(parameters), 0, SimBytes()};
}

SimClassSpec DeviceManager(SimulatedDeviceKind kind)
{
    SimClassSpec spec;
    spec.name = "OcaDeviceManager";
    const OcaModelDescription model(OcaString("Simulated devices"), OcaString(SimKindName(kind)), OcaString("1.0"));
    Ocp1Writer writer;
    SimBytes description(model.GetSize(writer));
    OcaUint8* cursor(description.data());
    model.Marshal(&cursor, writer);
    spec.properties = {Plain(3, 4, 4, 5, SimType::STRING, C::String(SimKindName(kind)), true),
                       Plain(3, 6, 7, 8, SimType::STRING, C::String(""), true),
                       Plain(3, 12, 17, 18, SimType::STRING, C::String(""), true)};
    spec.methods = {Answer(3, 1, {}, 1, C::U16(1)), Answer(3, 3, {}, 1, C::String("SIM-0001")),
                    Answer(3, 6, {}, 1, description), Answer(3, 13, {}, 1, C::U16(0))};
    return spec;
}

SimClassSpec FirmwareManager()
{
    SimClassSpec spec;
    spec.name = "OcaFirmwareManager";
    spec.methods = {Answer(3, 1, {}, 1, gs_emptyList),
                    // Nothing is downloaded, reset or written: the device is simulated.
                    RecordOnly(3, 7, {SimType::U16, SimType::BLOB, SimType::STRING}),
                    Answer(3, 9, {}, 1, C::String("1.0.0")), RecordOnly(3, 10, {}),
                    Answer(3, 11, {}, 4, C::Concat({C::I32(0), C::I32(0), C::I32(0), C::I32(100)})),
                    RecordOnly(3, 12, {})};
    return spec;
}

SimClassSpec SubscriptionManager()
{
    SimClassSpec spec;
    spec.name = "OcaSubscriptionManager";
    spec.methods = {SimMethodSpec{3, 1, SimAction::ADD_SUBSCRIPTION, {}, 0, SimBytes()},
                    SimMethodSpec{3, 2, SimAction::REMOVE_SUBSCRIPTION, {}, 0, SimBytes()}, Answer(3, 3, {}),
                    Answer(3, 4, {})};
    return spec;
}

SimClassSpec Sensor(const char* name, SimType type, const SimBytes& initial, OcaUint8 suffixCount,
                    const SimBytes& suffix)
{
    SimClassSpec spec;
    spec.name = name;
    spec.properties = {SimPropertySpec{5, 1, 1, 0, {type}, initial, suffixCount, suffix, true}};
    return spec;
}

SimClassSpec ObserverList(std::size_t size)
{
    SimClassSpec spec;
    spec.name = "OcaNumericObserverList";
    spec.properties = {Plain(3, 1, 2, 0, SimType::U8, C::U8(0), false),
                       Plain(3, 7, 13, 14, SimType::F32, C::F32(0.1f), false)};
    spec.observationSize = size;
    return spec;
}

SimClassSpec Switch()
{
    SimClassSpec spec;
    spec.name = "OcaSwitch";
    spec.properties = {SimPropertySpec{4, 1, 1, 2, {SimType::U16}, C::U16(0), 2, U16s({0, 15}), true}};
    return spec;
}

SimClassSpec Gain(bool notifies)
{
    SimClassSpec spec;
    spec.name = "OcaGain";
    spec.properties = {RangedF32(1, 1, 0.0f, -120.0f, 20.0f, notifies)};
    return spec;
}

SimClassSpec Delay()
{
    SimClassSpec spec;
    spec.name = "OcaDelay";
    spec.properties = {RangedF32(1, 1, 0.0f, 0.0f, 1.0f, true)};
    return spec;
}

SimClassSpec Mute()
{
    SimClassSpec spec;
    spec.name = "OcaMute";
    // 2 is unmuted.
    spec.properties = {Plain(4, 1, 1, 2, SimType::U8, C::U8(2), true)};
    spec.methods = {Answer(4, 3, {SimType::U8})};
    return spec;
}

SimClassSpec Parametric()
{
    SimClassSpec spec;
    spec.name = "OcaFilterParametric";
    spec.properties = {RangedF32(1, 1, 1000.0f, 10.0f, 24000.0f, false),
                       Plain(4, 2, 3, 4, SimType::U8, C::U8(1), false),
                       RangedF32(3, 5, 1.0f, 0.1f, 20.0f, false), RangedF32(4, 7, 0.0f, -24.0f, 24.0f, false)};
    return spec;
}

SimClassSpec Classical()
{
    SimClassSpec spec;
    spec.name = "OcaFilterClassical";
    spec.properties = {RangedF32(1, 1, 100.0f, 10.0f, 24000.0f, false),
                       Plain(4, 2, 3, 4, SimType::U8, C::U8(1), false),
                       Plain(4, 3, 5, 6, SimType::U8, C::U8(1), false),
                       SimPropertySpec{4, 4, 7, 8, {SimType::U16}, C::U16(2), 2, U16s({1, 8}), false},
                       RangedF32(5, 9, 0.0f, 0.0f, 10.0f, false)};
    return spec;
}

SimClassSpec Fir()
{
    SimClassSpec spec;
    spec.name = "OcaFilterFIR";
    spec.properties = {Plain(4, 1, 1, 0, SimType::U32, SimBytes{0, 0, 0, 0}, false),
                       Plain(4, 2, 2, 3, SimType::LIST_F32, gs_emptyList, false),
                       Plain(4, 3, 4, 5, SimType::F32, C::F32(48000.0f), false)};
    return spec;
}

SimClassSpec ArbitraryCurve()
{
    SimClassSpec spec;
    spec.name = "OcaFilterArbitraryCurve";
    spec.properties = {Plain(4, 1, 1, 2, SimType::TRANSFER_FUNCTION, SimCodec::Zero(SimType::TRANSFER_FUNCTION),
                             false)};
    return spec;
}

SimClassSpec Actuator(const char* name, SimType type, const SimBytes& initial)
{
    SimClassSpec spec;
    spec.name = name;
    spec.properties = {Plain(5, 1, 1, 2, type, initial, true)};
    return spec;
}

SimClassSpec Dynamics()
{
    SimClassSpec spec;
    spec.name = "OcaDynamics";
    // The threshold is a level with its reference; its bounds are plain levels.
    spec.properties = {SimPropertySpec{4, 5, 7, 8, {SimType::DBR}, F32s({0.0f, 0.0f}), 2, F32s({-60.0f, 20.0f}),
                                       false},
                       RangedF32(8, 13, 0.001f, 0.0001f, 1.0f, false), RangedF32(9, 15, 0.1f, 0.001f, 10.0f, false),
                       RangedF32(13, 23, 0.0f, 0.0f, 20.0f, false)};
    return spec;
}

SimClassSpec Identify()
{
    SimClassSpec spec;
    spec.name = "KorvellOcaIdentify";
    spec.methods = {RecordOnly(5, 2, {SimType::BOOL, SimType::I32})};
    return spec;
}

SimClassSpec EndpointNetwork()
{
    SimClassSpec spec;
    spec.name = "KorvellNetwork";
    spec.methods = {Answer(3, 1, {}, 1, PeerList()),
                    Answer(3, 2, {SimType::STRING}, 1, C::String("02:00:00:00:00:01")),
                    Answer(3, 3, {}, 1, C::I32(1)), Answer(3, 7, {}, 1, C::I32(3))};
    return spec;
}

SimClassSpec GatewayNetwork()
{
    SimClassSpec spec;
    spec.name = "KorvellNetworkGwy";
    spec.properties = {Plain(3, 1, 1, 2, SimType::I32, C::I32(0), false)};
    spec.methods = {Answer(3, 3, {}, 1, PeerList())};
    return spec;
}

SimClassSpec Metadata(const char* name)
{
    SimClassSpec spec;
    spec.name = name;
    spec.metadataAgent = true;
    return spec;
}

SimClassSpec ControllerNetwork()
{
    SimClassSpec spec;
    spec.name = "KorvellCtrlrNetwork";
    spec.methods = {Answer(3, 1, {SimType::LIST_STRING})};
    return spec;
}

// Every class once, built on first use.
struct Classes
{
    SimClassSpec deviceManager[4] = {DeviceManager(SimulatedDeviceKind::ENDPOINT),
                                     DeviceManager(SimulatedDeviceKind::GATEWAY),
                                     DeviceManager(SimulatedDeviceKind::PDS),
                                     DeviceManager(SimulatedDeviceKind::CONTROLLER)};
    SimClassSpec firmwareManager = FirmwareManager();
    SimClassSpec subscriptionManager = SubscriptionManager();
    SimClassSpec float32Sensor = Sensor("OcaFloat32Sensor", SimType::F32, C::F32(0.0f), 2, F32s({-100.0f, 100.0f}));
    SimClassSpec int8Sensor = Sensor("OcaInt8Sensor", SimType::I8, C::U8(1), 2, SimBytes{0x80, 0x7F});
    SimClassSpec booleanSensor = Sensor("OcaBooleanSensor", SimType::BOOL, C::U8(0), 0, SimBytes());
    SimClassSpec observer3 = ObserverList(3);
    SimClassSpec observer5 = ObserverList(5);
    SimClassSpec observer12 = ObserverList(12);
    SimClassSpec observer13 = ObserverList(13);
    SimClassSpec observer20 = ObserverList(20);
    SimClassSpec observer64 = ObserverList(64);
    SimClassSpec switchClass = Switch();
    SimClassSpec quietGain = Gain(false);
    SimClassSpec gain = Gain(true);
    SimClassSpec delay = Delay();
    SimClassSpec mute = Mute();
    SimClassSpec parametric = Parametric();
    SimClassSpec classical = Classical();
    SimClassSpec fir = Fir();
    SimClassSpec arbitraryCurve = ArbitraryCurve();
    SimClassSpec booleanActuator = Actuator("OcaBooleanActuator", SimType::BOOL, C::U8(0));
    SimClassSpec int8Actuator = Actuator("OcaInt8Actuator", SimType::I8, C::U8(0));
    SimClassSpec dynamics = Dynamics();
    SimClassSpec identify = Identify();
    SimClassSpec endpointNetwork = EndpointNetwork();
    SimClassSpec gatewayNetwork = GatewayNetwork();
    SimClassSpec endpointMetadata = Metadata("KorvellMetadata");
    SimClassSpec gatewayMetadata = Metadata("KorvellGwyMetadata");
    SimClassSpec controllerNetwork = ControllerNetwork();
};

const Classes& TheClasses()
{
    static const Classes classes;
    return classes;
}

const SimClassSpec* FindCommon(SimulatedDeviceKind kind, OcaONo objectNumber)
{
    const Classes& c(TheClasses());
    switch (objectNumber)
    {
    case 1:
        return &c.deviceManager[static_cast<int>(kind)];
    case 3:
        return &c.firmwareManager;
    case 4:
        return &c.subscriptionManager;
    default:
        return nullptr;
    }
}

const SimClassSpec* FindEndpoint(OcaONo ono)
{
    const Classes& c(TheClasses());
    switch (ono)
    {
    case 0x20002000:
    case 0x20002100:
    case 0x20002200:
        return &c.float32Sensor;
    case 0x20002500:
    case 0x20003700:
        return &c.int8Sensor;
    case 0x21000400:
        return &c.booleanSensor;
    case 0x20000502:
        return &c.observer13;
    case 0x20000500:
        return &c.observer20;
    case 0x20000504:
        return &c.observer3;
    case 0x11000800:
        return &c.switchClass;
    case 0x11000100:
        return &c.quietGain;
    case 0x11000200:
        return &c.delay;
    case 0x11000300:
        return &c.mute;
    case 0x11000500:
        return &c.fir;
    case 0x30002600:
    case 0x30003800:
        return &c.int8Actuator;
    case 0x40000000:
        return &c.identify;
    case 0x20003200:
        return &c.endpointNetwork;
    case 0x80000000:
        return &c.endpointMetadata;
    default:
        break;
    }
    const OcaONo top(ono & 0xFF000000u);
    const OcaUint32 channel((ono >> 16) & 0xFF);
    const OcaUint32 type((ono >> 8) & 0xFF);
    const OcaUint32 instance(ono & 0xFF);
    if ((0x11000000u == top) && (0 == channel))
    {
        if ((0x04 == type) && (instance < 40))
        {
            return &c.parametric;
        }
        if (0x39 == type)
        {
            return &c.fir;
        }
        return nullptr;
    }
    // Output channels 1 to 3.
    if (channel >= 3)
    {
        return nullptr;
    }
    if (0x22000000u == top)
    {
        return ((0x3F == type) && (0 == instance)) ? &c.arbitraryCurve : nullptr;
    }
    if (0x12000000u != top)
    {
        return nullptr;
    }
    switch (type)
    {
    case 0x01:
        return (0 == instance) ? &c.quietGain : nullptr;
    case 0x02:
        return (0 == instance) ? &c.delay : nullptr;
    case 0x03:
        return (0 == instance) ? &c.mute : nullptr;
    case 0x04:
        return (instance < 32) ? &c.parametric : nullptr;
    case 0x05:
        return (0 == instance) ? &c.fir : nullptr;
    case 0x06:
        return &c.dynamics;
    case 0x09:
        return (instance < 4) ? &c.classical : nullptr;
    case 0x3A:
        return (0 == instance) ? &c.arbitraryCurve : nullptr;
    case 0x3C:
        return (0 == instance) ? &c.booleanActuator : nullptr;
    default:
        return nullptr;
    }
}

const SimClassSpec* FindGateway(OcaONo ono)
{
    const Classes& c(TheClasses());
    switch (ono)
    {
    case 0x20000500:
        return &c.observer64;
    case 0x20000502:
        return &c.observer5;
    case 0x20003200:
        return &c.gatewayNetwork;
    case 0x80000000:
        return &c.gatewayMetadata;
    default:
        break;
    }
    const OcaONo top(ono & 0xFF000000u);
    const OcaUint32 channel((ono >> 16) & 0xFF);
    const OcaUint32 low(ono & 0xFFFF);
    if ((0x11000000u == top) && (0x0700 == low) && (channel < 8))
    {
        return &c.switchClass;
    }
    if ((0x19000000u == top) && (channel < 8) && ((0x0700 == low) || (0x0701 == low) || (0x0702 == low)))
    {
        return &c.switchClass;
    }
    if ((0x1A000000u == top) && (0x0700 == low) && (channel < 16))
    {
        return &c.switchClass;
    }
    if ((0x18000000u != top) || (channel >= 16))
    {
        return nullptr;
    }
    const OcaUint32 type(low >> 8);
    const OcaUint32 instance(low & 0xFF);
    switch (type)
    {
    case 0x01:
        return (0 == instance) ? &c.gain : nullptr;
    case 0x02:
        return (0 == instance) ? &c.delay : nullptr;
    case 0x03:
        return (0 == instance) ? &c.mute : nullptr;
    case 0x04:
        return (instance < 10) ? &c.parametric : nullptr;
    case 0x06:
        return (instance < 2) ? &c.dynamics : nullptr;
    case 0x07:
        return (0 == instance) ? &c.switchClass : nullptr;
    case 0x09:
        return (instance < 2) ? &c.classical : nullptr;
    default:
        return nullptr;
    }
}
} // namespace

const char* SimKindName(SimulatedDeviceKind kind)
{
    switch (kind)
    {
    case SimulatedDeviceKind::ENDPOINT:
        return "Endpoint";
    case SimulatedDeviceKind::GATEWAY:
        return "Gateway";
    case SimulatedDeviceKind::PDS:
        return "Pds";
    case SimulatedDeviceKind::CONTROLLER:
        return "OcaController";
    }
    return "Endpoint";
}

const SimClassSpec* FindSimClass(SimulatedDeviceKind kind, OcaONo objectNumber)
{
    const SimClassSpec* common(FindCommon(kind, objectNumber));
    if (nullptr != common)
    {
        return common;
    }
    const Classes& c(TheClasses());
    switch (kind)
    {
    case SimulatedDeviceKind::ENDPOINT:
        return FindEndpoint(objectNumber);
    case SimulatedDeviceKind::GATEWAY:
        return FindGateway(objectNumber);
    case SimulatedDeviceKind::PDS:
        if (0x20000500 == objectNumber)
        {
            return &c.observer12;
        }
        return (0x80000000 == objectNumber) ? &c.endpointMetadata : nullptr;
    case SimulatedDeviceKind::CONTROLLER:
        return (0x30000B00 == objectNumber) ? &c.controllerNetwork : nullptr;
    }
    return nullptr;
}

std::vector<OcaONo> SimObserverLists(SimulatedDeviceKind kind)
{
    switch (kind)
    {
    case SimulatedDeviceKind::ENDPOINT:
        return {0x20000502, 0x20000500, 0x20000504};
    case SimulatedDeviceKind::GATEWAY:
        return {0x20000500, 0x20000502};
    case SimulatedDeviceKind::PDS:
        return {0x20000500};
    case SimulatedDeviceKind::CONTROLLER:
        return {};
    }
    return {};
}

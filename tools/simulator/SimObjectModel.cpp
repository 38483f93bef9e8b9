#include "simulator/SimObjectModel.h"

#include <tuple>
#include <type_traits>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensorDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "korvell/KorvellObjectNumbers.h"
#include "korvell/ZavEduziveAgents/KorvellNetworkDeclarations.h"
#include "korvell/ZavEduziveManagers/KorvellFirmwarerDeclaration.h"
#include "korvell/ZavEduziveWorkers/KorvellWorkerDeclarations.h"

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

// ---- Specs from the classes' declarations: levels, indexes and types are
// written there once.

// The kind the simulator checks a value of a C++ type against.
template <class Type>
constexpr SimType SimTypeOf()
{
    if constexpr (std::is_same<Type, OcaBoolean>::value)
    {
        return SimType::BOOL;
    }
    else if constexpr (std::is_same<Type, OcaComponent>::value)
    {
        return SimType::U16;
    }
    else if constexpr (std::is_enum<Type>::value || std::is_same<Type, OcaUint8>::value)
    {
        return SimType::U8;
    }
    else if constexpr (std::is_same<Type, OcaInt8>::value)
    {
        return SimType::I8;
    }
    else if constexpr (std::is_same<Type, OcaUint16>::value)
    {
        return SimType::U16;
    }
    else if constexpr (std::is_same<Type, OcaUint32>::value)
    {
        return SimType::U32;
    }
    else if constexpr (std::is_same<Type, OcaInt32>::value)
    {
        return SimType::I32;
    }
    else if constexpr (std::is_same<Type, OcaFloat32>::value)
    {
        return SimType::F32;
    }
    else if constexpr (std::is_same<Type, OcaString>::value)
    {
        return SimType::STRING;
    }
    else if constexpr (std::is_same<Type, OcaBlob>::value || std::is_same<Type, OcaNetworkAddress>::value)
    {
        return SimType::BLOB;
    }
    else if constexpr (std::is_same<Type, OcaDBr>::value)
    {
        return SimType::DBR;
    }
    else if constexpr (std::is_same<Type, OcaList<OcaFloat32>>::value)
    {
        return SimType::LIST_F32;
    }
    else if constexpr (std::is_same<Type, OcaList<OcaString>>::value)
    {
        return SimType::LIST_STRING;
    }
    else
    {
        static_assert(std::is_same<Type, OcaTransferFunction>::value, "a type the simulator does not check");
        return SimType::TRANSFER_FUNCTION;
    }
}

template <class Types>
struct SimTypeList;

template <class... Types>
struct SimTypeList<OcaTypes<Types...>>
{
    static std::vector<SimType> Get() { return {SimTypeOf<Types>()...}; }
};

template <class Types>
struct SimFirstType;

template <class First, class... Rest>
struct SimFirstType<OcaTypes<First, Rest...>>
{
    typedef First Type;
};

// "No setter": a property only its getter reaches.
struct NoSetter
{
    static constexpr OcaUint16 INDEX = 0;
};

// A property kept by a simulated object, reached by the getter Get and the
// setter Set. Its index is the one Get reads (Get's own where it names
// none); the getter answers the kept value, then the bounds when it is a
// range getter that gives them.
template <class Get, class Set = NoSetter>
SimPropertySpec Kept(const SimBytes& initial, bool notifies, OcaUint8 boundCount = 0,
                     const SimBytes& bounds = SimBytes())
{
    const OcaUint16 property((0 != Get::ROW.property) ? Get::ROW.property : Get::INDEX);
    return SimPropertySpec{Get::LEVEL,
                           property,
                           Get::INDEX,
                           Set::INDEX,
                           {SimTypeOf<typename SimFirstType<typename Get::Results>::Type>()},
                           initial,
                           boundCount,
                           bounds,
                           notifies};
}

// A float property whose range getter also answers its bounds.
template <class Get, class Set>
SimPropertySpec Ranged(float initial, float minimum, float maximum, bool notifies = false)
{
    return Kept<Get, Set>(C::F32(initial), notifies, 2, F32s({minimum, maximum}));
}

// A method that checks its parameters against the declaration and answers
// status 0 with the fixed results.
template <class Method>
SimMethodSpec Answer(const SimBytes& results = SimBytes())
{
    return SimMethodSpec{Method::LEVEL,      Method::INDEX, SimAction::ANSWER, SimTypeList<typename Method::Parameters>::Get(),
                         Method::Results::COUNT, results};
}

// As Answer; the command changes the host on a real device and is only
// recorded here.
template <class Method>
SimMethodSpec RecordOnly()
{
    return SimMethodSpec{Method::LEVEL, Method::INDEX, SimAction::RECORD_ONLY,
                         SimTypeList<typename Method::Parameters>::Get(), 0, SimBytes()};
}

template <class Method>
SimMethodSpec Action(SimAction action)
{
    return SimMethodSpec{Method::LEVEL, Method::INDEX, action, {}, 0, SimBytes()};
}

SimClassSpec DeviceManager(SimulatedDeviceKind kind)
{
    typedef OcaDeviceManagerDeclaration D;
    SimClassSpec spec;
    spec.name = "OcaDeviceManager";
    const OcaModelDescription model(OcaString("Simulated devices"), OcaString(SimKindName(kind)), OcaString("1.0"));
    Ocp1Writer writer;
    SimBytes description(model.GetSize(writer));
    OcaUint8* cursor(description.data());
    model.Marshal(&cursor, writer);
    spec.properties = {Kept<D::GetDeviceName, D::SetDeviceName>(C::String(SimKindName(kind)), true),
                       Kept<D::GetDeviceRole, D::SetDeviceRole>(C::String(""), true),
                       Kept<D::GetMessage, D::SetMessage>(C::String(""), true)};
    spec.methods = {Answer<D::GetOcaVersion>(C::U16(1)), Answer<D::GetSerialNumber>(C::String("SIM-0001")),
                    Answer<D::GetModelDescription>(description), Answer<D::GetState>(C::U16(0))};
    return spec;
}

SimClassSpec FirmwareManager()
{
    typedef OcaFirmwareManagerDeclaration F;
    typedef KorvellFirmwarerDeclaration K;
    SimClassSpec spec;
    spec.name = "OcaFirmwareManager";
    spec.methods = {Answer<F::GetComponentVersions>(gs_emptyList),
                    // Nothing is downloaded, reset or written: the device is simulated.
                    RecordOnly<F::BeginPassiveComponentUpdate>(), Answer<K::GetFwRevNo>(C::String("1.0.0")),
                    RecordOnly<K::BoardReset>(),
                    Answer<K::GetFwUpdStatus>(C::Concat({C::I32(0), C::I32(0), C::I32(0), C::I32(100)})),
                    RecordOnly<K::FactoryDefaultReset>()};
    return spec;
}

SimClassSpec SubscriptionManager()
{
    typedef OcaSubscriptionManagerDeclaration S;
    SimClassSpec spec;
    spec.name = "OcaSubscriptionManager";
    spec.methods = {Action<S::AddSubscription>(SimAction::ADD_SUBSCRIPTION),
                    Action<S::RemoveSubscription>(SimAction::REMOVE_SUBSCRIPTION), Answer<S::DisableNotifications>(),
                    Answer<S::ReEnableNotifications>()};
    return spec;
}

template <class Declaration>
SimClassSpec Sensor(const char* name, const SimBytes& initial, OcaUint8 boundCount, const SimBytes& bounds)
{
    SimClassSpec spec;
    spec.name = name;
    spec.properties = {Kept<typename Declaration::GetReading>(initial, true, boundCount, bounds)};
    return spec;
}

SimClassSpec ObserverList(std::size_t size)
{
    typedef OcaNumericObserverListDeclaration O;
    SimClassSpec spec;
    spec.name = "OcaNumericObserverList";
    spec.properties = {Kept<O::GetState>(C::U8(0), false), Kept<O::GetPeriod, O::SetPeriod>(C::F32(0.1f), false)};
    spec.observationSize = size;
    return spec;
}

SimClassSpec Switch()
{
    typedef OcaSwitchDeclaration S;
    SimClassSpec spec;
    spec.name = "OcaSwitch";
    spec.properties = {Kept<S::GetPosition, S::SetPosition>(C::U16(0), true, 2, U16s({0, 15}))};
    return spec;
}

SimClassSpec Gain(bool notifies)
{
    typedef OcaGainDeclaration G;
    SimClassSpec spec;
    spec.name = "OcaGain";
    spec.properties = {Ranged<G::GetGain, G::SetGain>(0.0f, -120.0f, 20.0f, notifies)};
    return spec;
}

SimClassSpec Delay()
{
    typedef OcaDelayDeclaration D;
    SimClassSpec spec;
    spec.name = "OcaDelay";
    spec.properties = {Ranged<D::GetDelayTime, D::SetDelayTime>(0.0f, 0.0f, 1.0f, true)};
    return spec;
}

SimClassSpec Mute()
{
    typedef OcaMuteDeclaration M;
    SimClassSpec spec;
    spec.name = "OcaMute";
    // 2 is unmuted.
    spec.properties = {Kept<M::GetState, M::SetState>(C::U8(2), true)};
    spec.methods = {Answer<KorvellOcaMuteDeclaration::SetTempState>()};
    return spec;
}

SimClassSpec Parametric()
{
    typedef OcaFilterParametricDeclaration P;
    SimClassSpec spec;
    spec.name = "OcaFilterParametric";
    spec.properties = {Ranged<P::GetFrequency, P::SetFrequency>(1000.0f, 10.0f, 24000.0f),
                       Kept<P::GetShape, P::SetShape>(C::U8(1), false),
                       Ranged<P::GetWidthParameter, P::SetWidthParameter>(1.0f, 0.1f, 20.0f),
                       Ranged<P::GetInbandGain, P::SetInbandGain>(0.0f, -24.0f, 24.0f)};
    return spec;
}

SimClassSpec Classical()
{
    typedef OcaFilterClassicalDeclaration F;
    SimClassSpec spec;
    spec.name = "OcaFilterClassical";
    spec.properties = {Ranged<F::GetFrequency, F::SetFrequency>(100.0f, 10.0f, 24000.0f),
                       Kept<F::GetPassband, F::SetPassband>(C::U8(1), false),
                       Kept<F::GetShape, F::SetShape>(C::U8(1), false),
                       Kept<F::GetOrder, F::SetOrder>(C::U16(2), false, 2, U16s({1, 8})),
                       Ranged<F::GetParameter, F::SetParameter>(0.0f, 0.0f, 10.0f)};
    return spec;
}

SimClassSpec Fir()
{
    typedef OcaFilterFIRDeclaration F;
    SimClassSpec spec;
    spec.name = "OcaFilterFIR";
    spec.properties = {Kept<F::GetLength>(SimBytes{0, 0, 0, 0}, false),
                       Kept<F::GetCoefficients, F::SetCoefficients>(gs_emptyList, false),
                       Kept<F::GetSampleRate, F::SetSampleRate>(C::F32(48000.0f), false)};
    return spec;
}

SimClassSpec ArbitraryCurve()
{
    typedef OcaFilterArbitraryCurveDeclaration A;
    SimClassSpec spec;
    spec.name = "OcaFilterArbitraryCurve";
    spec.properties = {Kept<A::GetTransferFunction, A::SetTransferFunction>(
        SimCodec::Zero(SimType::TRANSFER_FUNCTION), false)};
    return spec;
}

template <class Declaration>
SimClassSpec Actuator(const char* name, const SimBytes& initial)
{
    SimClassSpec spec;
    spec.name = name;
    spec.properties = {Kept<typename Declaration::GetSetting, typename Declaration::SetSetting>(initial, true)};
    return spec;
}

SimClassSpec Dynamics()
{
    typedef OcaDynamicsDeclaration D;
    SimClassSpec spec;
    spec.name = "OcaDynamics";
    // The threshold is a level with its reference; its bounds are plain levels.
    spec.properties = {Kept<D::GetThreshold, D::SetThreshold>(F32s({0.0f, 0.0f}), false, 2, F32s({-60.0f, 20.0f})),
                       Ranged<D::GetAttackTime, D::SetAttackTime>(0.001f, 0.0001f, 1.0f),
                       Ranged<D::GetReleaseTime, D::SetReleaseTime>(0.1f, 0.001f, 10.0f),
                       Ranged<D::GetKneeParameter, D::SetKneeParameter>(0.0f, 0.0f, 20.0f)};
    return spec;
}

SimClassSpec Identify()
{
    SimClassSpec spec;
    spec.name = "KorvellOcaIdentify";
    spec.methods = {RecordOnly<KorvellOcaIdentifyDeclaration::SetActive>()};
    return spec;
}

SimClassSpec EndpointNetwork()
{
    typedef KorvellNetworkDeclaration N;
    SimClassSpec spec;
    spec.name = "KorvellNetwork";
    spec.methods = {Answer<N::GetPeerInfo>(PeerList()), Answer<N::GetMacAddress>(C::String("02:00:00:00:00:01")),
                    Answer<N::GetLanStatInfo>(C::I32(1)), Answer<N::GetNumOutputChannels>(C::I32(3))};
    return spec;
}

SimClassSpec GatewayNetwork()
{
    typedef KorvellNetworkGwyDeclaration N;
    SimClassSpec spec;
    spec.name = "KorvellNetworkGwy";
    spec.properties = {Kept<N::GetRoleGwy, N::SetRoleGwy>(C::I32(0), false)};
    spec.methods = {Answer<N::GetGwyPeerInfo>(PeerList())};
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
    spec.methods = {Answer<KorvellCtrlrNetworkDeclaration::DataExported>()};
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
    SimClassSpec float32Sensor =
        Sensor<OcaFloat32SensorDeclaration>("OcaFloat32Sensor", C::F32(0.0f), 2, F32s({-100.0f, 100.0f}));
    SimClassSpec int8Sensor = Sensor<OcaInt8SensorDeclaration>("OcaInt8Sensor", C::U8(1), 2, SimBytes{0x80, 0x7F});
    SimClassSpec booleanSensor = Sensor<OcaBooleanSensorDeclaration>("OcaBooleanSensor", C::U8(0), 0, SimBytes());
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
    SimClassSpec booleanActuator = Actuator<OcaBooleanActuatorDeclaration>("OcaBooleanActuator", C::U8(0));
    SimClassSpec int8Actuator = Actuator<OcaInt8ActuatorDeclaration>("OcaInt8Actuator", C::U8(0));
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

typedef SimulatedDeviceKind K;
typedef const SimClassSpec Classes::*ClassOf;

// A family of objects of one kind of device: the object number of its
// first member (channel 0), how many channels from 0 and how many instances
// from the first's it spans, and their class.
struct ObjectFamily
{
    SimulatedDeviceKind kind;
    OcaONo first;
    OcaUint32 channels;
    OcaUint32 instances;
    ClassOf spec;

    bool Has(OcaONo objectNumber) const
    {
        const OcaONo fields(ONO_CHNL_MASK | ONO_INST_MASK);
        return ((objectNumber & ~fields) == (first & ~fields)) && (ONO_CHNL_FROM(objectNumber) < channels) &&
               (ONO_INST_FROM(objectNumber) - ONO_INST_FROM(first) < instances);
    }
};

constexpr OcaONo Object(OcaONo category, OcaONo block, OcaONo type, OcaUint32 instance = 0)
{
    return ONO_DEF(category, block, 0, type, instance);
}

constexpr OcaONo DSP_IN(ONO_CAT_DSP | ONO_BLK_INPUT);
constexpr OcaONo DSP_OUT(ONO_CAT_DSP | ONO_BLK_OUTPUT);
constexpr OcaONo STRIP(ONO_CAT_DSP | ONO_BLK_GW_STRIP);
constexpr OcaONo METER(ONO_CAT_METER | ONO_BLK_GENERAL);
constexpr OcaUint32 ANY(256);

// Every object of every kind of device, the managers apart; for the
// endpoint, output channels 1 to 3 are the channel bytes 0 to 2. The
// observer lists stand first, in the order their devices report them.
const ObjectFamily gs_objects[] = {
    {K::ENDPOINT, Object(ONO_CAT_METER, ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_EP_OBSERVER_METER), 1, 1,
     &Classes::observer13},
    {K::ENDPOINT, Object(ONO_CAT_METER, ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_EP_OBSERVER_SPEAKER), 1,
     1, &Classes::observer20},
    {K::ENDPOINT, Object(ONO_CAT_METER, ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_EP_OBSERVER_NETWORK), 1,
     1, &Classes::observer3},
    {K::GATEWAY, Object(ONO_CAT_METER, ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_GW_OBSERVER_METER), 1, 1,
     &Classes::observer64},
    {K::GATEWAY, Object(ONO_CAT_METER, ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_GW_OBSERVER_NETWORK), 1, 1,
     &Classes::observer5},
    {K::PDS, Object(ONO_CAT_METER, ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER), 1, 1, &Classes::observer12},
    // Endpoint sensors and controls.
    {K::ENDPOINT, METER | ONO_TYP_EP_RAIL_VOLTAGE_POS, 1, 1, &Classes::float32Sensor},
    {K::ENDPOINT, METER | ONO_TYP_EP_RAIL_VOLTAGE_NEG, 1, 1, &Classes::float32Sensor},
    {K::ENDPOINT, METER | ONO_TYP_EP_ANGLE_X, 1, 1, &Classes::float32Sensor},
    {K::ENDPOINT, METER | ONO_TYP_EP_POWER_OK, 1, 1, &Classes::int8Sensor},
    {K::ENDPOINT, METER | ONO_TYP_EP_DSP_OK, 1, 1, &Classes::int8Sensor},
    {K::ENDPOINT, ONO_CAT_METER | ONO_BLK_INPUT | ONO_TYP_CLIP, 1, 1, &Classes::booleanSensor},
    {K::ENDPOINT, ONO_CAT_GENERAL | ONO_TYP_EP_POWER, 1, 1, &Classes::int8Actuator},
    {K::ENDPOINT, ONO_CAT_GENERAL | ONO_TYP_EP_DSP_OK_CONTROL, 1, 1, &Classes::int8Actuator},
    {K::ENDPOINT, ONO_CAT_SYSTEM | ONO_TYP_IDENTIFY, 1, 1, &Classes::identify},
    {K::ENDPOINT, METER | ONO_TYP_EP_KORVELL_NETWORK, 1, 1, &Classes::endpointNetwork},
    {K::ENDPOINT, ONO_CAT_METADATA, 1, 1, &Classes::endpointMetadata},
    // Endpoint input DSP.
    {K::ENDPOINT, DSP_IN | ONO_TYP_CH_SEL, 1, 1, &Classes::switchClass},
    {K::ENDPOINT, DSP_IN | ONO_TYP_GAIN, 1, 1, &Classes::quietGain},
    {K::ENDPOINT, DSP_IN | ONO_TYP_DELAY, 1, 1, &Classes::delay},
    {K::ENDPOINT, DSP_IN | ONO_TYP_MUTE, 1, 1, &Classes::mute},
    {K::ENDPOINT, DSP_IN | ONO_TYP_EQ, 1, 40, &Classes::parametric},
    {K::ENDPOINT, DSP_IN | ONO_TYP_FIR, 1, 1, &Classes::fir},
    {K::ENDPOINT, DSP_IN | ONO_TYP_EP_MRT, 1, ANY, &Classes::fir},
    // Endpoint output channels.
    {K::ENDPOINT, DSP_OUT | ONO_TYP_GAIN, 3, 1, &Classes::quietGain},
    {K::ENDPOINT, DSP_OUT | ONO_TYP_DELAY, 3, 1, &Classes::delay},
    {K::ENDPOINT, DSP_OUT | ONO_TYP_MUTE, 3, 1, &Classes::mute},
    {K::ENDPOINT, DSP_OUT | ONO_TYP_EQ, 3, 32, &Classes::parametric},
    {K::ENDPOINT, DSP_OUT | ONO_TYP_FIR, 3, 1, &Classes::fir},
    {K::ENDPOINT, DSP_OUT | ONO_TYP_LIMITER, 3, ANY, &Classes::dynamics},
    {K::ENDPOINT, DSP_OUT | ONO_TYP_CLASSIC_EQ, 3, 4, &Classes::classical},
    {K::ENDPOINT, DSP_OUT | ONO_TYP_EP_APF, 3, 1, &Classes::arbitraryCurve},
    {K::ENDPOINT, DSP_OUT | ONO_TYP_EP_APFENABLE, 3, 1, &Classes::booleanActuator},
    {K::ENDPOINT, ONO_CAT_METER | ONO_BLK_OUTPUT | ONO_TYP_EP_SPEAKER_INFO_SPECTRAL_IMPEDANCE, 3, 1,
     &Classes::arbitraryCurve},
    // Gateway routing: the channel byte is the index.
    {K::GATEWAY, DSP_IN | ONO_TYP_SWITCH, 8, 1, &Classes::switchClass},
    {K::GATEWAY, ONO_CAT_DSP | ONO_BLK_GW_XLR_OUTPUT | ONO_TYP_SWITCH, 8, 3, &Classes::switchClass},
    {K::GATEWAY, ONO_CAT_DSP | ONO_BLK_GW_NET_OUTPUT | ONO_TYP_SWITCH, 16, 1, &Classes::switchClass},
    // Gateway DSP engines: the channel byte is the engine.
    {K::GATEWAY, STRIP | ONO_TYP_GAIN, 16, 1, &Classes::gain},
    {K::GATEWAY, STRIP | ONO_TYP_DELAY, 16, 1, &Classes::delay},
    {K::GATEWAY, STRIP | ONO_TYP_MUTE, 16, 1, &Classes::mute},
    {K::GATEWAY, STRIP | ONO_TYP_EQ, 16, 10, &Classes::parametric},
    {K::GATEWAY, STRIP | ONO_TYP_LIMITER, 16, 2, &Classes::dynamics},
    {K::GATEWAY, STRIP | ONO_TYP_SWITCH, 16, 1, &Classes::switchClass},
    {K::GATEWAY, STRIP | ONO_TYP_CLASSIC_EQ, 16, 2, &Classes::classical},
    {K::GATEWAY, METER | ONO_TYP_GW_KORVELL_NETWORK, 1, 1, &Classes::gatewayNetwork},
    {K::GATEWAY, ONO_CAT_GW_METADATA, 1, 1, &Classes::gatewayMetadata},
    // The power-distribution unit keeps its patches; the other controller
    // takes exported data.
    {K::PDS, ONO_CAT_METADATA, 1, 1, &Classes::endpointMetadata},
    {K::CONTROLLER, ONO_CAT_GENERAL | ONO_TYP_CTRLR_NETWORK, 1, 1, &Classes::controllerNetwork},
};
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
    const Classes& c(TheClasses());
    switch (objectNumber)
    {
    case OcaDeviceManager::OBJECT_NUMBER:
        return &c.deviceManager[static_cast<int>(kind)];
    case OcaFirmwareManager::OBJECT_NUMBER:
        return &c.firmwareManager;
    case OcaSubscriptionManager::OBJECT_NUMBER:
        return &c.subscriptionManager;
    default:
        break;
    }
    for (const ObjectFamily& family : gs_objects)
    {
        if ((family.kind == kind) && family.Has(objectNumber))
        {
            return &(c.*family.spec);
        }
    }
    return nullptr;
}

std::vector<OcaONo> SimObserverLists(SimulatedDeviceKind kind)
{
    std::vector<OcaONo> lists;
    for (const ObjectFamily& family : gs_objects)
    {
        if ((family.kind == kind) && (0 != (TheClasses().*family.spec).observationSize))
        {
            lists.push_back(family.first);
        }
    }
    return lists;
}

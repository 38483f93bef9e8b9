/*
 * Builds the simulator's fixed object model: class specs (kept properties with their initial
 * values, bounds and notify flags, and methods with canned answers or device actions) taken from
 * the controller's OCA and vendor class declarations, and a table that maps families of object
 * numbers on each kind of device to those specs. FindSimClass resolves a kind and an object
 * number, first checking the fixed manager numbers and then taking the first family that matches.
 * SimObserverLists picks the observer-list families out of the same table. The specs are built
 * once, lazily, in TheClasses. The table refers to them through pointers to members, so it needs
 * no construction order of its own.
 */
#include "simulator/SimObjectModel.h"

#include <tuple>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensorDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "korvell/KorvellObjectNumbers.h"
#include "korvell/ZavEduziveAgents/KorvellGwyMetadataDeclaration.h"
#include "korvell/ZavEduziveAgents/KorvellMetadataDeclaration.h"
#include "korvell/ZavEduziveAgents/KorvellNetworkDeclarations.h"
#include "korvell/ZavEduziveManagers/KorvellFirmwarerDeclaration.h"
#include "korvell/ZavEduziveWorkers/KorvellWorkerDeclarations.h"

namespace
{
typedef SimCodec C;

// The values one after the other.
template <class Value>
SimBytes Values(std::initializer_list<Value> values)
{
    // Each value is encoded on its own and appended, so Values({-100.0f, 100.0f}) gives the two
    // encoded floats back to back. The element type comes from the list, which is why integer
    // lists name it, as in Values<OcaUint16>({0, 15}).
    SimBytes bytes;
    for (const Value& value : values)
    {
        const SimBytes one(C::EncodeValues(std::tie(value)));
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// Two zero bytes, the same 16-bit count that PeerList opens with, set to zero: a list with no
// entries.
const SimBytes gs_emptyList{0x00, 0x00};

// Four peers of the AVB network: an 8-byte stream ID and a 2-byte port each.
SimBytes PeerList()
{
    // The count of four written first must agree with the four entries the loop appends. Each
    // entry carries the peer number, so no two entries are alike.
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

// "No setter": a property only its getter reaches.
struct NoSetter
{
    // Index 0 in the spec's setter slot stands for no setter, so Kept<Get> alone gives a read-only
    // property.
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
    // A getter row that names a property index wins; otherwise the getter's own method index is
    // used as the property index. The type list is only the getter's first result type, so the
    // kept value is one value of that type.
    const OcaUint16 property((0 != Get::ROW.property) ? Get::ROW.property : Get::INDEX);
    return SimPropertySpec{Get::LEVEL,
                           property,
                           Get::INDEX,
                           Set::INDEX,
                           OcaTypeList{Get::ROW.results.items, 1},
                           initial,
                           boundCount,
                           bounds,
                           notifies};
}

// A property that starts at its type's default value.
template <class Get, class Set = NoSetter>
SimPropertySpec KeptDefault(bool notifies)
{
    // The initial value is the default encoding of the getter's first result type, for properties
    // such as FIR coefficients that have no literal starting value.
    return Kept<Get, Set>(C::Default(*Get::ROW.results.items[0]), notifies);
}

// A float property whose range getter also answers its bounds.
template <class Get, class Set>
SimPropertySpec Ranged(float initial, float minimum, float maximum, bool notifies = false)
{
    // Bound count 2, with minimum then maximum. Ranged<Ga::GetGain, Ga::SetGain>(0.0f, -120.0f,
    // 20.0f) keeps 0.0 and answers the bounds -120.0 and 20.0 after it. Notifies defaults to false
    // here.
    return Kept<Get, Set>(C::F32(initial), notifies, 2, Values({minimum, maximum}));
}

// A method that checks its parameters against the declaration and answers
// status 0 with the fixed results.
template <class Method>
SimMethodSpec Answer(const SimBytes& results = SimBytes())
{
    // Parameter types and result count come from the method's declaration row, so a changed
    // declaration changes the parameter check and the count without edits here. The results bytes
    // must encode exactly that many values.
    return SimMethodSpec{Method::LEVEL, Method::INDEX, SimAction::ANSWER, Method::ROW.parameters,
                         Method::ROW.results.count, results};
}

// A method the device carries out itself (the subscriptions).
template <class Method>
SimMethodSpec Action(SimAction action)
{
    // No canned results and a result count of 0: any outcome of such a method comes from its
    // action.
    return SimMethodSpec{Method::LEVEL, Method::INDEX, action, Method::ROW.parameters, 0, SimBytes()};
}

// As Answer; the command changes the host on a real device and is only
// recorded here.
template <class Method>
SimMethodSpec RecordOnly()
{
    // Accepted and recorded with no effect on the simulated state, and answered with no results.
    return Action<Method>(SimAction::RECORD_ONLY);
}

// A class of simulated object, named as its declaration names it.
template <class Declaration>
SimClassSpec Class(std::vector<SimPropertySpec> properties, std::vector<SimMethodSpec> methods = {})
{
    SimClassSpec spec;
    // The spec's name is the declaration's class name, not a name of any object.
    spec.name = Declaration::CLASS.name;
    spec.properties = std::move(properties);
    spec.methods = std::move(methods);
    return spec;
}

SimClassSpec DeviceManager(SimulatedDeviceKind kind)
{
    typedef OcaDeviceManagerDeclaration D;
    // The kind's name serves both as the initial device name and as the model name, so the device
    // manager of each kind is told apart by it.
    const OcaModelDescription model(OcaString("Simulated devices"), OcaString(SimKindName(kind)), OcaString("1.0"));
    // Name, role and message can be set and they notify. The other getters answer fixed values:
    // version 1, a fixed serial string, the model description and state 0.
    return Class<D>({Kept<D::GetDeviceName, D::SetDeviceName>(C::String(SimKindName(kind)), true),
                     KeptDefault<D::GetDeviceRole, D::SetDeviceRole>(true),
                     KeptDefault<D::GetMessage, D::SetMessage>(true)},
                    {Answer<D::GetOcaVersion>(C::U16(1)), Answer<D::GetSerialNumber>(C::String("SIM-0001")),
                     Answer<D::GetModelDescription>(C::EncodeValues(std::tie(model))),
                     Answer<D::GetState>(C::U16(0))});
}

SimClassSpec FirmwareManager()
{
    typedef OcaFirmwareManagerDeclaration F;
    typedef KorvellFirmwarerDeclaration K;
    // Only fixed answers and recorded commands. GetFwUpdStatus answers four concatenated 32-bit
    // integers in the order given.
    return Class<F>({}, {Answer<F::GetComponentVersions>(gs_emptyList),
                         // Nothing is downloaded, reset or written: the device is simulated.
                         RecordOnly<F::BeginPassiveComponentUpdate>(), Answer<K::GetFwRevNo>(C::String("1.0.0")),
                         RecordOnly<K::BoardReset>(),
                         Answer<K::GetFwUpdStatus>(C::Concat({C::I32(0), C::I32(0), C::I32(0), C::I32(100)})),
                         RecordOnly<K::FactoryDefaultReset>()});
}

SimClassSpec SubscriptionManager()
{
    typedef OcaSubscriptionManagerDeclaration S;
    // Adding and removing subscriptions go through their actions, so the device itself handles
    // them; disabling and re-enabling notifications are only acknowledged with no results.
    return Class<S>({}, {Action<S::AddSubscription>(SimAction::ADD_SUBSCRIPTION),
                         Action<S::RemoveSubscription>(SimAction::REMOVE_SUBSCRIPTION),
                         Answer<S::DisableNotifications>(), Answer<S::ReEnableNotifications>()});
}

template <class Declaration>
SimClassSpec Sensor(const SimBytes& initial, OcaUint8 boundCount, const SimBytes& bounds)
{
    // A sensor keeps one notifying reading, with bounds supplied by the caller. A boundCount of 0
    // with empty bounds, as the boolean sensor uses, makes the getter answer the reading alone.
    return Class<Declaration>({Kept<typename Declaration::GetReading>(initial, true, boundCount, bounds)});
}

SimClassSpec ObserverList(std::size_t size)
{
    typedef OcaNumericObserverListDeclaration O;
    // State starts at 0 and can only be read. Period starts at 0.1 and can be set. Neither
    // notifies.
    SimClassSpec spec(
        Class<O>({Kept<O::GetState>(C::U8(0), false), Kept<O::GetPeriod, O::SetPeriod>(C::F32(0.1f), false)}));
    // A nonzero observationSize is what marks a class as an observer list for SimObserverLists;
    // each device's lists take a different size.
    spec.observationSize = size;
    return spec;
}

template <class Declaration>
SimClassSpec Actuator(const SimBytes& initial)
{
    // The setting is both readable and settable, and it notifies on change.
    return Class<Declaration>(
        {Kept<typename Declaration::GetSetting, typename Declaration::SetSetting>(initial, true)});
}

// The vendor metadata agents answer through the device's SimMetadataAgent.
template <class Declaration>
SimClassSpec Agent()
{
    // The spec itself lists no properties and no methods; the metadataAgent flag is what marks the
    // class.
    SimClassSpec spec(Class<Declaration>({}));
    spec.metadataAgent = true;
    return spec;
}

// The declarations the table of classes reads.
typedef OcaSwitchDeclaration Sw;
typedef OcaGainDeclaration Ga;
typedef OcaDelayDeclaration De;
typedef OcaMuteDeclaration Mu;
typedef OcaFilterParametricDeclaration Pa;
typedef OcaFilterClassicalDeclaration Cl;
typedef OcaFilterFIRDeclaration Fi;
typedef OcaFilterArbitraryCurveDeclaration Ar;
typedef OcaDynamicsDeclaration Dy;
typedef KorvellNetworkDeclaration Ne;
typedef KorvellNetworkGwyDeclaration Gw;

// Every class once, built on first use.
struct Classes
{
    // FindSimClass indexes this array with static_cast<int>(kind), so its order must follow the
    // numeric order of SimulatedDeviceKind.
    SimClassSpec deviceManager[4] = {DeviceManager(SimulatedDeviceKind::ENDPOINT),
                                     DeviceManager(SimulatedDeviceKind::GATEWAY),
                                     DeviceManager(SimulatedDeviceKind::PDS),
                                     DeviceManager(SimulatedDeviceKind::CONTROLLER)};
    SimClassSpec firmwareManager = FirmwareManager();
    SimClassSpec subscriptionManager = SubscriptionManager();
    SimClassSpec float32Sensor = Sensor<OcaFloat32SensorDeclaration>(C::F32(0.0f), 2, Values({-100.0f, 100.0f}));
    SimClassSpec int8Sensor = Sensor<OcaInt8SensorDeclaration>(C::U8(1), 2, SimBytes{0x80, 0x7F});
    SimClassSpec booleanSensor = Sensor<OcaBooleanSensorDeclaration>(C::U8(0), 0, SimBytes());
    SimClassSpec observer3 = ObserverList(3);
    SimClassSpec observer5 = ObserverList(5);
    SimClassSpec observer12 = ObserverList(12);
    SimClassSpec observer13 = ObserverList(13);
    SimClassSpec observer20 = ObserverList(20);
    SimClassSpec observer64 = ObserverList(64);
    // Values is told OcaUint16 so that the bounds encode as 16-bit values, like the position they
    // bound.
    SimClassSpec switchClass =
        Class<Sw>({Kept<Sw::GetPosition, Sw::SetPosition>(C::U16(0), true, 2, Values<OcaUint16>({0, 15}))});
    // quietGain and gain differ only in notifies. The endpoint's input and output gains do not
    // announce changes; the gateway strip gains do.
    SimClassSpec quietGain = Class<Ga>({Ranged<Ga::GetGain, Ga::SetGain>(0.0f, -120.0f, 20.0f, false)});
    SimClassSpec gain = Class<Ga>({Ranged<Ga::GetGain, Ga::SetGain>(0.0f, -120.0f, 20.0f, true)});
    SimClassSpec delay = Class<De>({Ranged<De::GetDelayTime, De::SetDelayTime>(0.0f, 0.0f, 1.0f, true)});
    // 2 is unmuted.
    SimClassSpec mute = Class<Mu>({Kept<Mu::GetState, Mu::SetState>(C::U8(2), true)},
                                  {Answer<KorvellOcaMuteDeclaration::SetTempState>()});
    SimClassSpec parametric = Class<Pa>({Ranged<Pa::GetFrequency, Pa::SetFrequency>(1000.0f, 10.0f, 24000.0f),
                                         Kept<Pa::GetShape, Pa::SetShape>(C::U8(1), false),
                                         Ranged<Pa::GetWidthParameter, Pa::SetWidthParameter>(1.0f, 0.1f, 20.0f),
                                         Ranged<Pa::GetInbandGain, Pa::SetInbandGain>(0.0f, -24.0f, 24.0f)});
    SimClassSpec classical = Class<Cl>({Ranged<Cl::GetFrequency, Cl::SetFrequency>(100.0f, 10.0f, 24000.0f),
                                        Kept<Cl::GetPassband, Cl::SetPassband>(C::U8(1), false),
                                        Kept<Cl::GetShape, Cl::SetShape>(C::U8(1), false),
                                        Kept<Cl::GetOrder, Cl::SetOrder>(C::U16(2), false, 2,
                                                                         Values<OcaUint16>({1, 8})),
                                        Ranged<Cl::GetParameter, Cl::SetParameter>(0.0f, 0.0f, 10.0f)});
    // Length has no setter, so it stays at its default while the coefficients and the sample rate
    // can be set.
    SimClassSpec fir = Class<Fi>({KeptDefault<Fi::GetLength>(false),
                                  KeptDefault<Fi::GetCoefficients, Fi::SetCoefficients>(false),
                                  Kept<Fi::GetSampleRate, Fi::SetSampleRate>(C::F32(48000.0f), false)});
    SimClassSpec arbitraryCurve = Class<Ar>({KeptDefault<Ar::GetTransferFunction, Ar::SetTransferFunction>(false)});
    SimClassSpec booleanActuator = Actuator<OcaBooleanActuatorDeclaration>(C::U8(0));
    SimClassSpec int8Actuator = Actuator<OcaInt8ActuatorDeclaration>(C::U8(0));
    // The threshold is a level with its reference; its bounds are plain levels.
    SimClassSpec dynamics =
        Class<Dy>({Kept<Dy::GetThreshold, Dy::SetThreshold>(Values({0.0f, 0.0f}), false, 2, Values({-60.0f, 20.0f})),
                   Ranged<Dy::GetAttackTime, Dy::SetAttackTime>(0.001f, 0.0001f, 1.0f),
                   Ranged<Dy::GetReleaseTime, Dy::SetReleaseTime>(0.1f, 0.001f, 10.0f),
                   Ranged<Dy::GetKneeParameter, Dy::SetKneeParameter>(0.0f, 0.0f, 20.0f)});
    SimClassSpec identify =
        Class<KorvellOcaIdentifyDeclaration>({}, {RecordOnly<KorvellOcaIdentifyDeclaration::SetActive>()});
    // The network answers are fixed: every simulated endpoint reports the same peer list, MAC
    // string, LAN status 1 and three output channels.
    SimClassSpec endpointNetwork =
        Class<Ne>({}, {Answer<Ne::GetPeerInfo>(PeerList()), Answer<Ne::GetMacAddress>(C::String("02:00:00:00:00:01")),
                       Answer<Ne::GetLanStatInfo>(C::I32(1)), Answer<Ne::GetNumOutputChannels>(C::I32(3))});
    // The role is the only kept value on the gateway's network object. It can be set but does not
    // notify.
    SimClassSpec gatewayNetwork = Class<Gw>({Kept<Gw::GetRoleGwy, Gw::SetRoleGwy>(C::I32(0), false)},
                                            {Answer<Gw::GetGwyPeerInfo>(PeerList())});
    SimClassSpec endpointMetadata = Agent<KorvellMetadataDeclaration>();
    SimClassSpec gatewayMetadata = Agent<KorvellGwyMetadataDeclaration>();
    SimClassSpec controllerNetwork =
        Class<KorvellCtrlrNetworkDeclaration>({}, {Answer<KorvellCtrlrNetworkDeclaration::DataExported>()});
};

const Classes& TheClasses()
{
    // A function-local static is built on the first call, and C++11 makes that initialisation
    // thread-safe. The addresses handed out stay valid for the rest of the run.
    static const Classes classes;
    return classes;
}

typedef SimulatedDeviceKind K;
// A pointer to a member of Classes lets gs_objects name a class as a constant, without building
// any spec while the table is initialised.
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
        // Channel and instance fields are masked out, and the rest must equal the first member's
        // number. The channel must be below channels, and the instance, counted from the first
        // member's, below instances. With first instance 0, channels 3 and instances 32, channels
        // 0 to 2 with instances 0 to 31 match.
        const OcaONo fields(ONO_CHNL_MASK | ONO_INST_MASK);
        return ((objectNumber & ~fields) == (first & ~fields)) && (ONO_CHNL_FROM(objectNumber) < channels) &&
               (ONO_INST_FROM(objectNumber) - ONO_INST_FROM(first) < instances);
    }
};

constexpr OcaONo Object(OcaONo category, OcaONo block, OcaONo type, OcaUint32 instance = 0)
{
    // The channel field is 0, since families count their channels from there.
    return ONO_DEF(category, block, 0, type, instance);
}

constexpr OcaONo DSP_IN(ONO_CAT_DSP | ONO_BLK_INPUT);
constexpr OcaONo DSP_OUT(ONO_CAT_DSP | ONO_BLK_OUTPUT);
constexpr OcaONo STRIP(ONO_CAT_DSP | ONO_BLK_GW_STRIP);
constexpr OcaONo METER(ONO_CAT_METER | ONO_BLK_GENERAL);
// An instance count for families that take any instance up to 256 past their first.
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
    // Each enumerator returns inside the switch. The final return only serves a value outside the
    // enumerators.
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
    // The managers are matched by their fixed object numbers before the table is searched, for
    // every kind. The device manager spec is the one built for the asking kind.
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
    // The first family of the same kind that matches wins, so the order of gs_objects decides
    // between overlapping families. An unknown number gives nullptr, which callers must handle.
    for (const ObjectFamily& family : gs_objects)
    {
        if ((family.kind == kind) && family.Has(objectNumber))
        {
            // c.*family.spec picks the member that the family names out of the single Classes
            // instance.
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
        // Families whose class has a nonzero observationSize are the observer lists. Each spans
        // one channel and one instance, so its first number is its only object. The result follows
        // table order and is empty for a kind with no lists, such as the controller.
        if ((family.kind == kind) && (0 != (TheClasses().*family.spec).observationSize))
        {
            lists.push_back(family.first);
        }
    }
    return lists;
}

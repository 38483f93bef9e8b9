/*
 * Declares, as tables, the actuator classes the devices host. Each struct lists its level's
 * properties and methods and ends in a CLASS row that names the class, its level, those rows and
 * its parent's CLASS row. These parent links form chains through OcaActuatorDeclaration and
 * OcaWorkerDeclaration down to OcaRoot. Method and property numbers count within one class's
 * level, so the same number recurs across classes, for example Setter 2 in Gain, Delay and Mute.
 * OcaActuator, OcaBasicActuator and OcaIdentificationActuator add empty rows only. The two
 * basic-value actuators share one template for their tables.
 */
#ifndef OCAACTUATORDECLARATIONS_H
#define OCAACTUATORDECLARATIONS_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaBasicActuator.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaBooleanActuator.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaDelay.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaDynamics.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterArbitraryCurve.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterClassical.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterFIR.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterParametric.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaGain.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaIdentificationActuator.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaInt8Actuator.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaMute.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaSwitch.h"
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorkerDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTransferFunction.h"
#include "common/OCA/OCC/ControlDataTypes/OcaWorkerDataTypes.h"

// The actuators the devices host (see OcaDeclaration.h): each class's
// methods and properties at its own level.

struct OcaActuatorDeclaration : OcaClassDeclaration<OcaActuator>
{
    // Adds nothing at its own level; it only links the actuators to the worker's row.
    static constexpr OcaClassRow CLASS{"OcaActuator", LEVEL, NoMethods(), NoProperties(), NoEvents(),
                                       &OcaWorkerDeclaration::CLASS};
};

struct OcaBasicActuatorDeclaration : OcaClassDeclaration<OcaBasicActuator>
{
    // Also empty; the boolean and int8 actuators have it as their parent, not
    // OcaActuatorDeclaration.
    static constexpr OcaClassRow CLASS{"OcaBasicActuator", LEVEL, NoMethods(), NoProperties(), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

// An actuator of one basic value: its setting, set by method 2.
template <class Class, class Value>
struct OcaBasicValueActuatorDeclaration : OcaBasicValueDeclaration<Class, Value>
{
    typedef OcaBasicValueDeclaration<Class, Value> Base;
    // The setting is the base declaration's Value property under another name, so both names share
    // one property row.
    typedef typename Base::Value Setting;
    typedef typename Base::GetValue GetSetting;
    // The template keyword is required because Setter is a member template of a base class that
    // depends on the template parameters.
    typedef typename Base::template Setter<2, Setting> SetSetting;

    // Getter first, then setter; the derived declarations below pass these arrays to Rows.
    static constexpr OcaMethodRow METHODS[] = {GetSetting::ROW, SetSetting::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Setting::ROW};
};

struct OcaBooleanActuatorDeclaration : OcaBasicValueActuatorDeclaration<OcaBooleanActuator, OcaBoolean>
{
    // LEVEL, METHODS and PROPERTIES are found unqualified because this struct derives from a
    // concrete specialisation, not from a dependent base.
    static constexpr OcaClassRow CLASS{"OcaBooleanActuator", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaBasicActuatorDeclaration::CLASS};
};

struct OcaInt8ActuatorDeclaration : OcaBasicValueActuatorDeclaration<OcaInt8Actuator, OcaInt8>
{
    static constexpr OcaClassRow CLASS{"OcaInt8Actuator", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaBasicActuatorDeclaration::CLASS};
};

struct OcaGainDeclaration : OcaClassDeclaration<OcaGain>
{
    // OcaDB is the gain's level type; method 1 reads it through a range getter, and method 2 sets
    // it.
    typedef Property<1, OcaDB> Gain;
    typedef RangeGetter<1, Gain> GetGain;
    typedef Setter<2, Gain> SetGain;

    static constexpr OcaMethodRow METHODS[] = {GetGain::ROW, SetGain::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Gain::ROW};
    static constexpr OcaClassRow CLASS{"OcaGain", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

// Times are in seconds.
struct OcaDelayDeclaration : OcaClassDeclaration<OcaDelay>
{
    // The delay time has the same getter and setter layout as the gain: a range getter at 1 and a
    // setter at 2.
    typedef Property<1, OcaTimeInterval> DelayTime;
    typedef RangeGetter<1, DelayTime> GetDelayTime;
    typedef Setter<2, DelayTime> SetDelayTime;

    static constexpr OcaMethodRow METHODS[] = {GetDelayTime::ROW, SetDelayTime::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {DelayTime::ROW};
    static constexpr OcaClassRow CLASS{"OcaDelay", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

struct OcaMuteDeclaration : OcaClassDeclaration<OcaMute>
{
    // The mute state is read with a plain Getter, not a RangeGetter.
    typedef Property<1, OcaMuteState> State;
    typedef Getter<1, State> GetState;
    typedef Setter<2, State> SetState;

    static constexpr OcaMethodRow METHODS[] = {GetState::ROW, SetState::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {State::ROW};
    static constexpr OcaClassRow CLASS{"OcaMute", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

struct OcaSwitchDeclaration : OcaClassDeclaration<OcaSwitch>
{
    // Three properties but methods for only the position; the names and enable flags are listed
    // without getters or setters in this table.
    typedef Property<1, OcaUint16> Position;
    typedef Property<2, OcaList<OcaString>> PositionNames;
    typedef Property<3, OcaList<OcaBoolean>> PositionEnable;
    typedef RangeGetter<1, Position> GetPosition;
    typedef Setter<2, Position> SetPosition;

    // Method 1 reads the position through a range getter and method 2 sets it.
    static constexpr OcaMethodRow METHODS[] = {GetPosition::ROW, SetPosition::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Position::ROW, PositionNames::ROW, PositionEnable::ROW};
    static constexpr OcaClassRow CLASS{"OcaSwitch", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

// The equalisers.
struct OcaFilterParametricDeclaration : OcaClassDeclaration<OcaFilterParametric>
{
    typedef Property<1, OcaFrequency> Frequency;
    typedef Property<2, OcaParametricEQShape> Shape;
    typedef Property<3, OcaFloat32> WidthParameter;
    typedef Property<4, OcaDB> InbandGain;
    typedef RangeGetter<1, Frequency> GetFrequency;
    typedef Setter<2, Frequency> SetFrequency;
    typedef Getter<3, Shape> GetShape;
    typedef Setter<4, Shape> SetShape;
    typedef RangeGetter<5, WidthParameter> GetWidthParameter;
    typedef Setter<6, WidthParameter> SetWidthParameter;
    typedef RangeGetter<7, InbandGain> GetInbandGain;
    typedef Setter<8, InbandGain> SetInbandGain;

    // Pairs in order: each property's getter has an odd number and its setter the next even one,
    // properties 1 to 4 matching methods 1 to 8.
    static constexpr OcaMethodRow METHODS[] = {GetFrequency::ROW,      SetFrequency::ROW,      GetShape::ROW,
                                               SetShape::ROW,          GetWidthParameter::ROW, SetWidthParameter::ROW,
                                               GetInbandGain::ROW,     SetInbandGain::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Frequency::ROW, Shape::ROW, WidthParameter::ROW, InbandGain::ROW};
    static constexpr OcaClassRow CLASS{"OcaFilterParametric", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

// The crossovers.
struct OcaFilterClassicalDeclaration : OcaClassDeclaration<OcaFilterClassical>
{
    typedef Property<1, OcaFrequency> Frequency;
    typedef Property<2, OcaFilterPassband> Passband;
    typedef Property<3, OcaClassicalFilterShape> Shape;
    typedef Property<4, OcaUint16> Order;
    typedef Property<5, OcaFloat32> Parameter;
    // The same pairing as the parametric filter, over five properties and ten methods; passband
    // and shape use plain getters.
    typedef RangeGetter<1, Frequency> GetFrequency;
    typedef Setter<2, Frequency> SetFrequency;
    typedef Getter<3, Passband> GetPassband;
    typedef Setter<4, Passband> SetPassband;
    typedef Getter<5, Shape> GetShape;
    typedef Setter<6, Shape> SetShape;
    typedef RangeGetter<7, Order> GetOrder;
    typedef Setter<8, Order> SetOrder;
    typedef RangeGetter<9, Parameter> GetParameter;
    typedef Setter<10, Parameter> SetParameter;

    static constexpr OcaMethodRow METHODS[] = {GetFrequency::ROW, SetFrequency::ROW, GetPassband::ROW,
                                               SetPassband::ROW,  GetShape::ROW,     SetShape::ROW,
                                               GetOrder::ROW,     SetOrder::ROW,     GetParameter::ROW,
                                               SetParameter::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Frequency::ROW, Passband::ROW, Shape::ROW, Order::ROW,
                                                    Parameter::ROW};
    static constexpr OcaClassRow CLASS{"OcaFilterClassical", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

struct OcaFilterFIRDeclaration : OcaClassDeclaration<OcaFilterFIR>
{
    // The length has a getter and no setter in this table, unlike the coefficients and sample
    // rate.
    typedef Property<1, OcaUint32> Length;
    typedef Property<2, OcaList<OcaFloat32>> Coefficients;
    typedef Property<3, OcaFrequency> SampleRate;
    typedef Getter<1, Length> GetLength;
    typedef Getter<2, Coefficients> GetCoefficients;
    typedef Setter<3, Coefficients> SetCoefficients;
    typedef Getter<4, SampleRate> GetSampleRate;
    typedef Setter<5, SampleRate> SetSampleRate;

    // Numbering shifts by one from the usual pairs because method 1 is the lone length getter.
    static constexpr OcaMethodRow METHODS[] = {GetLength::ROW, GetCoefficients::ROW, SetCoefficients::ROW,
                                               GetSampleRate::ROW, SetSampleRate::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Length::ROW, Coefficients::ROW, SampleRate::ROW};
    static constexpr OcaClassRow CLASS{"OcaFilterFIR", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

struct OcaFilterArbitraryCurveDeclaration : OcaClassDeclaration<OcaFilterArbitraryCurve>
{
    // One property, with a getter at 1 and a setter at 2.
    typedef Property<1, OcaTransferFunction> TransferFunction;
    typedef Getter<1, TransferFunction> GetTransferFunction;
    typedef Setter<2, TransferFunction> SetTransferFunction;

    static constexpr OcaMethodRow METHODS[] = {GetTransferFunction::ROW, SetTransferFunction::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {TransferFunction::ROW};
    static constexpr OcaClassRow CLASS{"OcaFilterArbitraryCurve", LEVEL, Rows(METHODS), Rows(PROPERTIES),
                                       NoEvents(), &OcaActuatorDeclaration::CLASS};
};

// The limiters; times are in seconds. The threshold is a level with its
// reference, its bounds plain levels.
struct OcaDynamicsDeclaration : OcaClassDeclaration<OcaDynamics>
{
    // Property numbers 5, 8, 9 and 13 and the method numbers below leave gaps; each row carries
    // the number given here, so this table declares only part of the class's numbers.
    typedef Property<5, OcaDBr> Threshold;
    typedef Property<8, OcaTimeInterval> AttackTime;
    typedef Property<9, OcaTimeInterval> ReleaseTime;
    typedef Property<13, OcaFloat32> KneeParameter;
    // The third argument gives the bounds their own type, apart from the threshold's type.
    typedef RangeGetter<7, Threshold, OcaDBz> GetThreshold;
    typedef Setter<8, Threshold> SetThreshold;
    typedef RangeGetter<13, AttackTime> GetAttackTime;
    typedef Setter<14, AttackTime> SetAttackTime;
    typedef RangeGetter<15, ReleaseTime> GetReleaseTime;
    typedef Setter<16, ReleaseTime> SetReleaseTime;
    typedef RangeGetter<23, KneeParameter> GetKneeParameter;
    typedef Setter<24, KneeParameter> SetKneeParameter;

    // Getter and setter pairs at 7 and 8, 13 and 14, 15 and 16, and 23 and 24.
    static constexpr OcaMethodRow METHODS[] = {GetThreshold::ROW,     SetThreshold::ROW,   GetAttackTime::ROW,
                                               SetAttackTime::ROW,    GetReleaseTime::ROW, SetReleaseTime::ROW,
                                               GetKneeParameter::ROW, SetKneeParameter::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Threshold::ROW, AttackTime::ROW, ReleaseTime::ROW,
                                                    KneeParameter::ROW};
    static constexpr OcaClassRow CLASS{"OcaDynamics", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

struct OcaIdentificationActuatorDeclaration : OcaClassDeclaration<OcaIdentificationActuator>
{
    // No methods or properties at this level; only the row linking it to OcaActuatorDeclaration.
    static constexpr OcaClassRow CLASS{"OcaIdentificationActuator", LEVEL, NoMethods(), NoProperties(), NoEvents(),
                                       &OcaActuatorDeclaration::CLASS};
};

#endif // OCAACTUATORDECLARATIONS_H

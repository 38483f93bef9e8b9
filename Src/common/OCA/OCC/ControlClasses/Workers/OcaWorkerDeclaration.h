/*
 * Describes the worker level of the class tree as compile-time rows. Each property pairs a
 * PropertyIndex with its value type. Each method pairs a MethodIndex with its argument types, its
 * result types and the properties it reads or changes. The METHODS and PROPERTIES rows feed the
 * CLASS row, which links to the root declaration as its parent. A template at the end gives
 * basic-value workers their single value property and its getter.
 */
#ifndef OCAWORKERDECLARATION_H
#define OCAWORKERDECLARATION_H

#include "common/OCA/OCC/ControlClasses/OcaRootDeclaration.h"
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPortIDBase.h"

OCA_DECLARE_CLASS_LEVEL(OcaWorker, OCA_WORKER_CLASSID);

// The worker level of every actuator and sensor (see OcaDeclaration.h).
struct OcaWorkerDeclaration : OcaClassDeclaration<OcaWorker>
{
    typedef Property<OcaWorker::OCA_PROP_ENABLED, OcaBoolean> Enabled;
    typedef Property<OcaWorker::OCA_PROP_PORTS, OcaList<OcaPort>> Ports;
    typedef Property<OcaWorker::OCA_PROP_LABEL, OcaString> Label;
    typedef Property<OcaWorker::OCA_PROP_OWNER, OcaONo> Owner;
    typedef Property<OcaWorker::OCA_PROP_LATENCY, OcaTimeInterval> Latency;

    typedef Getter<OcaWorker::GET_ENABLED, Enabled> GetEnabled;
    typedef Setter<OcaWorker::SET_ENABLED, Enabled> SetEnabled;
    // Takes a label and a mode and returns the new port ID. It is marked as changing Ports, which
    // matches the ITEM_ADDED notification.
    typedef Method<OcaWorker::ADD_PORT, OcaTypes<OcaString, OcaPortMode>, OcaTypes<OcaPortID>,
                   OcaChanges<Ports::INDEX>>
        AddPort;
    typedef Method<OcaWorker::DELETE_PORT, OcaTypes<OcaPortID>, OcaTypes<>, OcaChanges<Ports::INDEX>> DeletePort;
    typedef Getter<OcaWorker::GET_PORTS, Ports> GetPorts;
    // It reads Ports without changing it, because a name is looked up within the port list.
    typedef Method<OcaWorker::GET_PORT_NAME, OcaTypes<OcaPortID>, OcaTypes<OcaString>, OcaReads<Ports::INDEX>>
        GetPortName;
    typedef Method<OcaWorker::SET_PORT_NAME, OcaTypes<OcaPortID, OcaString>, OcaTypes<>, OcaChanges<Ports::INDEX>>
        SetPortName;
    typedef Getter<OcaWorker::GET_LABEL, Label> GetLabel;
    typedef Setter<OcaWorker::SET_LABEL, Label> SetLabel;
    typedef Getter<OcaWorker::GET_OWNER, Owner> GetOwner;
    typedef Getter<OcaWorker::GET_LATENCY, Latency> GetLatency;
    typedef Setter<OcaWorker::SET_LATENCY, Latency> SetLatency;
    // It takes no arguments and reads no property of this level, since the path is built from the
    // owner chain.
    typedef Method<OcaWorker::GET_PATH, OcaTypes<>, OcaTypes<OcaNamePath, OcaONoPath>, OcaReads<>> GetPath;

    // The rows are listed in MethodIndex order 1 to 13, the same order as gs_methods in
    // OcaWorker.cpp.
    static constexpr OcaMethodRow METHODS[] = {
        GetEnabled::ROW,  SetEnabled::ROW, AddPort::ROW,  DeletePort::ROW, GetPorts::ROW,   GetPortName::ROW,
        SetPortName::ROW, GetLabel::ROW,   SetLabel::ROW, GetOwner::ROW,   GetLatency::ROW, SetLatency::ROW,
        GetPath::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Enabled::ROW, Ports::ROW, Label::ROW, Owner::ROW, Latency::ROW};
    static constexpr OcaClassRow CLASS{"OcaWorker",  LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaRootDeclaration::CLASS};
};

// A worker of one basic value (an actuator's setting, a sensor's reading):
// property 1, answered by method 1 with its bounds where it is a number.
template <class Class, class ValueType>
struct OcaBasicValueDeclaration : OcaClassDeclaration<Class>
{
    typedef OcaClassDeclaration<Class> Base;
    typedef typename Base::template Property<1, ValueType> Value;
    // OcaBoolean has no bounds, so it gets a plain Getter. Every other value type, such as OcaInt8
    // or OcaFloat32, gets a RangeGetter that also returns the limits.
    typedef typename std::conditional<std::is_same<ValueType, OcaBoolean>::value,
                                      typename Base::template Getter<1, Value>,
                                      typename Base::template RangeGetter<1, Value>>::type GetValue;
};

#endif // OCAWORKERDECLARATION_H

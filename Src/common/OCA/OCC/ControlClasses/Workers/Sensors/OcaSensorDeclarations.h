/*
 * Declares the sensor levels beneath the worker. OcaSensor adds a reading-state property and its
 * getter, and OcaBasicSensor adds nothing. The boolean, 8-bit and float sensors each take their
 * reading from OcaBasicValueDeclaration as property 1, read by method 1. Each CLASS row points to
 * its parent's CLASS, giving the chain boolean, int8 or float32 sensor, then basic sensor, then
 * sensor, then worker.
 */
#ifndef OCASENSORDECLARATIONS_H
#define OCASENSORDECLARATIONS_H

#include "common/OCA/OCC/ControlClasses/Workers/OcaWorkerDeclaration.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaBasicSensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaBooleanSensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaFloat32Sensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaInt8Sensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

// The sensors the devices host (see OcaDeclaration.h).

struct OcaSensorDeclaration : OcaClassDeclaration<OcaSensor>
{
    // Indexes start again at 1 on this level, because a property ID also carries the class level.
    typedef Property<1, OcaSensorReadingState> ReadingState;
    typedef Getter<1, ReadingState> GetReadingState;

    static constexpr OcaMethodRow METHODS[] = {GetReadingState::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {ReadingState::ROW};
    static constexpr OcaClassRow CLASS{"OcaSensor", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaWorkerDeclaration::CLASS};
};

struct OcaBasicSensorDeclaration : OcaClassDeclaration<OcaBasicSensor>
{
    // This level has no methods, properties or events of its own; it only links the typed sensors
    // to OcaSensor.
    static constexpr OcaClassRow CLASS{"OcaBasicSensor", LEVEL, NoMethods(), NoProperties(), NoEvents(),
                                       &OcaSensorDeclaration::CLASS};
};

// A sensor of one basic value: its reading.
template <class Class, class Value>
struct OcaBasicValueSensorDeclaration : OcaBasicValueDeclaration<Class, Value>
{
    typedef OcaBasicValueDeclaration<Class, Value> Base;
    typedef typename Base::Value Reading;
    // For OcaBoolean this resolves to a plain Getter; for OcaInt8 and OcaFloat32 it resolves to a
    // RangeGetter.
    typedef typename Base::GetValue GetReading;

    static constexpr OcaMethodRow METHODS[] = {GetReading::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Reading::ROW};
};

struct OcaBooleanSensorDeclaration : OcaBasicValueSensorDeclaration<OcaBooleanSensor, OcaBoolean>
{
    // It uses the METHODS and PROPERTIES arrays inherited from OcaBasicValueSensorDeclaration and
    // adds only its name and parent link.
    static constexpr OcaClassRow CLASS{"OcaBooleanSensor", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaBasicSensorDeclaration::CLASS};
};

struct OcaInt8SensorDeclaration : OcaBasicValueSensorDeclaration<OcaInt8Sensor, OcaInt8>
{
    static constexpr OcaClassRow CLASS{"OcaInt8Sensor", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaBasicSensorDeclaration::CLASS};
};

struct OcaFloat32SensorDeclaration : OcaBasicValueSensorDeclaration<OcaFloat32Sensor, OcaFloat32>
{
    static constexpr OcaClassRow CLASS{"OcaFloat32Sensor", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaBasicSensorDeclaration::CLASS};
};

#endif // OCASENSORDECLARATIONS_H

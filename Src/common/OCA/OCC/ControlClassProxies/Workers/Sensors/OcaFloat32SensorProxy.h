#ifndef OCAFLOAT32SENSORPROXY_H
#define OCAFLOAT32SENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicSensorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaFloat32Sensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensorDeclarations.h"

// Proxy of a 32-bit float sensor (rail voltages, angles); no operation of its own.
class OcaFloat32SensorProxy : public OcaBasicSensorProxy
{
public:
    typedef OcaFloat32SensorDeclaration Declaration;

    // Decodes the reading (level 5); the rest goes to the sensor level.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaBasicSensorProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        virtual void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      OcaFloat32 reading, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAFLOAT32SENSORPROXY_H

#ifndef OCAINT8SENSORPROXY_H
#define OCAINT8SENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicSensorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaInt8Sensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensorDeclarations.h"

// Proxy of a signed 8-bit sensor (status flags); no operation of its own.
class OcaInt8SensorProxy : public OcaBasicSensorProxy
{
public:
    typedef OcaInt8SensorDeclaration Declaration;

    // Decodes the reading (level 5); the rest goes to the sensor level.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaBasicSensorProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        virtual void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      OcaInt8 reading, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAINT8SENSORPROXY_H

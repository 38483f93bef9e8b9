#ifndef OCAFLOAT32SENSORPROXY_H
#define OCAFLOAT32SENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicSensorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaFloat32Sensor.h"

// Proxy of a 32-bit float sensor (rail voltages, angles); no operation of its own.
class OcaFloat32SensorProxy : public OcaBasicSensorProxy
{
public:
    enum PropertyIndex
    {
        OCA_PROP_READING = 1
    };

    // Decodes the reading (level 5); the rest goes to the sensor level.
    class EventHandler : public OcaBasicSensorProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      OcaFloat32 reading, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAFLOAT32SENSORPROXY_H

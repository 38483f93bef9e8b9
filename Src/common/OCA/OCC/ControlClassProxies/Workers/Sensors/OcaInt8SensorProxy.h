#ifndef OCAINT8SENSORPROXY_H
#define OCAINT8SENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicSensorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaInt8Sensor.h"

// Proxy of a signed 8-bit sensor (status flags); no operation of its own.
class OcaInt8SensorProxy : public OcaBasicSensorProxy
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
                                      OcaInt8 reading, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAINT8SENSORPROXY_H

#ifndef OCABOOLEANSENSORPROXY_H
#define OCABOOLEANSENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicSensorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaBooleanSensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensorDeclarations.h"

// Proxy of a boolean sensor (clip indication); no operation of its own.
class OcaBooleanSensorProxy : public OcaBasicSensorProxy
{
public:
    typedef OcaBooleanSensorDeclaration Declaration;

    // Decodes the reading (level 5); the rest goes to the sensor level.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaBasicSensorProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        virtual void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      OcaBoolean reading, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCABOOLEANSENSORPROXY_H

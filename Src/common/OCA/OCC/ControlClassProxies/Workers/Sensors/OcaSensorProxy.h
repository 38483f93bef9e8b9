#ifndef OCASENSORPROXY_H
#define OCASENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensorDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

// Proxy of the sensors; no operation of its own.
class OcaSensorProxy : public OcaWorkerProxy
{
public:
    typedef OcaSensorDeclaration Declaration;

    // Decodes the reading state (level 3); the rest goes to the worker level.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaWorkerProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        virtual void OnReadingStateChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                           OcaSensorReadingState readingState, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCASENSORPROXY_H

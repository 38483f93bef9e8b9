#ifndef OCASENSORPROXY_H
#define OCASENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

// Proxy of the sensors; no operation of its own.
class OcaSensorProxy : public OcaWorkerProxy
{
public:
    enum PropertyIndex
    {
        OCA_PROP_READING_STATE = 1
    };

    // Decodes the reading state (level 3); the rest goes to the worker level.
    class EventHandler : public OcaWorkerProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnReadingStateChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                           OcaSensorReadingState readingState, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCASENSORPROXY_H

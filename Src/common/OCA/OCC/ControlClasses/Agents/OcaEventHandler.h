#ifndef OCAEVENTHANDLER_H
#define OCAEVENTHANDLER_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"

#define OCA_EVENT_HANDLER_CLASSID OCA_AGENT_CLASSID, 8

// Receives notifications: every subscription names method 3.1 of such an
// object, and each notification arrives as a call of OnEvent.
class OcaEventHandler : public OcaControlClass<OcaEventHandler, OcaAgent>
{
public:
    enum MethodIndex
    {
        ON_EVENT = 1
    };

    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaEventHandler> METHODS;

    OcaEventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
    virtual ~OcaEventHandler();

    // The method that subscriptions name as the subscriber's method.
    static const OcaMethodID& GetOnEventMethodID();

    // One received notification: its session, the subscriber's context, the
    // event read so far, and the whole parameter list to read the payload
    // from with the given reader.
    virtual void OnEvent(OcaSessionID sessionID, const OcaBlob& context, const OcaEventData& eventData,
                         const IOcaReader& reader, const IOcaWriter& writer,
                         const OcaMessageParameters& parameters) = 0;
};

#endif // OCAEVENTHANDLER_H

/*
 * Defines the metadata handler's notification methods by expanding the header's two lists, so
 * every listed name gets exactly one body. A device notification passes its context and values on
 * to the MetadataEvents function of the same name. A group notification passes on only the values.
 */
#include "RazAvevivAdudovurov/runtime/events/QuentaMetadataEventHandler.h"

#include "RazAvevivAdudovurov/runtime/events/MetadataEvents.h"

// Each notification goes to its delivery in MetadataEvents, which takes the
// device from the context; the session it arrived on, the emitter and the
// change type say nothing more.

QuentaMetadataEventHandler::QuentaMetadataEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaAgentEvents(objectNumber, lockable, OcaString("QuentaMetadataEventHandler"))
{
}

// Each list entry gets one body here. Value must be the type the header declares for that name, or
// the definition will not match its declaration.
#define QUENTA_METADATA_DEVICE_EVENT(name, Value)                                                                   \
    void QuentaMetadataEventHandler::name(OcaSessionID, const OcaBlob& context, OcaONo, Value values,               \
                                          OcaPropertyChangeType)                                                    \
    {                                                                                                               \
        MetadataEvents::name(context, values);                                                                      \
    }
QUENTA_METADATA_DEVICE_EVENTS(QUENTA_METADATA_DEVICE_EVENT)
#undef QUENTA_METADATA_DEVICE_EVENT

#define QUENTA_METADATA_GROUP_EVENT(name, Value)                                                                    \
    void QuentaMetadataEventHandler::name(OcaSessionID, const OcaBlob&, OcaONo, Value values, OcaPropertyChangeType) \
    {                                                                                                               \
        MetadataEvents::name(values);                                                                               \
    }
QUENTA_METADATA_GROUP_EVENTS(QUENTA_METADATA_GROUP_EVENT)
#undef QUENTA_METADATA_GROUP_EVENT

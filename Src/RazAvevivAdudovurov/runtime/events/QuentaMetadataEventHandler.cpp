#include "RazAvevivAdudovurov/runtime/events/QuentaMetadataEventHandler.h"

#include "RazAvevivAdudovurov/runtime/events/MetadataEvents.h"

// Each notification goes to its delivery in MetadataEvents, which takes the
// device from the context; the session it arrived on, the emitter and the
// change type say nothing more.

QuentaMetadataEventHandler::QuentaMetadataEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaAgentEvents(objectNumber, lockable, OcaString("QuentaMetadataEventHandler"))
{
}

void QuentaMetadataEventHandler::OnGwyGrpMuteSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                                 OcaPropertyChangeType)
{
    MetadataEvents::OnGwyGrpMuteSet(context, values);
}

void QuentaMetadataEventHandler::OnGwyZnMuteSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                                OcaPropertyChangeType)
{
    MetadataEvents::OnGwyZnMuteSet(context, values);
}

void QuentaMetadataEventHandler::OnGwyGrpDlySet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                                OcaPropertyChangeType)
{
    MetadataEvents::OnGwyGrpDlySet(context, values);
}

void QuentaMetadataEventHandler::OnGwyZnDlySet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                               OcaPropertyChangeType)
{
    MetadataEvents::OnGwyZnDlySet(context, values);
}

void QuentaMetadataEventHandler::OnGwyDmDlySet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                               OcaPropertyChangeType)
{
    MetadataEvents::OnGwyDmDlySet(context, values);
}

void QuentaMetadataEventHandler::OnGwyDmGainSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                                OcaPropertyChangeType)
{
    MetadataEvents::OnGwyDmGainSet(context, values);
}

void QuentaMetadataEventHandler::OnGwyDspMuteSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                                 OcaPropertyChangeType)
{
    MetadataEvents::OnGwyDspMuteSet(context, values);
}

void QuentaMetadataEventHandler::OnGwyZnGainSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                                OcaPropertyChangeType)
{
    MetadataEvents::OnGwyZnGainSet(context, values);
}

void QuentaMetadataEventHandler::OnGrpDlySet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                             OcaPropertyChangeType)
{
    MetadataEvents::OnGrpDlySet(context, values);
}

void QuentaMetadataEventHandler::OnZnDlySet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                            OcaPropertyChangeType)
{
    MetadataEvents::OnZnDlySet(context, values);
}

void QuentaMetadataEventHandler::OnEpDlySet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                            OcaPropertyChangeType)
{
    MetadataEvents::OnEpDlySet(context, values);
}

void QuentaMetadataEventHandler::OnGrpGainSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                              OcaPropertyChangeType)
{
    MetadataEvents::OnGrpGainSet(context, values);
}

void QuentaMetadataEventHandler::OnZnGainSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                             OcaPropertyChangeType)
{
    MetadataEvents::OnZnGainSet(context, values);
}

void QuentaMetadataEventHandler::OnEpGainSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                             OcaPropertyChangeType)
{
    MetadataEvents::OnEpGainSet(context, values);
}

void QuentaMetadataEventHandler::OnGrpMuteSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                              OcaPropertyChangeType)
{
    MetadataEvents::OnGrpMuteSet(context, values);
}

void QuentaMetadataEventHandler::OnZnMuteSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                             OcaPropertyChangeType)
{
    MetadataEvents::OnZnMuteSet(context, values);
}

void QuentaMetadataEventHandler::OnEpMuteSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                             OcaPropertyChangeType)
{
    MetadataEvents::OnEpMuteSet(context, values);
}

void QuentaMetadataEventHandler::OnGwyGrpGainSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                                 OcaPropertyChangeType)
{
    MetadataEvents::OnGwyGrpGainSet(context, values);
}

void QuentaMetadataEventHandler::OnGwyGroupAssigned(OcaSessionID, const OcaBlob&, OcaONo, const StringList& values,
                                                    OcaPropertyChangeType)
{
    MetadataEvents::OnGwyGroupAssigned(values);
}

void QuentaMetadataEventHandler::OnGwyGroupUnAssigned(OcaSessionID, const OcaBlob&, OcaONo, const StringList& values,
                                                      OcaPropertyChangeType)
{
    MetadataEvents::OnGwyGroupUnAssigned(values);
}

void QuentaMetadataEventHandler::OnGwyZoneIIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                              OcaPropertyChangeType)
{
    MetadataEvents::OnGwyZoneIIR(context, filters);
}

void QuentaMetadataEventHandler::OnGwyGroupIIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                               OcaPropertyChangeType)
{
    MetadataEvents::OnGwyGroupIIR(context, filters);
}

void QuentaMetadataEventHandler::OnGwyDMIIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                            OcaPropertyChangeType)
{
    MetadataEvents::OnGwyDMIIR(context, filters);
}

void QuentaMetadataEventHandler::OnGwyCOIIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                            OcaPropertyChangeType)
{
    MetadataEvents::OnGwyCOIIR(context, filters);
}

void QuentaMetadataEventHandler::OnGwyZoneIdSet(OcaSessionID, const OcaBlob& context, OcaONo, const StringList& values,
                                                OcaPropertyChangeType)
{
    MetadataEvents::OnGwyZoneIdSet(context, values);
}

void QuentaMetadataEventHandler::OnZoneIdSet(OcaSessionID, const OcaBlob& context, OcaONo, StringList values,
                                             OcaPropertyChangeType)
{
    MetadataEvents::OnZoneIdSet(context, values);
}

void QuentaMetadataEventHandler::OnCOFIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                         OcaPropertyChangeType)
{
    MetadataEvents::OnCOFIR(context, filters);
}

void QuentaMetadataEventHandler::OnCOIIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                         OcaPropertyChangeType)
{
    MetadataEvents::OnCOIIR(context, filters);
}

void QuentaMetadataEventHandler::OnEPFIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                         OcaPropertyChangeType)
{
    MetadataEvents::OnEPFIR(context, filters);
}

void QuentaMetadataEventHandler::OnEPIIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                         OcaPropertyChangeType)
{
    MetadataEvents::OnEPIIR(context, filters);
}

void QuentaMetadataEventHandler::OnZoneFIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                           OcaPropertyChangeType)
{
    MetadataEvents::OnZoneFIR(context, filters);
}

void QuentaMetadataEventHandler::OnZoneIIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                           OcaPropertyChangeType)
{
    MetadataEvents::OnZoneIIR(context, filters);
}

void QuentaMetadataEventHandler::OnGroupFIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                            OcaPropertyChangeType)
{
    MetadataEvents::OnGroupFIR(context, filters);
}

void QuentaMetadataEventHandler::OnGroupIIR(OcaSessionID, const OcaBlob& context, OcaONo, FilterMap filters,
                                            OcaPropertyChangeType)
{
    MetadataEvents::OnGroupIIR(context, filters);
}

void QuentaMetadataEventHandler::OnGwyZoneIIRDeleted(OcaSessionID, const OcaBlob& context, OcaONo, StringList values,
                                                     OcaPropertyChangeType)
{
    MetadataEvents::OnGwyZoneIIRDeleted(context, values);
}

void QuentaMetadataEventHandler::OnGwyGroupIIRDeleted(OcaSessionID, const OcaBlob& context, OcaONo, StringList values,
                                                      OcaPropertyChangeType)
{
    MetadataEvents::OnGwyGroupIIRDeleted(context, values);
}

void QuentaMetadataEventHandler::OnGwyDmIIRDeleted(OcaSessionID, const OcaBlob& context, OcaONo, StringList values,
                                                   OcaPropertyChangeType)
{
    MetadataEvents::OnGwyDmIIRDeleted(context, values);
}

void QuentaMetadataEventHandler::OnGwyCODeleted(OcaSessionID, const OcaBlob& context, OcaONo, StringList values,
                                                OcaPropertyChangeType)
{
    MetadataEvents::OnGwyCODeleted(context, values);
}

void QuentaMetadataEventHandler::OnZoneFilterDeleted(OcaSessionID, const OcaBlob& context, OcaONo,
                                                     const StringList& values, OcaPropertyChangeType)
{
    MetadataEvents::OnZoneFilterDeleted(context, values);
}

void QuentaMetadataEventHandler::OnGroupFilterDeleted(OcaSessionID, const OcaBlob& context, OcaONo,
                                                      const StringList& values, OcaPropertyChangeType)
{
    MetadataEvents::OnGroupFilterDeleted(context, values);
}

void QuentaMetadataEventHandler::OnEpFilterDeleted(OcaSessionID, const OcaBlob& context, OcaONo,
                                                   const StringList& values, OcaPropertyChangeType)
{
    MetadataEvents::OnEpFilterDeleted(context, values);
}

void QuentaMetadataEventHandler::OnGroupAssigned(OcaSessionID, const OcaBlob&, OcaONo, const StringList& values,
                                                 OcaPropertyChangeType)
{
    MetadataEvents::OnGroupAssigned(values);
}

void QuentaMetadataEventHandler::OnGroupUnAssigned(OcaSessionID, const OcaBlob&, OcaONo, const StringList& values,
                                                   OcaPropertyChangeType)
{
    MetadataEvents::OnGroupUnAssigned(values);
}

void QuentaMetadataEventHandler::OnActiveFilterIdxSet(OcaSessionID, const OcaBlob& context, OcaONo,
                                                      const StringList& values, OcaPropertyChangeType)
{
    MetadataEvents::OnActiveFilterIdxSet(context, values);
}

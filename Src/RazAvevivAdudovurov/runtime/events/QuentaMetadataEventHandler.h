#ifndef RAZAVEVIVADUDOVUROV_QUENTAMETADATAEVENTHANDLER_H
#define RAZAVEVIVADUDOVUROV_QUENTAMETADATAEVENTHANDLER_H

#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaIgnoredEvents.h"

// The changes of the design data stored on endpoints and gateways (levels,
// mute, zones, groups, filters), one operation per notification of the
// device's metadata agent, each handed to the host as one callback
// (MetadataEvents.h).
class QuentaMetadataEventHandler : public QuentaAgentEvents<KorvellMetadataProxy::EventHandler>
{
public:
    typedef KorvellMetadataProxy::StringList StringList;
    typedef KorvellMetadataProxy::FilterMap FilterMap;

    QuentaMetadataEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnGwyGrpMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                         OcaPropertyChangeType changeType) override;
    void OnGwyZnMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                        OcaPropertyChangeType changeType) override;
    void OnGwyGrpDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                        OcaPropertyChangeType changeType) override;
    void OnGwyZnDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                       OcaPropertyChangeType changeType) override;
    void OnGwyDmDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                       OcaPropertyChangeType changeType) override;
    void OnGwyDmGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                        OcaPropertyChangeType changeType) override;
    void OnGwyDspMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                         OcaPropertyChangeType changeType) override;
    void OnGwyZnGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                        OcaPropertyChangeType changeType) override;
    void OnGrpDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                     OcaPropertyChangeType changeType) override;
    void OnZnDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                    OcaPropertyChangeType changeType) override;
    void OnEpDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                    OcaPropertyChangeType changeType) override;
    void OnGrpGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                      OcaPropertyChangeType changeType) override;
    void OnZnGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                     OcaPropertyChangeType changeType) override;
    void OnEpGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                     OcaPropertyChangeType changeType) override;
    void OnGrpMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                      OcaPropertyChangeType changeType) override;
    void OnZnMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                     OcaPropertyChangeType changeType) override;
    void OnEpMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                     OcaPropertyChangeType changeType) override;
    void OnGwyGrpGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                         OcaPropertyChangeType changeType) override;
    void OnGwyGroupAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                            OcaPropertyChangeType changeType) override;
    void OnGwyGroupUnAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                              const StringList& values, OcaPropertyChangeType changeType) override;
    void OnGwyZoneIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                      OcaPropertyChangeType changeType) override;
    void OnGwyGroupIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                       OcaPropertyChangeType changeType) override;
    void OnGwyDMIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                    OcaPropertyChangeType changeType) override;
    void OnGwyCOIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                    OcaPropertyChangeType changeType) override;
    void OnGwyZoneIdSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                        OcaPropertyChangeType changeType) override;
    void OnZoneIdSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, StringList values,
                     OcaPropertyChangeType changeType) override;
    void OnCOFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                 OcaPropertyChangeType changeType) override;
    void OnCOIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                 OcaPropertyChangeType changeType) override;
    void OnEPFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                 OcaPropertyChangeType changeType) override;
    void OnEPIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                 OcaPropertyChangeType changeType) override;
    void OnZoneFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                   OcaPropertyChangeType changeType) override;
    void OnZoneIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                   OcaPropertyChangeType changeType) override;
    void OnGroupFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                    OcaPropertyChangeType changeType) override;
    void OnGroupIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                    OcaPropertyChangeType changeType) override;
    void OnGwyZoneIIRDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, StringList values,
                             OcaPropertyChangeType changeType) override;
    void OnGwyGroupIIRDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, StringList values,
                              OcaPropertyChangeType changeType) override;
    void OnGwyDmIIRDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, StringList values,
                           OcaPropertyChangeType changeType) override;
    void OnGwyCODeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, StringList values,
                        OcaPropertyChangeType changeType) override;
    void OnZoneFilterDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                             const StringList& values, OcaPropertyChangeType changeType) override;
    void OnGroupFilterDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                              const StringList& values, OcaPropertyChangeType changeType) override;
    void OnEpFilterDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                           OcaPropertyChangeType changeType) override;
    void OnGroupAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                         OcaPropertyChangeType changeType) override;
    void OnGroupUnAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const StringList& values,
                           OcaPropertyChangeType changeType) override;
    void OnActiveFilterIdxSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                              const StringList& values, OcaPropertyChangeType changeType) override;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTAMETADATAEVENTHANDLER_H

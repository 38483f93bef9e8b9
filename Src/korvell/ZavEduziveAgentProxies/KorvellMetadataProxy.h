#ifndef KORVELLMETADATAPROXY_H
#define KORVELLMETADATAPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/KorvellDSPFilter.h"

// Proxy of the devices' metadata agents, the endpoint's and the gateway's.
class KorvellMetadataProxy : public OcaAgentProxy
{
public:
    typedef OcaList<OcaString> StringList;
    typedef OcaMap<OcaString, KorvellDSPFilter> FilterMap;

    // Turns each change of a metadata property (level 3: indexes 1-24 of an
    // endpoint agent, 1001-1020 of a gateway agent) into one typed callback.
    // The callbacks are declared in a fixed order that is not the order of
    // the indexes; what each list holds is the sender's business and is
    // passed on unchanged. Callbacks taking their value by value get a copy
    // of their own; a reference is valid only during the call.
    class EventHandler : public OcaAgentProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        // 0 when a callback was called; 6 for an index that is not in the
        // table, a parameter count other than two, or a payload that does
        // not decode exactly. Other levels go to the agent handler.
        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnGwyGrpMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZnMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGrpDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZnDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                   const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDmDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                   const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDmGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDspMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZnGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGrpDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZnDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnEpDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGrpGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                  const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZnGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnEpGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGrpMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                  const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZnMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnEpMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGrpGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGroupAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                        const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGroupUnAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                          const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZoneIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                  FilterMap filters, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGroupIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                   FilterMap filters, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDMIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                FilterMap filters, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyCOIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                FilterMap filters, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZoneIdSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZoneIdSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnCOFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                             OcaPropertyChangeType changeType) = 0;
        virtual void OnCOIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                             OcaPropertyChangeType changeType) = 0;
        virtual void OnEPFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                             OcaPropertyChangeType changeType) = 0;
        virtual void OnEPIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                             OcaPropertyChangeType changeType) = 0;
        virtual void OnZoneFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                               OcaPropertyChangeType changeType) = 0;
        virtual void OnZoneIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                               OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                                OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                                OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZoneIIRDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGroupIIRDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                          StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDmIIRDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyCODeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZoneFilterDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupFilterDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                          const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnEpFilterDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupUnAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnActiveFilterIdxSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                          const StringList& values, OcaPropertyChangeType changeType) = 0;

    private:
        // One row of the dispatch table: a property index and the decoder
        // that calls its callback.
        struct Row
        {
            OcaUint16 index;
            OcaStatus (*deliver)(EventHandler& handler, const PropertyChange& change);
        };

        static const Row* FindRow(OcaUint16 index);

        template <auto Callback>
        static OcaStatus DeliverTo(EventHandler& handler, const PropertyChange& change);
    };

protected:
    KorvellMetadataProxy() = delete;
};

#endif // KORVELLMETADATAPROXY_H

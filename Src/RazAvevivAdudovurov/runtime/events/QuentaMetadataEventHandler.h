/*
 * Declares the handler for a device metadata agent's notifications, along with the two X-macro
 * lists that drive it. Each list entry pairs a notification name with the type its values arrive
 * as. The class expands both lists into override declarations, and the source file expands the
 * same lists into bodies, so adding or removing an entry changes both together. Device entries
 * keep the context, which MetadataEvents uses to find the device; group entries drop it. The
 * handler keeps no state of its own: its constructor fixes the role name it gives the base class,
 * and each call is passed straight on.
 */
#ifndef RAZAVEVIVADUDOVUROV_QUENTAMETADATAEVENTHANDLER_H
#define RAZAVEVIVADUDOVUROV_QUENTAMETADATAEVENTHANDLER_H

#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaIgnoredEvents.h"

// The notifications of a device's metadata agent, each with the form its
// value arrives in. Each goes to the delivery of the same name in
// MetadataEvents, with the context that names the device.
#define QUENTA_METADATA_DEVICE_EVENTS(X)                                                                            \
    X(OnGwyGrpMuteSet, const StringList&)                                                                           \
    X(OnGwyZnMuteSet, const StringList&)                                                                            \
    X(OnGwyGrpDlySet, const StringList&)                                                                            \
    X(OnGwyZnDlySet, const StringList&)                                                                             \
    X(OnGwyDmDlySet, const StringList&)                                                                             \
    X(OnGwyDmGainSet, const StringList&)                                                                            \
    X(OnGwyDspMuteSet, const StringList&)                                                                           \
    X(OnGwyZnGainSet, const StringList&)                                                                            \
    X(OnGrpDlySet, const StringList&)                                                                               \
    X(OnZnDlySet, const StringList&)                                                                                \
    X(OnEpDlySet, const StringList&)                                                                                \
    X(OnGrpGainSet, const StringList&)                                                                              \
    X(OnZnGainSet, const StringList&)                                                                               \
    X(OnEpGainSet, const StringList&)                                                                               \
    X(OnGrpMuteSet, const StringList&)                                                                              \
    X(OnZnMuteSet, const StringList&)                                                                               \
    X(OnEpMuteSet, const StringList&)                                                                               \
    X(OnGwyGrpGainSet, const StringList&)                                                                           \
    X(OnGwyZoneIIR, FilterMap)                                                                                      \
    X(OnGwyGroupIIR, FilterMap)                                                                                     \
    X(OnGwyDMIIR, FilterMap)                                                                                        \
    X(OnGwyCOIIR, FilterMap)                                                                                        \
    X(OnGwyZoneIdSet, const StringList&)                                                                            \
    X(OnZoneIdSet, StringList)                                                                                      \
    X(OnCOFIR, FilterMap)                                                                                           \
    X(OnCOIIR, FilterMap)                                                                                           \
    X(OnEPFIR, FilterMap)                                                                                           \
    X(OnEPIIR, FilterMap)                                                                                           \
    X(OnZoneFIR, FilterMap)                                                                                         \
    X(OnZoneIIR, FilterMap)                                                                                         \
    X(OnGroupFIR, FilterMap)                                                                                        \
    X(OnGroupIIR, FilterMap)                                                                                        \
    X(OnGwyZoneIIRDeleted, StringList)                                                                              \
    X(OnGwyGroupIIRDeleted, StringList)                                                                             \
    X(OnGwyDmIIRDeleted, StringList)                                                                                \
    X(OnGwyCODeleted, StringList)                                                                                   \
    X(OnZoneFilterDeleted, const StringList&)                                                                       \
    X(OnGroupFilterDeleted, const StringList&)                                                                      \
    X(OnEpFilterDeleted, const StringList&)                                                                         \
    X(OnActiveFilterIdxSet, const StringList&)

// The group assignments name no device: only the values go on.
#define QUENTA_METADATA_GROUP_EVENTS(X)                                                                             \
    X(OnGwyGroupAssigned, const StringList&)                                                                        \
    X(OnGwyGroupUnAssigned, const StringList&)                                                                      \
    X(OnGroupAssigned, const StringList&)                                                                           \
    X(OnGroupUnAssigned, const StringList&)

// The changes of the design data stored on endpoints and gateways (levels,
// mute, zones, groups, filters), one operation per notification of the
// device's metadata agent, each handed to the host as one callback
// (MetadataEvents.h).
class QuentaMetadataEventHandler : public QuentaAgentEvents<KorvellMetadataProxy::EventHandler>
{
public:
    // These local names let the list entries write StringList and FilterMap unqualified, both in
    // these declarations and in the bodies in the source file.
    typedef KorvellMetadataProxy::StringList StringList;
    typedef KorvellMetadataProxy::FilterMap FilterMap;

    // objectNumber is the number that subscriptions name as their subscriber; the role string is
    // fixed inside the constructor.
    QuentaMetadataEventHandler(OcaONo objectNumber, OcaBoolean lockable);

// Both lists use this one signature. Because of override, the build fails for any entry whose name
// or Value type does not match a virtual of the proxy's EventHandler, so the Value column must
// copy the proxy's parameter type exactly, including by-value versus reference.
#define QUENTA_METADATA_DECLARE_EVENT(name, Value)                                                                  \
    void name(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, Value values,                      \
              OcaPropertyChangeType changeType) override;
    // Both lists expand inside the class, so each entry becomes a public member; a name that
    // appears in both lists would be declared twice and fail to compile.
    QUENTA_METADATA_DEVICE_EVENTS(QUENTA_METADATA_DECLARE_EVENT)
    QUENTA_METADATA_GROUP_EVENTS(QUENTA_METADATA_DECLARE_EVENT)
#undef QUENTA_METADATA_DECLARE_EVENT
};

#endif // RAZAVEVIVADUDOVUROV_QUENTAMETADATAEVENTHANDLER_H

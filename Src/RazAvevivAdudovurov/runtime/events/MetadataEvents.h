#ifndef RAZAVEVIVADUDOVUROV_METADATAEVENTS_H
#define RAZAVEVIVADUDOVUROV_METADATAEVENTS_H

// What the metadata event handler does with each change that a device's
// metadata agent announces: one host callback per notification, from the
// decoded value. Every function runs on the main-loop thread, takes the
// device's session from the subscription's context (its first two bytes,
// most significant first; a shorter context names no device and is logged),
// looks the device name up under the application mutex and calls the
// callback after releasing it. A list or map of any other size than the one
// expected, an unknown session, an empty callback slot or an endpoint that
// is not assigned (where that matters) ends the delivery without a trace.

#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"

namespace MetadataEvents
{
typedef KorvellMetadataProxy::StringList StringList;
typedef KorvellMetadataProxy::FilterMap FilterMap;

// Numbers in list items, read leniently: leading white space is skipped,
// then an optional sign and as many decimal digits (for a real also a
// point and an exponent) as follow; a text without them gives 0. An
// integer beyond 32 bits is held at the nearest limit; a real beyond the
// range of a float becomes an infinity, one too small for it zero.
OcaInt32 ReadInteger(const std::string& item);
OcaFloat32 ReadReal(const std::string& item);

// Gain, delay and mute at endpoint, zone and group level on an endpoint,
// and at zone, group and DSP-engine level on a gateway.
void OnEpGainSet(const OcaBlob& context, const StringList& values);
void OnZnGainSet(const OcaBlob& context, const StringList& values);
void OnGrpGainSet(const OcaBlob& context, const StringList& values);
void OnEpDlySet(const OcaBlob& context, const StringList& values);
void OnZnDlySet(const OcaBlob& context, const StringList& values);
void OnGrpDlySet(const OcaBlob& context, const StringList& values);
void OnEpMuteSet(const OcaBlob& context, const StringList& values);
void OnZnMuteSet(const OcaBlob& context, const StringList& values);
void OnGrpMuteSet(const OcaBlob& context, const StringList& values);
void OnGwyZnGainSet(const OcaBlob& context, const StringList& values);
void OnGwyGrpGainSet(const OcaBlob& context, const StringList& values);
void OnGwyDmGainSet(const OcaBlob& context, const StringList& values);
void OnGwyZnDlySet(const OcaBlob& context, const StringList& values);
void OnGwyGrpDlySet(const OcaBlob& context, const StringList& values);
void OnGwyDmDlySet(const OcaBlob& context, const StringList& values);
void OnGwyZnMuteSet(const OcaBlob& context, const StringList& values);
void OnGwyGrpMuteSet(const OcaBlob& context, const StringList& values);
void OnGwyDspMuteSet(const OcaBlob& context, const StringList& values);

// Zone identity of an endpoint and of a gateway DSP engine.
void OnZoneIdSet(const OcaBlob& context, const StringList& values);
void OnGwyZoneIdSet(const OcaBlob& context, const StringList& values);

// Group assignment: no device is named, so neither context nor registry is
// consulted.
void OnGroupAssigned(const StringList& values);
void OnGroupUnAssigned(const StringList& values);
void OnGwyGroupAssigned(const StringList& values);
void OnGwyGroupUnAssigned(const StringList& values);

// Filter records, one entry keyed by the originating controller.
void OnZoneIIR(const OcaBlob& context, const FilterMap& filters);
void OnGroupIIR(const OcaBlob& context, const FilterMap& filters);
void OnZoneFIR(const OcaBlob& context, const FilterMap& filters);
void OnGroupFIR(const OcaBlob& context, const FilterMap& filters);
void OnEPIIR(const OcaBlob& context, const FilterMap& filters);
void OnEPFIR(const OcaBlob& context, const FilterMap& filters);
void OnCOIIR(const OcaBlob& context, const FilterMap& filters);
void OnCOFIR(const OcaBlob& context, const FilterMap& filters);
void OnGwyZoneIIR(const OcaBlob& context, const FilterMap& filters);
void OnGwyGroupIIR(const OcaBlob& context, const FilterMap& filters);
void OnGwyDMIIR(const OcaBlob& context, const FilterMap& filters);
void OnGwyCOIIR(const OcaBlob& context, const FilterMap& filters);

// Filter deletions and the active filter index of an endpoint's zone.
void OnZoneFilterDeleted(const OcaBlob& context, const StringList& values);
void OnGroupFilterDeleted(const OcaBlob& context, const StringList& values);
void OnEpFilterDeleted(const OcaBlob& context, const StringList& values);
void OnGwyZoneIIRDeleted(const OcaBlob& context, const StringList& values);
void OnGwyGroupIIRDeleted(const OcaBlob& context, const StringList& values);
void OnGwyDmIIRDeleted(const OcaBlob& context, const StringList& values);
void OnGwyCODeleted(const OcaBlob& context, const StringList& values);
void OnActiveFilterIdxSet(const OcaBlob& context, const StringList& values);
} // namespace MetadataEvents

#endif // RAZAVEVIVADUDOVUROV_METADATAEVENTS_H

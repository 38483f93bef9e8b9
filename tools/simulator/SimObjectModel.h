#ifndef SIMOBJECTMODEL_H
#define SIMOBJECTMODEL_H

#include <string>
#include <vector>

#include "korvell/ZavEduziveAgents/KorvellMetadata.h"
#include "simulator/SimCodec.h"

// The kinds of device a simulator stands in for.
enum class SimulatedDeviceKind
{
    ENDPOINT,
    GATEWAY,
    PDS,
    CONTROLLER
};

// "Endpoint", "Gateway", "Pds" or "OcaController": the part of an instance
// name that tells a controller what kind of device it found.
const char* SimKindName(SimulatedDeviceKind kind);

// A property kept by a simulated object: a getter returns the stored value
// (then the fixed suffix, e.g. a minimum and a maximum); a setter checks its
// parameters against the types and stores them.
struct SimPropertySpec
{
    OcaUint16 level;
    OcaUint16 index;
    OcaUint16 getIndex;
    OcaUint16 setIndex;
    std::vector<SimType> types;
    SimBytes initial;
    OcaUint8 suffixCount;
    SimBytes suffix;
    // Whether a set emits a property-changed event (change type 1).
    bool notifies;
};

// A setter of a vendor metadata agent (level 3): its parameters are the keys
// (zone, group or channel), the values and the originator, in that order. The
// values are kept per key for the getter, which takes the keys; the set
// emits a property-changed event whose value is the list of all parameters
// as texts (with the device's zone ID first when withZone).
struct SimMetadataSetterSpec
{
    OcaUint16 index;
    std::vector<SimType> types;
    std::size_t keyCount;
    OcaUint16 getIndex;
    OcaUint16 eventIndex;
    bool withZone;
};

// A whole record kept by a vendor metadata agent: the setter takes it as
// its only parameter, of the given type; the getter takes nothing and
// answers the record last set, or the record's defaults before any. No event.
struct SimMetadataRecordSpec
{
    OcaUint16 setIndex;
    OcaUint16 getIndex;
    SimType type;
};

// The metadata getter that returns the device's zone ID.
constexpr OcaUint16 SIM_GET_ZONE_ID = KorvellMetadata::GET_ZONE_ID;

// What a method other than a property getter or setter does.
enum class SimAction
{
    // Check the parameters, answer status 0 with the fixed results.
    ANSWER,
    // As ANSWER; the command changes the host on a real device and is
    // only recorded here.
    RECORD_ONLY,
    ADD_SUBSCRIPTION,
    REMOVE_SUBSCRIPTION
};

struct SimMethodSpec
{
    OcaUint16 level;
    OcaUint16 index;
    SimAction action;
    std::vector<SimType> parameters;
    OcaUint8 resultCount;
    SimBytes results;
};

// A class of simulated object: its properties and other methods. A lenient
// class answers every method of its level up to lenientMaxIndex with status
// 0 and no results, without checking parameters (the vendor agents whose
// operations the simulator does not model one by one).
struct SimClassSpec
{
    std::string name;
    std::vector<SimPropertySpec> properties;
    std::vector<SimMethodSpec> methods;
    std::vector<SimMetadataSetterSpec> metadataSetters;
    std::vector<SimMetadataRecordSpec> metadataRecords;
    OcaUint16 lenientLevel = 0;
    OcaUint16 lenientMaxIndex = 0;
    // For observer lists: the number of values in one observation.
    std::size_t observationSize = 0;
};

// The class of an object of a device of the given kind; null when the device
// has no such object.
const SimClassSpec* FindSimClass(SimulatedDeviceKind kind, OcaONo objectNumber);

// The observer lists of a device of the given kind.
std::vector<OcaONo> SimObserverLists(SimulatedDeviceKind kind);

#endif // SIMOBJECTMODEL_H

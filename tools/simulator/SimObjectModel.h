#ifndef SIMOBJECTMODEL_H
#define SIMOBJECTMODEL_H

#include <string>
#include <vector>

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
// parameter against the value's type and stores it.
struct SimPropertySpec
{
    OcaUint16 level;
    OcaUint16 index;
    OcaUint16 getIndex;
    OcaUint16 setIndex;
    // The value's type, as a list of one.
    OcaTypeList type;
    SimBytes initial;
    OcaUint8 suffixCount;
    SimBytes suffix;
    // Whether a set emits a property-changed event (change type 1).
    bool notifies;
};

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
    OcaTypeList parameters;
    OcaUint8 resultCount;
    SimBytes results;
};

// A class of simulated object: its properties and other methods. The
// vendor metadata agent answers through the device's SimMetadataAgent.
struct SimClassSpec
{
    std::string name;
    std::vector<SimPropertySpec> properties;
    std::vector<SimMethodSpec> methods;
    bool metadataAgent = false;
    // For observer lists: the number of values in one observation.
    std::size_t observationSize = 0;
};

// The class of an object of a device of the given kind; null when the device
// has no such object.
const SimClassSpec* FindSimClass(SimulatedDeviceKind kind, OcaONo objectNumber);

// The observer lists of a device of the given kind.
std::vector<OcaONo> SimObserverLists(SimulatedDeviceKind kind);

#endif // SIMOBJECTMODEL_H

#ifndef SIMMETADATAAGENT_H
#define SIMMETADATAAGENT_H

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "simulator/SimCodec.h"

// What one call of a metadata agent method did.
struct SimAgentAnswer
{
    OcaStatus status = OCASTATUS_OK;
    OcaUint8 resultCount = 0;
    SimBytes results;
    // Changes of the agent's level-3 properties to announce after the
    // answer: property index and the encoded value.
    std::vector<std::pair<OcaUint16, SimBytes>> events;
    // Values the call set on the device's own objects: (object, property
    // level, property index) and the encoded value.
    std::vector<std::pair<std::tuple<OcaONo, OcaUint16, OcaUint16>, SimBytes>> liveWrites;
};

// The vendor metadata agent (object 0x80000000) of a simulated endpoint,
// PDS or gateway: it keeps what its setters and creates are sent (one store
// for the device's whole run, shared by every session) and answers its
// getters, lists and deletes from it. Methods are found, and their
// parameters decoded and results encoded, through the operations the
// controller's metadata proxy declares, so an index and its types are
// written in one place. No thread safety of its own: the caller serialises.
class SimMetadataAgent
{
public:
    enum class Kind
    {
        ENDPOINT,
        GATEWAY
    };

    SimMetadataAgent(Kind kind, const std::string& macAddress);
    ~SimMetadataAgent();
    SimMetadataAgent(const SimMetadataAgent&) = delete;
    SimMetadataAgent& operator=(const SimMetadataAgent&) = delete;

    // Runs the method (level 3) on the parameters. False when the agent has
    // no such method; else the answer says status, results and changes.
    bool Execute(OcaUint16 methodLevel, OcaUint16 methodIndex, OcaUint8 parameterCount, const SimBytes& parameters,
                 SimAgentAnswer& answer);

    struct Store;

private:
    const Kind m_kind;
    std::unique_ptr<Store> m_store;
};

#endif // SIMMETADATAAGENT_H

#ifndef KORVELLOCAMUTEPROXY_H
#define KORVELLOCAMUTEPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "korvell/ZavEduziveWorkers/KorvellWorkerDeclarations.h"

// The vendor method the devices add to the standard mute.
class KorvellOcaMuteProxy : public OcaActuatorProxy
{
public:
    // Sets the temporary mute state as a command without response. 0 when
    // the command was handed to the session's network, printing
    // "\nSet Mute State result = 1"; 2 when it was not, printing the line
    // with 2. Whether the device applied the state is never known.
    static OcaStatus SetTempState(OcaSessionID sessionID, OcaONo targetONo, OcaMuteState state);

protected:
    KorvellOcaMuteProxy() = delete;
};

#endif // KORVELLOCAMUTEPROXY_H

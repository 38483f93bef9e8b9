#include "korvell/ZavEduziveWorkerProxies/KorvellOcaMuteProxy.h"

#include <cstdio>

OcaStatus KorvellOcaMuteProxy::SetTempState(OcaSessionID sessionID, OcaONo targetONo, OcaMuteState state)
{
    static constexpr OcaProxyOneWayOperation<KorvellOcaMuteDeclaration::SetTempState> s_setTempState{};
    // A command that never left is reported, with its status, instead of
    // passing for one that was sent; the device's own answer is never
    // awaited.
    const OcaStatus status(s_setTempState(sessionID, targetONo, state) ? OCASTATUS_OK : OCASTATUS_DEVICE_ERROR);
    std::printf("\nSet Mute State result = %d", (OCASTATUS_OK == status) ? 1 : static_cast<int>(status));
    std::fflush(stdout);
    return status;
}

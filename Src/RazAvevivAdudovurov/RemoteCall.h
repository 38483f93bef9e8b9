#ifndef RAZAVEVIVADUDOVUROV_REMOTECALL_H
#define RAZAVEVIVADUDOVUROV_REMOTECALL_H

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCF/OcaMessageParameters.h"

// A blocking command to an object of a connected device: the inputs are
// written with the session network's writer, and the outputs are read only
// on status 0. Status 2 without a network, 14 when the inputs do not fit,
// 6 when the answer does not read; otherwise the command path's status.
template <class InTuple, class OutTuple>
OcaStatus CallRemote(OcaSessionID session, OcaONo targetONo, const OcaMethodID& method, const InTuple& inputs,
                     OutTuple& outputs)
{
    static constexpr OcaUint32 PARAMETER_BUFFER_SIZE = 32768;
    OcaCommandHandlerController& handler(OcaCommandHandlerController::GetInstance());
    IOcaControlNetwork* network(handler.FindNetwork(session));
    if (nullptr == network)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaMessageParameters parmsIn(PARAMETER_BUFFER_SIZE);
    OcaMessageParameters parmsOut(PARAMETER_BUFFER_SIZE);
    if (!parmsIn.WriteParameters(inputs, network->GetWriter()))
    {
        return OCASTATUS_BUFFER_OVERFLOW;
    }
    OcaStatus status(handler.SendCommandWithResponse(session, targetONo, method, parmsIn, parmsOut));
    if ((OCASTATUS_OK == status) && !parmsOut.ReadParameters(outputs, network->GetReader(), false, false))
    {
        status = OCASTATUS_PARAMETER_ERROR;
    }
    return status;
}

#endif // RAZAVEVIVADUDOVUROV_REMOTECALL_H

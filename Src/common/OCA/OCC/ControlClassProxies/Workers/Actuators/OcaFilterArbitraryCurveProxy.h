#ifndef OCAFILTERARBITRARYCURVEPROXY_H
#define OCAFILTERARBITRARYCURVEPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterArbitraryCurve.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTransferFunction.h"

// Proxy of an arbitrary-curve filter (all-pass filters, spectral impedance).
class OcaFilterArbitraryCurveProxy : public OcaActuatorProxy
{
public:
    enum MethodIndex
    {
        GET_TRANSFER_FUNCTION = 1,
        SET_TRANSFER_FUNCTION = 2
    };

    static constexpr OcaProxyGetter<OcaFilterArbitraryCurve, GET_TRANSFER_FUNCTION, OcaTransferFunction>
        GetTransferFunction{};
    static constexpr OcaProxySetter<OcaFilterArbitraryCurve, SET_TRANSFER_FUNCTION, OcaTransferFunction>
        SetTransferFunction{};
};

#endif // OCAFILTERARBITRARYCURVEPROXY_H

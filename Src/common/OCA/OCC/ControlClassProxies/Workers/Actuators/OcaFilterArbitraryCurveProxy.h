/*
 * Exposes an arbitrary-curve filter's transfer function through a plain get and set operation
 * pair, with no range policy on the getter, unlike the range-reporting getters of the other filter
 * proxies.
 */
#ifndef OCAFILTERARBITRARYCURVEPROXY_H
#define OCAFILTERARBITRARYCURVEPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTransferFunction.h"

// Proxy of an arbitrary-curve filter (all-pass filters, spectral impedance).
class OcaFilterArbitraryCurveProxy : public OcaActuatorProxy
{
public:
    typedef OcaFilterArbitraryCurveDeclaration Declaration;

    static constexpr OcaProxyOperation<Declaration::GetTransferFunction> GetTransferFunction{};
    static constexpr OcaProxyOperation<Declaration::SetTransferFunction> SetTransferFunction{};
};

#endif // OCAFILTERARBITRARYCURVEPROXY_H

/*
 * Exposes a classical filter's remote operations: getter and setter pairs for frequency and for a
 * parameter, plus setters for passband, shape and order. The frequency getter reports a range from
 * zero; the parameter getter is unbounded.
 */
#ifndef OCAFILTERCLASSICALPROXY_H
#define OCAFILTERCLASSICALPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

// Proxy of a classical filter (the crossovers).
class OcaFilterClassicalProxy : public OcaActuatorProxy
{
public:
    typedef OcaFilterClassicalDeclaration Declaration;

    static constexpr OcaProxyRangeOperation<Declaration::GetFrequency, OcaProxyRangeFromZero> GetFrequency{};
    static constexpr OcaProxyOperation<Declaration::SetFrequency> SetFrequency{};
    // Passband, shape and order have only setters at this level; no getter is declared for them.
    static constexpr OcaProxyOperation<Declaration::SetPassband> SetPassband{};
    static constexpr OcaProxyOperation<Declaration::SetShape> SetShape{};
    static constexpr OcaProxyOperation<Declaration::SetOrder> SetOrder{};
    static constexpr OcaProxyRangeOperation<Declaration::GetParameter, OcaProxyRangeUnbounded> GetParameter{};
    static constexpr OcaProxyOperation<Declaration::SetParameter> SetParameter{};
};

#endif // OCAFILTERCLASSICALPROXY_H

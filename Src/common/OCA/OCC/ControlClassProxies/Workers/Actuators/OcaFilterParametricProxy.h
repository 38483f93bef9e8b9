/*
 * Exposes a parametric filter's remote operations as get and set pairs for frequency, shape, width
 * parameter and in-band gain. The frequency getter reports a range from zero, and the width and
 * in-band gain getters are unbounded. No event handler is declared, so events are decoded by the
 * inherited actuator-level handler.
 */
#ifndef OCAFILTERPARAMETRICPROXY_H
#define OCAFILTERPARAMETRICPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

// Proxy of a parametric filter (the equalisers).
class OcaFilterParametricProxy : public OcaActuatorProxy
{
public:
    typedef OcaFilterParametricDeclaration Declaration;

    static constexpr OcaProxyRangeOperation<Declaration::GetFrequency, OcaProxyRangeFromZero> GetFrequency{};
    static constexpr OcaProxyOperation<Declaration::SetFrequency> SetFrequency{};
    // The shape getter is a plain operation and reports no range.
    static constexpr OcaProxyOperation<Declaration::GetShape> GetShape{};
    static constexpr OcaProxyOperation<Declaration::SetShape> SetShape{};
    static constexpr OcaProxyRangeOperation<Declaration::GetWidthParameter, OcaProxyRangeUnbounded> GetWidthParameter{};
    static constexpr OcaProxyOperation<Declaration::SetWidthParameter> SetWidthParameter{};
    static constexpr OcaProxyRangeOperation<Declaration::GetInbandGain, OcaProxyRangeUnbounded> GetInbandGain{};
    static constexpr OcaProxyOperation<Declaration::SetInbandGain> SetInbandGain{};
};

#endif // OCAFILTERPARAMETRICPROXY_H

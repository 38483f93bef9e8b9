#ifndef OCAFILTERCLASSICALPROXY_H
#define OCAFILTERCLASSICALPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterClassical.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

// Proxy of a classical filter (the crossovers).
class OcaFilterClassicalProxy : public OcaActuatorProxy
{
public:
    enum MethodIndex
    {
        GET_FREQUENCY = 1,
        SET_FREQUENCY = 2,
        SET_PASSBAND = 4,
        SET_SHAPE = 6,
        SET_ORDER = 8,
        GET_PARAMETER = 9,
        SET_PARAMETER = 10
    };

    static constexpr OcaProxyRangeGetter<OcaFilterClassical, GET_FREQUENCY, OcaFrequency, OcaProxyRangeFromZero>
        GetFrequency{};
    static constexpr OcaProxySetter<OcaFilterClassical, SET_FREQUENCY, OcaFrequency> SetFrequency{};
    static constexpr OcaProxySetter<OcaFilterClassical, SET_PASSBAND, OcaFilterPassband> SetPassband{};
    static constexpr OcaProxySetter<OcaFilterClassical, SET_SHAPE, OcaClassicalFilterShape> SetShape{};
    static constexpr OcaProxySetter<OcaFilterClassical, SET_ORDER, OcaUint16> SetOrder{};
    static constexpr OcaProxyRangeGetter<OcaFilterClassical, GET_PARAMETER, OcaFloat32, OcaProxyRangeUnbounded>
        GetParameter{};
    static constexpr OcaProxySetter<OcaFilterClassical, SET_PARAMETER, OcaFloat32> SetParameter{};
};

#endif // OCAFILTERCLASSICALPROXY_H

#ifndef OCAFILTERPARAMETRICPROXY_H
#define OCAFILTERPARAMETRICPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterParametric.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

// Proxy of a parametric filter (the equalisers).
class OcaFilterParametricProxy : public OcaActuatorProxy
{
public:
    enum MethodIndex
    {
        GET_FREQUENCY = 1,
        SET_FREQUENCY = 2,
        GET_SHAPE = 3,
        SET_SHAPE = 4,
        GET_WIDTH_PARAMETER = 5,
        SET_WIDTH_PARAMETER = 6,
        GET_INBAND_GAIN = 7,
        SET_INBAND_GAIN = 8
    };

    static constexpr OcaProxyRangeGetter<OcaFilterParametric, GET_FREQUENCY, OcaFrequency, OcaProxyRangeFromZero>
        GetFrequency{};
    static constexpr OcaProxySetter<OcaFilterParametric, SET_FREQUENCY, OcaFrequency> SetFrequency{};
    static constexpr OcaProxyGetter<OcaFilterParametric, GET_SHAPE, OcaParametricEQShape> GetShape{};
    static constexpr OcaProxySetter<OcaFilterParametric, SET_SHAPE, OcaParametricEQShape> SetShape{};
    static constexpr OcaProxyRangeGetter<OcaFilterParametric, GET_WIDTH_PARAMETER, OcaFloat32, OcaProxyRangeUnbounded>
        GetWidthParameter{};
    static constexpr OcaProxySetter<OcaFilterParametric, SET_WIDTH_PARAMETER, OcaFloat32> SetWidthParameter{};
    static constexpr OcaProxyRangeGetter<OcaFilterParametric, GET_INBAND_GAIN, OcaDB, OcaProxyRangeUnbounded>
        GetInbandGain{};
    static constexpr OcaProxySetter<OcaFilterParametric, SET_INBAND_GAIN, OcaDB> SetInbandGain{};
};

#endif // OCAFILTERPARAMETRICPROXY_H

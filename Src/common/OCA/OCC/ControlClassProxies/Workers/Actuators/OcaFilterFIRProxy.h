#ifndef OCAFILTERFIRPROXY_H
#define OCAFILTERFIRPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterFIR.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"

// Proxy of an FIR filter.
class OcaFilterFIRProxy : public OcaActuatorProxy
{
public:
    enum MethodIndex
    {
        GET_COEFFICIENTS = 2,
        SET_COEFFICIENTS = 3
    };

    static constexpr OcaProxyGetter<OcaFilterFIR, GET_COEFFICIENTS, OcaList<OcaFloat32>> GetCoefficients{};
    static constexpr OcaProxySetter<OcaFilterFIR, SET_COEFFICIENTS, OcaList<OcaFloat32>> SetCoefficients{};
};

#endif // OCAFILTERFIRPROXY_H

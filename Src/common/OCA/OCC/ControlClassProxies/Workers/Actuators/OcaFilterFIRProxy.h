/*
 * Exposes an FIR filter's coefficients through a plain get and set operation pair, with no range
 * policy on the getter.
 */
#ifndef OCAFILTERFIRPROXY_H
#define OCAFILTERFIRPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"

// Proxy of an FIR filter.
class OcaFilterFIRProxy : public OcaActuatorProxy
{
public:
    typedef OcaFilterFIRDeclaration Declaration;

    static constexpr OcaProxyOperation<Declaration::GetCoefficients> GetCoefficients{};
    static constexpr OcaProxyOperation<Declaration::SetCoefficients> SetCoefficients{};
};

#endif // OCAFILTERFIRPROXY_H

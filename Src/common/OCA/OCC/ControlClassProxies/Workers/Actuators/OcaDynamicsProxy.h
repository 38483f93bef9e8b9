/*
 * Exposes a dynamics processor's remote operations as static constexpr operation objects: a getter
 * and a setter each for threshold, attack time, release time and knee parameter. The getters for
 * the two times report a range from zero, while the threshold and knee getters are unbounded. No
 * event handler is declared here, so the inherited actuator-level handler is the one in scope.
 */
#ifndef OCADYNAMICSPROXY_H
#define OCADYNAMICSPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"

// Proxy of a dynamics processor (the limiters); times are in seconds.
class OcaDynamicsProxy : public OcaActuatorProxy
{
public:
    typedef OcaDynamicsDeclaration Declaration;

    // Each range operation pairs a declared getter with the range policy it reports; the setters
    // are plain operations.
    static constexpr OcaProxyRangeOperation<Declaration::GetThreshold, OcaProxyRangeUnbounded> GetThreshold{};
    static constexpr OcaProxyOperation<Declaration::SetThreshold> SetThreshold{};
    static constexpr OcaProxyRangeOperation<Declaration::GetAttackTime, OcaProxyRangeFromZero> GetAttackTime{};
    static constexpr OcaProxyOperation<Declaration::SetAttackTime> SetAttackTime{};
    static constexpr OcaProxyRangeOperation<Declaration::GetReleaseTime, OcaProxyRangeFromZero> GetReleaseTime{};
    static constexpr OcaProxyOperation<Declaration::SetReleaseTime> SetReleaseTime{};
    static constexpr OcaProxyRangeOperation<Declaration::GetKneeParameter, OcaProxyRangeUnbounded> GetKneeParameter{};
    static constexpr OcaProxyOperation<Declaration::SetKneeParameter> SetKneeParameter{};
};

#endif // OCADYNAMICSPROXY_H

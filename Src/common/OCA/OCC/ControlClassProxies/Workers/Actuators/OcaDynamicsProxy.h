#ifndef OCADYNAMICSPROXY_H
#define OCADYNAMICSPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaDynamics.h"
#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"

// Proxy of a dynamics processor (the limiters); times are in seconds.
class OcaDynamicsProxy : public OcaActuatorProxy
{
public:
    enum MethodIndex
    {
        GET_THRESHOLD = 7,
        SET_THRESHOLD = 8,
        GET_ATTACK_TIME = 13,
        SET_ATTACK_TIME = 14,
        GET_RELEASE_TIME = 15,
        SET_RELEASE_TIME = 16,
        GET_KNEE_PARAMETER = 23,
        SET_KNEE_PARAMETER = 24
    };

    static constexpr OcaProxyRangeGetter<OcaDynamics, GET_THRESHOLD, OcaDBr, OcaProxyRangeUnbounded, OcaDBz>
        GetThreshold{};
    static constexpr OcaProxySetter<OcaDynamics, SET_THRESHOLD, OcaDBr> SetThreshold{};
    static constexpr OcaProxyRangeGetter<OcaDynamics, GET_ATTACK_TIME, OcaTimeInterval, OcaProxyRangeFromZero>
        GetAttackTime{};
    static constexpr OcaProxySetter<OcaDynamics, SET_ATTACK_TIME, OcaTimeInterval> SetAttackTime{};
    static constexpr OcaProxyRangeGetter<OcaDynamics, GET_RELEASE_TIME, OcaTimeInterval, OcaProxyRangeFromZero>
        GetReleaseTime{};
    static constexpr OcaProxySetter<OcaDynamics, SET_RELEASE_TIME, OcaTimeInterval> SetReleaseTime{};
    static constexpr OcaProxyRangeGetter<OcaDynamics, GET_KNEE_PARAMETER, OcaFloat32, OcaProxyRangeUnbounded>
        GetKneeParameter{};
    static constexpr OcaProxySetter<OcaDynamics, SET_KNEE_PARAMETER, OcaFloat32> SetKneeParameter{};
};

#endif // OCADYNAMICSPROXY_H

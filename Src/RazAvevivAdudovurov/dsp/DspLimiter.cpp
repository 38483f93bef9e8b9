// Limiter dynamics of endpoint outputs and gateway DSP engines. The
// parameters live only on the live dynamics objects; nothing is written to
// the metadata.
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDynamicsProxy.h"
#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
// The threshold travels as a level with reference 0; only its value comes
// back to the host.
OcaStatus SetThresholdLevel(OcaSessionID sessionID, OcaONo object, OcaDB value)
{
    // The device's status is returned unchanged.
    return OcaDynamicsProxy::SetThreshold(sessionID, object, OcaDBr(value, 0.0f));
}

OcaStatus GetThresholdLevel(OcaSessionID sessionID, OcaONo object, OcaDB& value)
{
    OcaDBr threshold;
    // The range is required by the getter and thrown away.
    OcaDBz minimum(0.0f);
    OcaDBz maximum(0.0f);
    const OcaStatus status(OcaDynamicsProxy::GetThreshold(sessionID, object, threshold, minimum, maximum));
    // On failure, value is left as the caller had it.
    if (OCASTATUS_OK == status)
    {
        value = threshold.GetValue();
    }
    return status;
}

// One limiter parameter: how it is written and read, and its unit at the
// host interface.
struct LimiterParameter
{
    // Writes a value already in wire units to the given object.
    LiveWrite<float> write;
    LiveRead<float> read;
    DspUnit unit;
};

// The threshold passes through in dB both ways.
const LimiterParameter THRESHOLD = {&SetThresholdLevel, &GetThresholdLevel, UNIT_SAME};
// Attack and release are scaled by UNIT_MILLISECONDS between the host's value and the wire's.
const LimiterParameter ATTACK = {&LiveSet<OcaTimeInterval, OcaDynamicsProxy::SetAttackTime>,
                                 &LiveGetDroppingRange<OcaTimeInterval, OcaDynamicsProxy::GetAttackTime>,
                                 UNIT_MILLISECONDS};
const LimiterParameter RELEASE = {&LiveSet<OcaTimeInterval, OcaDynamicsProxy::SetReleaseTime>,
                                  &LiveGetDroppingRange<OcaTimeInterval, OcaDynamicsProxy::GetReleaseTime>,
                                  UNIT_MILLISECONDS};
// The knee passes through unscaled.
const LimiterParameter KNEE = {&LiveSet<OcaFloat32, OcaDynamicsProxy::SetKneeParameter>,
                               &LiveGetDroppingRange<OcaFloat32, OcaDynamicsProxy::GetKneeParameter>, UNIT_SAME};

// The limiters: on an endpoint output channel (from 1) by instance; on a
// gateway engine the RMS limiter is instance 0 and the peak limiter 1.
OcaONo EndpointLimiter(int channel, int instNo)
{
    // The output channel and the host's instance number together pick the object.
    return EndpointOutputObject(ONO_TYP_LIMITER, channel, instNo);
}

OcaONo GatewayRmsLimiter(int engine)
{
    return GatewayEngineObject(ONO_TYP_LIMITER, engine, 0);
}

OcaONo GatewayPeakLimiter(int engine)
{
    // Only the peak threshold reaches this object. Gateway attack, release and knee always address
    // the RMS limiter.
    return GatewayEngineObject(ONO_TYP_LIMITER, engine, 1);
}

void SetLimiter(const char* functionName, const char* deviceName, const LimiterParameter& parameter, OcaONo object,
                float val)
{
    // The value is converted to wire units before the session is opened. The write's status is
    // dropped, so setters report nothing to the host.
    const float value(parameter.unit.ToWire(val));
    DspWrite(functionName, deviceName,
             [&](OcaSessionID session) { static_cast<void>(parameter.write(session, object, value)); });
}

int GetLimiter(const char* functionName, const char* deviceName, const LimiterParameter& parameter, OcaONo object,
               float* val)
{
    // The device value is read into a float, and the host-unit conversion is handed to DspRead
    // with it.
    return DspRead<float, float>(
        functionName, deviceName, val,
        [&](OcaSessionID session, float& value) { return parameter.read(session, object, value); },
        [&](const float& value) { return parameter.unit.ToHost(value); });
}
} // namespace

// The endpoint limiters' parameters, by output channel and instance: the
// setter, the getter and the parameter.
#define ENDPOINT_LIMITER_PARAMETERS(X)                                                                              \
    X(setThreshold, getThreshold, THRESHOLD)                                                                        \
    X(setAttack, getAttack, ATTACK)                                                                                 \
    X(setRelease, getRelease, RELEASE)                                                                              \
    X(setKnee, getKnee, KNEE)

// The gateway engines' limiter parameters, by engine: the setter, the
// getter, the parameter and the limiter.
#define GATEWAY_LIMITER_PARAMETERS(X)                                                                               \
    X(setGwyRMS, getGwyRMS, THRESHOLD, GatewayRmsLimiter)                                                           \
    X(setGwyPeak, getGwyPeak, THRESHOLD, GatewayPeakLimiter)                                                        \
    X(setGwyAttack, getGwyAttack, ATTACK, GatewayRmsLimiter)                                                        \
    X(setGwyRelease, getGwyRelease, RELEASE, GatewayRmsLimiter)                                                     \
    X(setGwyKnee, getGwyKnee, KNEE, GatewayRmsLimiter)

extern "C" {

// Each entry becomes an exported setter and getter taking channel and instance. The stringized
// name is passed as the function name.
#define ENDPOINT_LIMITER_PARAMETER(setter, getter, parameter)                                                       \
    OCA_CONTROLLER_API void setter(const char* deviceName, float val, int channel, int instNo)                      \
    {                                                                                                               \
        SetLimiter(#setter, deviceName, parameter, EndpointLimiter(channel, instNo), val);                          \
    }                                                                                                               \
    OCA_CONTROLLER_API int getter(const char* deviceName, float* val, int channel, int instNo)                      \
    {                                                                                                               \
        return GetLimiter(#getter, deviceName, parameter, EndpointLimiter(channel, instNo), val);                   \
    }
// This expands to eight functions, setThreshold through getKnee.
ENDPOINT_LIMITER_PARAMETERS(ENDPOINT_LIMITER_PARAMETER)
#undef ENDPOINT_LIMITER_PARAMETER

#define GATEWAY_LIMITER_PARAMETER(setter, getter, parameter, limiter)                                               \
    OCA_CONTROLLER_API void setter(const char* deviceName, float val, int channel)                                  \
    {                                                                                                               \
        SetLimiter(#setter, deviceName, parameter, limiter(channel), val);                                          \
    }                                                                                                               \
    OCA_CONTROLLER_API int getter(const char* deviceName, float* val, int channel)                                  \
    {                                                                                                               \
        return GetLimiter(#getter, deviceName, parameter, limiter(channel), val);                                   \
    }
GATEWAY_LIMITER_PARAMETERS(GATEWAY_LIMITER_PARAMETER)
#undef GATEWAY_LIMITER_PARAMETER

} // extern "C"

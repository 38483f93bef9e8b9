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
    return OcaDynamicsProxy::SetThreshold(sessionID, object, OcaDBr(value, 0.0f));
}

OcaStatus GetThresholdLevel(OcaSessionID sessionID, OcaONo object, OcaDB& value)
{
    OcaDBr threshold;
    OcaDBz minimum(0.0f);
    OcaDBz maximum(0.0f);
    const OcaStatus status(OcaDynamicsProxy::GetThreshold(sessionID, object, threshold, minimum, maximum));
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
    LiveWrite<float> write;
    LiveRead<float> read;
    DspUnit unit;
};

const LimiterParameter THRESHOLD = {&SetThresholdLevel, &GetThresholdLevel, UNIT_SAME};
const LimiterParameter ATTACK = {&LiveSet<OcaTimeInterval, OcaDynamicsProxy::SetAttackTime>,
                                 &LiveGetDroppingRange<OcaTimeInterval, OcaDynamicsProxy::GetAttackTime>,
                                 UNIT_MILLISECONDS};
const LimiterParameter RELEASE = {&LiveSet<OcaTimeInterval, OcaDynamicsProxy::SetReleaseTime>,
                                  &LiveGetDroppingRange<OcaTimeInterval, OcaDynamicsProxy::GetReleaseTime>,
                                  UNIT_MILLISECONDS};
const LimiterParameter KNEE = {&LiveSet<OcaFloat32, OcaDynamicsProxy::SetKneeParameter>,
                               &LiveGetDroppingRange<OcaFloat32, OcaDynamicsProxy::GetKneeParameter>, UNIT_SAME};

// The limiters: on an endpoint output channel (from 1) by instance; on a
// gateway engine the RMS limiter is instance 0 and the peak limiter 1.
OcaONo EndpointLimiter(int channel, int instNo)
{
    return EndpointOutputObject(ONO_TYP_LIMITER, channel, instNo);
}

OcaONo GatewayRmsLimiter(int engine)
{
    return GatewayEngineObject(ONO_TYP_LIMITER, engine, 0);
}

OcaONo GatewayPeakLimiter(int engine)
{
    return GatewayEngineObject(ONO_TYP_LIMITER, engine, 1);
}

void SetLimiter(const char* functionName, const char* deviceName, const LimiterParameter& parameter, OcaONo object,
                float val)
{
    const float value(parameter.unit.ToWire(val));
    DspWrite(functionName, deviceName,
             [&](OcaSessionID session) { static_cast<void>(parameter.write(session, object, value)); });
}

int GetLimiter(const char* functionName, const char* deviceName, const LimiterParameter& parameter, OcaONo object,
               float* val)
{
    return DspRead<float, float>(
        functionName, deviceName, val,
        [&](OcaSessionID session, float& value) { return parameter.read(session, object, value); },
        [&](const float& value) { return parameter.unit.ToHost(value); });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API void setThreshold(const char* deviceName, float val, int channel, int instNo)
{
    SetLimiter("setThreshold", deviceName, THRESHOLD, EndpointLimiter(channel, instNo), val);
}

OCA_CONTROLLER_API int getThreshold(const char* deviceName, float* val, int channel, int instNo)
{
    return GetLimiter("getThreshold", deviceName, THRESHOLD, EndpointLimiter(channel, instNo), val);
}

OCA_CONTROLLER_API void setAttack(const char* deviceName, float val, int channel, int instNo)
{
    SetLimiter("setAttack", deviceName, ATTACK, EndpointLimiter(channel, instNo), val);
}

OCA_CONTROLLER_API int getAttack(const char* deviceName, float* val, int channel, int instNo)
{
    return GetLimiter("getAttack", deviceName, ATTACK, EndpointLimiter(channel, instNo), val);
}

OCA_CONTROLLER_API void setRelease(const char* deviceName, float val, int channel, int instNo)
{
    SetLimiter("setRelease", deviceName, RELEASE, EndpointLimiter(channel, instNo), val);
}

OCA_CONTROLLER_API int getRelease(const char* deviceName, float* val, int channel, int instNo)
{
    return GetLimiter("getRelease", deviceName, RELEASE, EndpointLimiter(channel, instNo), val);
}

OCA_CONTROLLER_API void setKnee(const char* deviceName, float val, int channel, int instNo)
{
    SetLimiter("setKnee", deviceName, KNEE, EndpointLimiter(channel, instNo), val);
}

OCA_CONTROLLER_API int getKnee(const char* deviceName, float* val, int channel, int instNo)
{
    return GetLimiter("getKnee", deviceName, KNEE, EndpointLimiter(channel, instNo), val);
}

OCA_CONTROLLER_API void setGwyRMS(const char* deviceName, float val, int channel)
{
    SetLimiter("setGwyRMS", deviceName, THRESHOLD, GatewayRmsLimiter(channel), val);
}

OCA_CONTROLLER_API int getGwyRMS(const char* deviceName, float* val, int channel)
{
    return GetLimiter("getGwyRMS", deviceName, THRESHOLD, GatewayRmsLimiter(channel), val);
}

OCA_CONTROLLER_API void setGwyPeak(const char* deviceName, float val, int channel)
{
    SetLimiter("setGwyPeak", deviceName, THRESHOLD, GatewayPeakLimiter(channel), val);
}

OCA_CONTROLLER_API int getGwyPeak(const char* deviceName, float* val, int channel)
{
    return GetLimiter("getGwyPeak", deviceName, THRESHOLD, GatewayPeakLimiter(channel), val);
}

OCA_CONTROLLER_API void setGwyAttack(const char* deviceName, float val, int channel)
{
    SetLimiter("setGwyAttack", deviceName, ATTACK, GatewayRmsLimiter(channel), val);
}

OCA_CONTROLLER_API int getGwyAttack(const char* deviceName, float* val, int channel)
{
    return GetLimiter("getGwyAttack", deviceName, ATTACK, GatewayRmsLimiter(channel), val);
}

OCA_CONTROLLER_API void setGwyRelease(const char* deviceName, float val, int channel)
{
    SetLimiter("setGwyRelease", deviceName, RELEASE, GatewayRmsLimiter(channel), val);
}

OCA_CONTROLLER_API int getGwyRelease(const char* deviceName, float* val, int channel)
{
    return GetLimiter("getGwyRelease", deviceName, RELEASE, GatewayRmsLimiter(channel), val);
}

OCA_CONTROLLER_API void setGwyKnee(const char* deviceName, float val, int channel)
{
    SetLimiter("setGwyKnee", deviceName, KNEE, GatewayRmsLimiter(channel), val);
}

OCA_CONTROLLER_API int getGwyKnee(const char* deviceName, float* val, int channel)
{
    return GetLimiter("getGwyKnee", deviceName, KNEE, GatewayRmsLimiter(channel), val);
}

} // extern "C"

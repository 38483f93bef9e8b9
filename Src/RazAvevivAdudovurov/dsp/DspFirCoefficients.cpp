// Raw FIR coefficients, the driving function of an output channel's APF
// object with its switch, and the spectral impedance curve of an output
// channel. These reach the live objects directly; none of them is kept in
// the device's metadata.
#include <algorithm>
#include <cstdio>

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaBooleanActuatorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterArbitraryCurveProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterFIRProxy.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
typedef OcaFilterFIRProxy Fir;
typedef OcaFilterArbitraryCurveProxy Curve;

// The largest list an OcaList can carry: a longer one cannot be sent whole.
constexpr int MAX_LIST_ITEMS = 65535;

// The input FIR for channel 0, else the FIR of output channel (from 1).
OcaONo FirObject(int channel)
{
    return (0 == channel) ? EndpointInputObject(ONO_TYP_FIR) : EndpointOutputObject(ONO_TYP_FIR, channel);
}

// The spectral impedance sits in the meter category of the output block.
OcaONo SpectralImpedanceObject(int channel)
{
    return ONO_DEF(ONO_CAT_METER, ONO_BLK_OUTPUT, static_cast<OcaUint32>(channel) - 1u,
                   ONO_TYP_EP_SPEAKER_INFO_SPECTRAL_IMPEDANCE, 0);
}

OcaList<OcaFloat32> ListOf(const float* values, int count)
{
    OcaList<OcaFloat32> list;
    list.Reserve(static_cast<OcaUint16>(count));
    for (int n(0); n < count; ++n)
    {
        list.Add(values[n]);
    }
    return list;
}
} // namespace

extern "C" {

OCA_CONTROLLER_API void sendFirCoefficients(const char* deviceName, int channel, const float* coefficients,
                                            int nCoeffs)
{
    DspWrite("sendFirCoefficients", deviceName, [&](OcaSessionID session) {
        if ((nCoeffs <= 0) || (nCoeffs > MAX_LIST_ITEMS) || (nullptr == coefficients))
        {
            return;
        }
        static_cast<void>(Fir::SetCoefficients(session, FirObject(channel), ListOf(coefficients, nCoeffs)));
    });
}

OCA_CONTROLLER_API int getFIRCoeff(const char* deviceName, int channel, float* coeffVals, int numCoeffs)
{
    return RemoteByName("getFIRCoeff", Registry::Devices, deviceName, [&](OcaSessionID session) {
        if (nullptr == coeffVals)
        {
            return DSP_NOTHING_TO_READ;
        }
        OcaList<OcaFloat32> coefficients;
        const OcaStatus status(Fir::GetCoefficients(session, FirObject(channel), coefficients));
        if (OCASTATUS_OK != status)
        {
            return status;
        }
        if (0 == coefficients.GetCount())
        {
            return DSP_NOTHING_TO_READ;
        }
        // The host's array holds numCoeffs entries; the rest of the list is
        // dropped.
        const int count(std::min(static_cast<int>(coefficients.GetCount()), numCoeffs));
        for (int n(0); n < count; ++n)
        {
            coeffVals[n] = coefficients.GetItem(static_cast<OcaUint16>(n));
        }
        return OCASTATUS_OK;
    });
}

OCA_CONTROLLER_API void sendSpDrivingFuncs(const char* deviceName, int chNo, const float* freqs, const float* amps,
                                           const float* phases, int nFreqs)
{
    DspWrite("sendSpDrivingFuncs", deviceName, [&](OcaSessionID session) {
        const int count(std::max(nFreqs, 0));
        if ((count > MAX_LIST_ITEMS) ||
            ((count > 0) && ((nullptr == freqs) || (nullptr == amps) || (nullptr == phases))))
        {
            return;
        }
        const OcaONo object(EndpointOutputObject(ONO_TYP_EP_APF, chNo));
        const OcaStatus status(Curve::SetTransferFunction(
            session, object, OcaTransferFunction(ListOf(freqs, count), ListOf(amps, count), ListOf(phases, count))));
        if (OCASTATUS_OK != status)
        {
            std::printf("Object number = %d, Channel = %d, Status: Failed, Error Code: %d\n",
                        static_cast<int>(object), chNo, static_cast<int>(status));
            std::fflush(stdout);
        }
    });
}

OCA_CONTROLLER_API void enableOrDisableAPF(const char* deviceName, int chNo, bool bEnabled)
{
    DspWrite("enableOrDisableAPF", deviceName, [&](OcaSessionID session) {
        static_cast<void>(OcaBooleanActuatorProxy::SetSetting(session, EndpointOutputObject(ONO_TYP_EP_APFENABLE, chNo),
                                                             static_cast<OcaBoolean>(bEnabled)));
    });
}

OCA_CONTROLLER_API void getSpectralImpedance(const char* deviceName, int chNo, float* freqs, float* amps,
                                             float* phases, int* nFreqs)
{
    static_cast<void>(RemoteByName("getSpectralImpedance", Registry::Devices, deviceName, [&](OcaSessionID session) {
        if ((nullptr == nFreqs) ||
            ((*nFreqs > 0) && ((nullptr == freqs) || (nullptr == amps) || (nullptr == phases))))
        {
            return DSP_NOTHING_TO_READ;
        }
        const int capacity(std::max(*nFreqs, 0));
        OcaTransferFunction curve;
        const OcaStatus status(Curve::GetTransferFunction(session, SpectralImpedanceObject(chNo), curve));
        if (OCASTATUS_OK != status)
        {
            return status;
        }
        // The decoder accepts only three lists of equal length; the shortest
        // is taken all the same. The host's arrays hold capacity points.
        const int points(std::min({curve.GetFrequency().GetCount(), curve.GetAmplitude().GetCount(),
                                   curve.GetPhase().GetCount()}));
        const int count(std::min(points, capacity));
        for (int n(0); n < count; ++n)
        {
            const OcaUint16 position(static_cast<OcaUint16>(n));
            freqs[n] = curve.GetFrequency().GetItem(position);
            amps[n] = curve.GetAmplitude().GetItem(position);
            phases[n] = curve.GetPhase().GetItem(position);
        }
        *nFreqs = count;
        return OCASTATUS_OK;
    }));
}

} // extern "C"

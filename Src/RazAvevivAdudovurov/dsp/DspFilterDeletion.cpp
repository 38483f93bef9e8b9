// Deleting and clearing filters of endpoints and gateways. Taking a filter
// away removes its entry from the device's metadata and neutralises the
// live object that carried it, so that the audio passes unchanged while the
// object stays: a parametric EQ gets 0 dB in-band gain, a crossover order 0,
// an MRT slot its coefficients in the bypassed form. Every step is taken
// even after one failed; nothing is rolled back.
#include <climits>
#include <functional>
#include <cstdlib>
#include <string>

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterClassicalProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterFIRProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterParametricProxy.h"
#include "korvell/KorvellDeviceLimits.h"
#include "korvell/KorvellMetadataLevels.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/dsp/DspFilterLists.h"
#include "RazAvevivAdudovurov/dsp/DspFilterTypes.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
typedef KorvellMetadataProxy Meta;
typedef OcaFilterParametricProxy Eq;
typedef OcaFilterClassicalProxy Classical;
typedef OcaFilterFIRProxy Fir;

// The status a function reports when a step failed or nothing was sent.
constexpr OcaStatus STEP_FAILED = OCASTATUS_PROCESSING_FAILED;

constexpr int GATEWAY_ENGINES = 16;
constexpr int ENDPOINT_EQ_CHANNELS = 3;

// Crossover instances: IIR high and low pass, FIR high and low pass.
constexpr int IIR_HIGH_PASS = 0;
constexpr int IIR_LOW_PASS = 1;
constexpr int FIR_HIGH_PASS = 2;
constexpr int FIR_LOW_PASS = 3;

// The live objects. index is the filter ID's instance (0 to 255).
OcaONo InputEq(OcaUint32 index)
{
    return EndpointInputObject(ONO_TYP_EQ) | index;
}

OcaONo OutputEq(int channel, OcaUint32 index)
{
    return EndpointOutputObject(ONO_TYP_EQ, channel, static_cast<int>(index));
}

OcaONo MrtSlot(OcaUint32 index)
{
    return EndpointInputObject(ONO_TYP_EP_MRT) | index;
}

OcaONo EndpointCrossover(int channel, int instance)
{
    return EndpointOutputObject(ONO_TYP_CLASSIC_EQ, channel, instance);
}

OcaONo GatewayEq(int engine, OcaUint32 index)
{
    return GatewayEngineObject(ONO_TYP_EQ, engine, static_cast<int>(index));
}

OcaONo GatewayCrossover(int engine, int instance)
{
    return GatewayEngineObject(ONO_TYP_CLASSIC_EQ, engine, instance);
}

OcaUint32 IndexOf(const OcaString& filterID)
{
    return FilterInstance(filterID.GetString());
}

// The neutral forms.
OcaStatus NeutraliseEq(OcaSessionID session, OcaONo object)
{
    return Eq::SetInbandGain(session, object, OcaDB(0.0f));
}

OcaStatus NeutraliseCrossover(OcaSessionID session, OcaONo object)
{
    return Classical::SetOrder(session, object, static_cast<OcaUint16>(0));
}

// The first three coefficients of the slot stay, the next two become 0; a
// slot of fewer than five is left alone.
OcaStatus NeutraliseMrt(OcaSessionID session, OcaONo object)
{
    OcaList<OcaFloat32> coefficients;
    const OcaStatus read(Fir::GetCoefficients(session, object, coefficients));
    if ((OCASTATUS_OK != read) || (coefficients.GetCount() < 5))
    {
        return read;
    }
    OcaList<OcaFloat32> bypassed;
    for (OcaFloat32 value : {coefficients.GetItem(0), coefficients.GetItem(1), coefficients.GetItem(2), 0.0f, 0.0f})
    {
        bypassed.Add(value);
    }
    return Fir::SetCoefficients(session, object, bypassed);
}

// Exactly "LP" is the low-pass side.
bool IsLowPass(const OcaString& side)
{
    return OcaString("LP") == side;
}

// The outcome of a clear: good until a step fails; the steps after a
// failure are still taken.
class Outcome
{
public:
    bool Check(OcaStatus status)
    {
        if (OCASTATUS_OK != status)
        {
            m_good = false;
        }
        return OCASTATUS_OK == status;
    }
    void Fail() { m_good = false; }
    OcaStatus Status() const { return m_good ? OCASTATUS_OK : STEP_FAILED; }

private:
    bool m_good = true;
};

// An endpoint filter list. A failed request, and an answer whose ID and
// kind lists differ in length, are failures; the entries both lists hold
// are still walked.
template <auto& Operation, class... Inputs>
EndpointFilterList AskList(OcaSessionID session, Outcome& outcome, const Inputs&... inputs)
{
    Meta::StringList filterIDs;
    Meta::StringList kinds;
    if (!outcome.Check(Operation(session, ONO_METADATA_AGENT, inputs..., filterIDs, kinds)))
    {
        return EndpointFilterList();
    }
    EndpointFilterList list(PairFilterList(filterIDs, kinds));
    if (!list.complete)
    {
        outcome.Fail();
    }
    return list;
}

// The output channel a channel text names: 0 for "Input"; for a text that
// holds "Output", the decimal number after its sixth character (blanks and
// a sign allowed), and false when none follows; 0 for any other text.
bool ChannelOf(const std::string& channelText, long& channel)
{
    channel = 0;
    if (("Input" == channelText) || (std::string::npos == channelText.find("Output")))
    {
        return true;
    }
    const std::string tail((channelText.size() > 6) ? channelText.substr(6) : std::string());
    char* end(nullptr);
    const long number(std::strtol(tail.c_str(), &end, 10));
    if (end == tail.c_str())
    {
        return false;
    }
    // Out of range saturates; only the low 8 bits reach an object number.
    channel = (number > INT_MAX) ? INT_MAX : ((number < INT_MIN) ? INT_MIN : number);
    return true;
}

// An exported clear: 1 when every step answered 0, 0 when one failed or
// the device is unknown.
int Clear(const char* functionName, const char* deviceName,
          const std::function<void(OcaSessionID, Outcome&)>& steps)
{
    return RemoteByName(functionName, Registry::Devices, deviceName, [&](OcaSessionID session) {
        Outcome outcome;
        steps(session, outcome);
        return outcome.Status();
    });
}

// Zone and group clears: every listed filter on the input side, then the
// metadata clear.
void ClearInputSideFilters(OcaSessionID session, Outcome& outcome, const EndpointFilterList& list)
{
    for (const EndpointFilterEntry& entry : list.entries)
    {
        const OcaUint32 index(IndexOf(entry.filterID));
        outcome.Check(IsIirKind(entry.kind) ? NeutraliseEq(session, InputEq(index))
                                            : NeutraliseMrt(session, MrtSlot(index)));
    }
}

// The gateway EQ of every filter ID of a list; statuses are not reported.
void NeutraliseGatewayList(OcaSessionID session, int engine, const Meta::StringList& filterIDs)
{
    for (OcaUint16 position(0); position < filterIDs.GetCount(); ++position)
    {
        static_cast<void>(NeutraliseEq(session, GatewayEq(engine, IndexOf(filterIDs.GetItem(position)))));
    }
}
} // namespace

extern "C" {

// ---- Endpoints.

OCA_CONTROLLER_API int deleteFilter(const char* deviceName, const char* filterIdx, int channel, int zge,
                                    const char* zgName, const char* filterType)
{
    return RemoteByName("deleteFilter", Registry::Devices, deviceName, [&](OcaSessionID session) {
        const OcaString filterID(DspText(filterIdx));
        const OcaString type(DspText(filterType));
        const OcaUint32 index(IndexOf(filterID));
        OcaStatus stored(STEP_FAILED);
        if (0 != channel)
        {
            // Crossovers live in their own objects and lists: this function
            // touches none of them.
            if (isCrossOverFilter(type))
            {
                return STEP_FAILED;
            }
            stored = Meta::DeleteEPFilter(session, ONO_METADATA_AGENT, filterID, OcaInt32(channel),
                                          GetControllerName());
            if (!isFirFilter(type))
            {
                static_cast<void>(NeutraliseEq(session, OutputEq(channel, index)));
            }
            return stored;
        }
        switch (zge)
        {
        case METADATA_GROUP:
            stored = Meta::DeleteGroupFilter(session, ONO_METADATA_AGENT, filterID, DspText(zgName),
                                             GetControllerName());
            break;
        case METADATA_ZONE:
            stored = Meta::DeleteZoneFilter(session, ONO_METADATA_AGENT, filterID, DspText(zgName),
                                            GetControllerName());
            break;
        case METADATA_EP:
            stored = Meta::DeleteEPFilter(session, ONO_METADATA_AGENT, filterID, OcaInt32(0), GetControllerName());
            break;
        default:
            break;
        }
        // The live filter goes whatever the level; its status is not reported.
        static_cast<void>(isFirFilter(type) ? NeutraliseMrt(session, MrtSlot(index))
                                            : NeutraliseEq(session, InputEq(index)));
        return stored;
    });
}

OCA_CONTROLLER_API int clearAllFilters(const char* deviceName)
{
    return Clear("clearAllFilters", deviceName, [](OcaSessionID session, Outcome& outcome) {
        for (int index(0); index < EP_NUM_IIR_INPUT_FILTERS; ++index)
        {
            outcome.Check(NeutraliseEq(session, InputEq(static_cast<OcaUint32>(index))));
        }
        for (int channel(1); channel <= ENDPOINT_EQ_CHANNELS; ++channel)
        {
            for (int index(0); index < EP_NUM_IIR_OUTPUT_FILTERS; ++index)
            {
                outcome.Check(NeutraliseEq(session, OutputEq(channel, static_cast<OcaUint32>(index))));
            }
        }
    });
}

OCA_CONTROLLER_API int clearZoneFilters(const char* deviceName)
{
    return Clear("clearZoneFilters", deviceName, [](OcaSessionID session, Outcome& outcome) {
        ClearInputSideFilters(session, outcome, AskList<Meta::GetZoneFilters>(session, outcome));
        outcome.Check(Meta::ClearZoneFilters(session, ONO_METADATA_AGENT));
    });
}

OCA_CONTROLLER_API int clearGroupFilters(const char* deviceName, const char* groupName)
{
    const OcaString group(DspText(groupName));
    return Clear("clearGroupFilters", deviceName, [&](OcaSessionID session, Outcome& outcome) {
        ClearInputSideFilters(session, outcome, AskList<Meta::GetGroupFilters>(session, outcome, group));
        outcome.Check(Meta::ClearGroupFilters(session, ONO_METADATA_AGENT, group));
    });
}

OCA_CONTROLLER_API int clearDMFilters(const char* deviceName, const char* channelStr)
{
    const OcaString channelText(DspText(channelStr));
    return Clear("clearDMFilters", deviceName, [&](OcaSessionID session, Outcome& outcome) {
        const bool input("Input" == channelText.GetString());
        for (const EndpointFilterEntry& entry : AskList<Meta::GetDMFilters>(session, outcome, channelText).entries)
        {
            const OcaUint32 index(IndexOf(entry.filterID));
            if (!IsIirKind(entry.kind))
            {
                // FIR entries of an output channel leave the live objects alone.
                if (input)
                {
                    outcome.Check(NeutraliseMrt(session, MrtSlot(index)));
                }
                continue;
            }
            long channel(0);
            if (!ChannelOf(channelText.GetString(), channel))
            {
                outcome.Fail();
                continue;
            }
            KorvellDSPFilter record;
            if (!outcome.Check(Meta::GetEPIIRObj(session, ONO_METADATA_AGENT, entry.filterID,
                                                 OcaInt32(static_cast<int>(channel)), record)))
            {
                continue;
            }
            outcome.Check(NeutraliseEq(session, (0 == channel) ? InputEq(index)
                                                               : OutputEq(static_cast<int>(channel), index)));
        }
        outcome.Check(Meta::ClearDMFilters(session, ONO_METADATA_AGENT, channelText));
    });
}

OCA_CONTROLLER_API int clearCOFilters(const char* deviceName, int numOutputChannels)
{
    return Clear("clearCOFilters", deviceName, [&](OcaSessionID session, Outcome& outcome) {
        for (int channel(1); channel <= numOutputChannels; ++channel)
        {
            const OcaString channelText("Output" + std::to_string(channel));
            for (const EndpointFilterEntry& entry :
                 AskList<Meta::GetCOFilters>(session, outcome, channelText).entries)
            {
                if (!IsIirKind(entry.kind))
                {
                    outcome.Check(NeutraliseCrossover(session, EndpointCrossover(channel, FIR_HIGH_PASS)));
                    outcome.Check(NeutraliseCrossover(session, EndpointCrossover(channel, FIR_LOW_PASS)));
                    continue;
                }
                KorvellDSPFilter record;
                if (!outcome.Check(
                        Meta::GetCoIirObj(session, ONO_METADATA_AGENT, entry.filterID, OcaInt32(channel), record)))
                {
                    continue;
                }
                const bool lowPass(IsLowPass(getLPorHPFilterType(record.filterType)));
                outcome.Check(
                    NeutraliseCrossover(session, EndpointCrossover(channel, lowPass ? IIR_LOW_PASS : IIR_HIGH_PASS)));
            }
        }
        outcome.Check(Meta::ClearCOFilters(session, ONO_METADATA_AGENT));
    });
}

// ---- Gateways.

OCA_CONTROLLER_API int deleteGwyFilter(const char* deviceName, const char* filterIdx, int channel, int zge)
{
    return RemoteByName("deleteGwyFilter", Registry::Devices, deviceName, [&](OcaSessionID session) {
        const OcaString filterID(DspText(filterIdx));
        const OcaStatus live(NeutraliseEq(session, GatewayEq(channel, IndexOf(filterID))));
        OcaStatus stored(STEP_FAILED);
        switch (zge)
        {
        case METADATA_GROUP:
            stored = Meta::DeleteGwyGroupFilter(session, ONO_METADATA_AGENT, OcaInt32(channel), filterID,
                                                GetControllerName());
            break;
        case METADATA_ZONE:
            stored = Meta::DeleteGwyZoneFilter(session, ONO_METADATA_AGENT, OcaInt32(channel), filterID,
                                               GetControllerName());
            break;
        case METADATA_GWY:
            stored = Meta::DeleteGwyDMFilter(session, ONO_METADATA_AGENT, OcaInt32(channel), filterID,
                                             GetControllerName());
            break;
        default:
            break;
        }
        return (OCASTATUS_OK != live) ? live : stored;
    });
}

OCA_CONTROLLER_API int deleteGwyCOIIR(const char* deviceName, const char* co_type, int channel)
{
    return RemoteByName("deleteGwyCOIIR", Registry::Devices, deviceName, [&](OcaSessionID session) {
        const OcaString side(DspText(co_type));
        const OcaStatus live(
            NeutraliseCrossover(session, GatewayCrossover(channel, IsLowPass(side) ? IIR_LOW_PASS : IIR_HIGH_PASS)));
        const OcaStatus stored(
            Meta::DeleteGwyCOIIR(session, ONO_METADATA_AGENT, OcaInt32(channel), side, GetControllerName()));
        return (OCASTATUS_OK != live) ? live : stored;
    });
}

OCA_CONTROLLER_API void clearGwyFilters(const char* deviceName)
{
    DspWrite("clearGwyFilters", deviceName, [](OcaSessionID session) {
        // The live filters stay when the device kept its records.
        if (OCASTATUS_OK != Meta::ClearAllGwyFilters(session, ONO_METADATA_AGENT))
        {
            return;
        }
        for (int engine(0); engine < GATEWAY_ENGINES; ++engine)
        {
            for (int index(0); index < NUM_IIR_FILTERS; ++index)
            {
                static_cast<void>(NeutraliseEq(session, GatewayEq(engine, static_cast<OcaUint32>(index))));
            }
            static_cast<void>(NeutraliseCrossover(session, GatewayCrossover(engine, IIR_HIGH_PASS)));
            static_cast<void>(NeutraliseCrossover(session, GatewayCrossover(engine, IIR_LOW_PASS)));
        }
    });
}

OCA_CONTROLLER_API void clearGwyZoneFilters(const char* deviceName, const char* zoneID)
{
    const OcaString zone(DspText(zoneID));
    DspWrite("clearGwyZoneFilters", deviceName, [&](OcaSessionID session) {
        // Only the engines of the named zone: the others keep their zone's
        // filters, as the metadata clear keeps their records.
        for (int engine(0); engine < GATEWAY_ENGINES; ++engine)
        {
            OcaString engineZone;
            if ((OCASTATUS_OK != Meta::GetGwyZoneID(session, ONO_METADATA_AGENT, OcaInt32(engine), engineZone)) ||
                (zone != engineZone))
            {
                continue;
            }
            Meta::StringList filterIDs;
            if (OCASTATUS_OK == Meta::GetGwyZnIIRIDList(session, ONO_METADATA_AGENT, OcaInt32(engine), filterIDs))
            {
                NeutraliseGatewayList(session, engine, filterIDs);
            }
        }
        static_cast<void>(Meta::ClearGwyZoneFilters(session, ONO_METADATA_AGENT, zone));
    });
}

OCA_CONTROLLER_API void clearGwyGroupFilters(const char* deviceName, const char* groupID)
{
    const OcaString group(DspText(groupID));
    DspWrite("clearGwyGroupFilters", deviceName, [&](OcaSessionID session) {
        // The named group's own filters of each engine, not every group's.
        for (int engine(0); engine < GATEWAY_ENGINES; ++engine)
        {
            Meta::StringList filterIDs;
            if (OCASTATUS_OK ==
                Meta::GetGwyGroupFilters(session, ONO_METADATA_AGENT, OcaInt32(engine), group, filterIDs))
            {
                NeutraliseGatewayList(session, engine, filterIDs);
            }
        }
        static_cast<void>(Meta::ClearGwyGroupFilters(session, ONO_METADATA_AGENT, group));
    });
}

} // extern "C"

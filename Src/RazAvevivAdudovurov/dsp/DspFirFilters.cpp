// FIR filters of zones, groups and endpoints. Each lives as an entry in the
// device's metadata agent and in one slot of the endpoint's input bank of
// MRT objects, which zone, group and endpoint filters share. The slot holds
// five parameters (w1, w2, gain, q1, q2); a bypassed filter keeps its slot
// with q1 and q2 at 0, while the metadata keeps the host's values.
#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterFIRProxy.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/dsp/DspFilterTypes.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
typedef KorvellMetadataProxy Meta;
typedef OcaFilterFIRProxy Fir;

// Text results of the FIR getters.
constexpr std::size_t TEXT_SIZE_FIR = 50;

// Positions in the host's float array: frequency, gain, q1, q2, w1, w2.
enum FirParam : int
{
    FIR_FREQUENCY = 0,
    FIR_GAIN = 1,
    FIR_Q1 = 2,
    FIR_Q2 = 3,
    FIR_W1 = 4,
    FIR_W2 = 5
};

// Entries of the slot's coefficient list.
enum MrtCoefficient : OcaUint16
{
    MRT_W1 = 0,
    MRT_W2 = 1,
    MRT_GAIN = 2,
    MRT_Q1 = 3,
    MRT_Q2 = 4,
    MRT_COUNT = 5
};

// The slot of a filter ID; independent of zone, group and channel.
OcaONo MrtSlot(const OcaString& filterID)
{
    return ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_EP_MRT, FilterInstance(filterID.GetString()));
}

OcaList<OcaFloat32> MrtCoefficients(const float* eqParams, bool bypassed)
{
    OcaList<OcaFloat32> coefficients;
    for (float value : {eqParams[FIR_W1], eqParams[FIR_W2], eqParams[FIR_GAIN], bypassed ? 0.0f : eqParams[FIR_Q1],
                        bypassed ? 0.0f : eqParams[FIR_Q2]})
    {
        coefficients.Add(value);
    }
    return coefficients;
}

typedef OcaStatus (*FirCreate)(OcaSessionID, OcaONo, const OcaFrequency&, const OcaDB&, const Meta::FloatList&,
                               const Meta::StringList&, const Meta::IntList&);

// The metadata entry first, then the slot, whatever the entry's status.
void CreateFir(const char* functionName, FirCreate create, const char* deviceName, const char* filterID,
               const char* b_filterID, const char* zoneID, const char* groupID, const float* eqParams,
               const char* filterType, int isBypassed, int channel)
{
    DspWrite(functionName, deviceName, [&](OcaSessionID session) {
        if (nullptr == eqParams)
        {
            return;
        }
        const OcaString id(DspText(filterID));
        Meta::FloatList floats;
        for (int position : {FIR_Q1, FIR_Q2, FIR_W1, FIR_W2})
        {
            floats.Add(eqParams[position]);
        }
        Meta::StringList texts;
        for (const OcaString& text :
             {id, DspText(b_filterID), DspText(zoneID), DspText(groupID), OcaString(GetControllerName())})
        {
            texts.Add(text);
        }
        Meta::IntList numbers;
        for (int number : {isBypassed, channel, getIntFilterType(DspText(filterType))})
        {
            numbers.Add(number);
        }
        static_cast<void>(create(session, ONO_METADATA_AGENT, eqParams[FIR_FREQUENCY], eqParams[FIR_GAIN], floats,
                                 texts, numbers));
        static_cast<void>(Fir::SetCoefficients(session, MrtSlot(id), MrtCoefficients(eqParams, 0 != isBypassed)));
    });
}

typedef OcaStatus (*FirRead)(OcaSessionID, const OcaString&, int, OcaFrequency&, OcaDB&, Meta::FloatList&,
                             Meta::StringList&, Meta::IntList&);

// The metadata entry gives every value; a slot that answers five entries
// has the last word on the gain, q and w values. A short answer gives 0
// and writes nothing.
int GetFir(const char* functionName, FirRead read, const char* deviceName, const char* filterID, int channel,
           const DspTextResults& results, char** filterType, float* floatData, int* intList)
{
    const DspTextResults::Buffers texts(results.HandOut(TEXT_SIZE_FIR));
    char* typeText(ExportedCall::HandOutText(filterType, TEXT_SIZE_FIR));
    return DspFilterRead(functionName, deviceName, floatData, intList, [&](OcaSessionID session) {
        const OcaString id(DspText(filterID));
        OcaFrequency frequency(0.0f);
        OcaDB gain(0.0f);
        Meta::FloatList floats;
        Meta::StringList storedTexts;
        Meta::IntList numbers;
        const OcaStatus stored(read(session, id, channel, frequency, gain, floats, storedTexts, numbers));
        if (OCASTATUS_OK != stored)
        {
            return stored;
        }
        // A device's answer may be shorter than the positions read.
        if ((floats.GetCount() < 4) || (numbers.GetCount() < 3) || (storedTexts.GetCount() < results.StringsNeeded()))
        {
            return DSP_NOTHING_TO_READ;
        }
        float values[6] = {frequency, gain, floats.GetItem(0), floats.GetItem(1), floats.GetItem(2),
                           floats.GetItem(3)};
        // A slot that cannot be read, or holds too few entries, leaves the
        // stored values.
        OcaList<OcaFloat32> live;
        if ((OCASTATUS_OK == Fir::GetCoefficients(session, MrtSlot(id), live)) && (live.GetCount() >= MRT_COUNT))
        {
            values[FIR_W1] = live.GetItem(MRT_W1);
            values[FIR_W2] = live.GetItem(MRT_W2);
            values[FIR_GAIN] = live.GetItem(MRT_GAIN);
            values[FIR_Q1] = live.GetItem(MRT_Q1);
            values[FIR_Q2] = live.GetItem(MRT_Q2);
        }
        for (int n(0); n < 6; ++n)
        {
            floatData[n] = values[n];
        }
        results.Copy(texts, storedTexts);
        ExportedCall::CopyText(typeText, TEXT_SIZE_FIR, getStrFilterType(numbers.GetItem(2)).GetString());
        intList[0] = numbers.GetItem(0);
        intList[1] = numbers.GetItem(1);
        return OCASTATUS_OK;
    });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API void createZoneFIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                      const char* zoneID, const char* groupID, const float* eqParams,
                                      const char* filterType, int isBypassed, int channel)
{
    CreateFir("createZoneFIR", &OperationCall<Meta::CreateZoneFIR>, deviceName, filterID, b_filterID, zoneID, groupID,
              eqParams, filterType, isBypassed, channel);
}

OCA_CONTROLLER_API void createGroupFIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                       const char* zoneID, const char* groupID, const float* eqParams,
                                       const char* filterType, int isBypassed, int channel)
{
    CreateFir("createGroupFIR", &OperationCall<Meta::CreateGroupFIR>, deviceName, filterID, b_filterID, zoneID, groupID,
              eqParams, filterType, isBypassed, channel);
}

OCA_CONTROLLER_API void createEPFIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                    const char* zoneID, const char* groupID, const float* eqParams,
                                    const char* filterType, int isBypassed, int channel)
{
    CreateFir("createEPFIR", &OperationCall<Meta::CreateEPFIR>, deviceName, filterID, b_filterID, zoneID, groupID,
              eqParams, filterType, isBypassed, channel);
}

OCA_CONTROLLER_API int getZoneFIR(const char* deviceName, const char* filterID, char** zoneID, char** b_filterID,
                                  char** filterType, float* floatData, int* intList)
{
    return GetFir("getZoneFIR", &ReadFilterById<Meta::GetZoneFIR>, deviceName, filterID, 0,
                  DspTextResults{{zoneID, b_filterID}, {0, 1}, 2}, filterType, floatData, intList);
}

OCA_CONTROLLER_API int getGroupFIR(const char* deviceName, const char* filterID, char** b_filterID, char** groupID,
                                   char** filterType, float* floatData, int* intList)
{
    return GetFir("getGroupFIR", &ReadFilterById<Meta::GetGroupFIR>, deviceName, filterID, 0,
                  DspTextResults{{b_filterID, groupID}, {0, 1}, 2}, filterType, floatData, intList);
}

OCA_CONTROLLER_API int getEPFIR(const char* deviceName, const char* filterID, int channel, char** b_filterID,
                                char** filterType, float* floatData, int* intList)
{
    return GetFir("getEPFIR", &ReadFilterByIdAndChannel<Meta::GetEPFIR>, deviceName, filterID, channel,
                  DspTextResults{{b_filterID, nullptr}, {0, 0}, 1}, filterType, floatData, intList);
}

} // extern "C"

// Crossover filters of endpoint output channels (an IIR and a FIR kind per
// side) and of gateway DSP engines (IIR only). Each crossover lives in live
// classical-filter objects and as a filter entry in the device's metadata.
// Order 0 switches a live crossover object off: creating one kind on an
// endpoint switches the other kind of the same side off.
#include <cstddef>
#include <functional>
#include <string>

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterClassicalProxy.h"
#include "korvell/KorvellFilterTypes.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/ControllerConstants.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/dsp/DspFilterTypes.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
typedef KorvellMetadataProxy Meta;
typedef OcaFilterClassicalProxy Classical;

// Text results of the FIR crossover getter.
constexpr std::size_t TEXT_SIZE_FIR_CROSSOVER = 50;

// The live objects of one side: instances 0 (IIR) and 2 (FIR) are the
// high-pass side, 1 and 3 the low-pass side.
enum Instance : int
{
    IIR_HIGH_PASS = 0,
    IIR_LOW_PASS = 1,
    FIR_HIGH_PASS = 2,
    FIR_LOW_PASS = 3
};

// Exactly "LP" is the low-pass side; any other text the high-pass side.
bool IsLowPassSide(const OcaString& crossOverType)
{
    return OcaString("LP") == crossOverType;
}

int IirInstance(bool lowPass)
{
    return lowPass ? IIR_LOW_PASS : IIR_HIGH_PASS;
}

int FirInstance(bool lowPass)
{
    return lowPass ? FIR_LOW_PASS : FIR_HIGH_PASS;
}

OcaFilterPassband PassbandOf(bool lowPass)
{
    return lowPass ? OCAFILTERPASSBAND_LOWPASS : OCAFILTERPASSBAND_HIPASS;
}

OcaClassicalFilterShape ShapeOf(int code)
{
    if ((code >= Linkwitz_Riley_2nd_Order_Low_Pass_12dB) && (code <= Linkwitz_Riley_8th_Order_High_Pass_48dB))
    {
        return OCACLASSICALFILTERSHAPE_LINKWITZ_RILEY;
    }
    if ((code >= Bessel_2nd_Order_Low_Pass_12dB) && (code <= Bessel_8th_Order_High_Pass_48dB))
    {
        return OCACLASSICALFILTERSHAPE_BESSEL;
    }
    return OCACLASSICALFILTERSHAPE_BUTTERWORTH;
}

struct OrderRow
{
    int code;
    OcaUint16 order;
};

// Low- and high-pass codes come in pairs of the same order.
constexpr OrderRow gs_iirOrders[] = {
    {Butterworth_2nd_Order_Low_Pass_12dB, 2},    {Butterworth_3rd_Order_Low_Pass_18dB, 3},
    {Butterworth_4th_Order_Low_Pass_24dB, 4},    {Butterworth_8th_Order_Low_Pass_48dB, 8},
    {Linkwitz_Riley_2nd_Order_Low_Pass_12dB, 2}, {Linkwitz_Riley_4th_Order_Low_Pass_24dB, 4},
    {Linkwitz_Riley_8th_Order_Low_Pass_48dB, 8}, {Bessel_2nd_Order_Low_Pass_12dB, 2},
    {Bessel_3rd_Order_Low_Pass_18dB, 3},         {Bessel_4th_Order_Low_Pass_24dB, 4},
    {Bessel_8th_Order_Low_Pass_48dB, 8}};

constexpr OrderRow gs_firOrders[] = {
    {FIR_Low_Pass_24dB, 4}, {FIR_Low_Pass_48dB, 8}, {FIR_Low_Pass_Brickwall, 16}};

// 0 for any code not in the table: the object is switched off.
template <std::size_t size>
OcaUint16 OrderOf(const OrderRow (&table)[size], int code)
{
    for (const OrderRow& row : table)
    {
        if ((row.code == code) || ((row.code + 1) == code))
        {
            return row.order;
        }
    }
    return 0;
}

// The FIR delay parameter of a delay text; whole-text comparison.
OcaFloat32 FirDelayOf(const OcaString& delayText)
{
    if (OcaString("1.25 ms") == delayText)
    {
        return 1.25f;
    }
    if (OcaString("2.5 ms") == delayText)
    {
        return 2.5f;
    }
    if (OcaString("5 ms") == delayText)
    {
        return 5.0f;
    }
    return 5.33f;
}

// The crossover objects of an endpoint output channel (from 1) and of a
// gateway DSP engine.
OcaONo EndpointCrossover(int channel, int instance)
{
    return EndpointOutputObject(ONO_TYP_CLASSIC_EQ, channel, instance);
}

OcaONo GatewayCrossover(int engine, int instance)
{
    return GatewayEngineObject(ONO_TYP_CLASSIC_EQ, engine, instance);
}

void SwitchOff(OcaSessionID session, OcaONo object)
{
    static_cast<void>(Classical::SetOrder(session, object, static_cast<OcaUint16>(0)));
}

// Frequency, passband, shape and order, in that order.
void WriteIirCrossover(OcaSessionID session, OcaONo object, OcaFrequency frequency, bool lowPass, int code,
                       OcaUint16 order)
{
    static_cast<void>(Classical::SetFrequency(session, object, frequency));
    static_cast<void>(Classical::SetPassband(session, object, PassbandOf(lowPass)));
    static_cast<void>(Classical::SetShape(session, object, ShapeOf(code)));
    static_cast<void>(Classical::SetOrder(session, object, order));
}

OcaStatus ReadFrequency(OcaSessionID session, OcaONo object, OcaFrequency& frequency)
{
    OcaFrequency minimum(0.0f);
    OcaFrequency maximum(0.0f);
    return Classical::GetFrequency(session, object, frequency, minimum, maximum);
}

OcaStatus ReadParameter(OcaSessionID session, OcaONo object, OcaFloat32& parameter)
{
    OcaFloat32 minimum(0.0f);
    OcaFloat32 maximum(0.0f);
    return Classical::GetParameter(session, object, parameter, minimum, maximum);
}

// Whether a stored code is the low-pass side.
bool IsLowPassCode(int code)
{
    return OcaString("LP") == getLPorHPFilterType(code);
}

std::string TypeName(int code)
{
    return getStrFilterType(code).GetString();
}

// An IIR crossover getter: the type's text buffer handed out (after the
// caller's), the stored record, then the live frequency of the object the
// record names. atOnce writes what the host gets from the
// record alone as soon as it is read; the frequency, the type name and
// withLive only when the live read succeeded too.
int GetIirCrossover(const char* functionName, const char* deviceName, float* eqParams, int* iList, char** filterType,
                    const std::function<OcaStatus(OcaSessionID, KorvellDSPFilter&)>& readStored,
                    const std::function<OcaONo(const KorvellDSPFilter&)>& liveObject,
                    const std::function<void(const KorvellDSPFilter&)>& atOnce,
                    const std::function<void(const KorvellDSPFilter&)>& withLive)
{
    char* typeText(ExportedCall::HandOutText(filterType, TEXT_SIZE_NAME));
    return DspFilterRead(functionName, deviceName, eqParams, iList, [&](OcaSessionID session) {
        KorvellDSPFilter record;
        const OcaStatus stored(readStored(session, record));
        if (OCASTATUS_OK != stored)
        {
            return stored;
        }
        atOnce(record);
        OcaFrequency frequency(0.0f);
        const OcaStatus live(ReadFrequency(session, liveObject(record), frequency));
        if (OCASTATUS_OK != live)
        {
            return live;
        }
        eqParams[0] = frequency;
        withLive(record);
        ExportedCall::CopyText(typeText, TEXT_SIZE_NAME, TypeName(record.filterType));
        return OCASTATUS_OK;
    });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API void createCOIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                    float frequency, const char* filterType, const char* crossOverType, int isBypassed,
                                    int channel)
{
    DspWrite("createCOIIR", deviceName, [&](OcaSessionID session) {
        const int code(getIntFilterType(DspText(filterType)));
        const OcaString side(DspText(crossOverType));
        const bool lowPass(IsLowPassSide(side));
        SwitchOff(session, EndpointCrossover(channel, FirInstance(lowPass)));
        if ((channel < 1) || (channel > static_cast<int>(DEFAULT_EP_NUM_OUTPUT_CHANNELS)))
        {
            return;
        }
        // The bypass flag is stored only; the live crossover keeps its order.
        WriteIirCrossover(session, EndpointCrossover(channel, IirInstance(lowPass)), frequency, lowPass, code,
                          OrderOf(gs_iirOrders, code));
        KorvellDSPFilter record(DspText(filterID), code, frequency, isBypassed, channel);
        record.b_filterID = DspText(b_filterID);
        static_cast<void>(Meta::CreateCOIIR(session, ONO_METADATA_AGENT, record, side, GetControllerName()));
    });
}

OCA_CONTROLLER_API int getCOIIR(const char* deviceName, const char* filterID, int channel, char** b_filterID,
                                char** filterType, float* eqParams, int* iList)
{
    char* bText(ExportedCall::HandOutText(b_filterID, TEXT_SIZE_NAME));
    return GetIirCrossover(
        "getCOIIR", deviceName, eqParams, iList, filterType,
        [&](OcaSessionID session, KorvellDSPFilter& record) {
            return Meta::GetCoIirObj(session, ONO_METADATA_AGENT, DspText(filterID), OcaInt32(channel), record);
        },
        [&](const KorvellDSPFilter& record) {
            return EndpointCrossover(channel, IirInstance(IsLowPassCode(record.filterType)));
        },
        [&](const KorvellDSPFilter& record) {
            iList[0] = record.byPass;
            iList[1] = record.channel;
        },
        [&](const KorvellDSPFilter& record) {
            ExportedCall::CopyText(bText, TEXT_SIZE_NAME, record.b_filterID.GetString());
        });
}

OCA_CONTROLLER_API void createCOFIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                    const char* zoneID, const char* groupID, const float* eqParams,
                                    const char* filterType, const char* crossOverType, int isBypassed, int channel,
                                    const char* delayParam)
{
    DspWrite("createCOFIR", deviceName, [&](OcaSessionID session) {
        if (nullptr == eqParams)
        {
            return;
        }
        const int code(getIntFilterType(DspText(filterType)));
        const OcaString side(DspText(crossOverType));
        const bool lowPass(IsLowPassSide(side));
        const OcaFloat32 delay(FirDelayOf(DspText(delayParam)));
        Meta::FloatList floats;
        for (float value : {eqParams[2], eqParams[3], eqParams[4], eqParams[5], delay})
        {
            floats.Add(value);
        }
        Meta::StringList texts;
        for (const OcaString& text : {DspText(filterID), DspText(b_filterID), DspText(zoneID), DspText(groupID), side,
                                      GetControllerName()})
        {
            texts.Add(text);
        }
        Meta::IntList numbers;
        for (int number : {isBypassed, channel, code})
        {
            numbers.Add(number);
        }
        static_cast<void>(
            Meta::CreateCOFIR(session, ONO_METADATA_AGENT, eqParams[0], eqParams[1], floats, texts, numbers));

        SwitchOff(session, EndpointCrossover(channel, IirInstance(lowPass)));
        // No shape: a FIR crossover has none; gain, q and w are the device's
        // to interpret and go to the metadata only.
        const OcaONo fir(EndpointCrossover(channel, FirInstance(lowPass)));
        static_cast<void>(Classical::SetFrequency(session, fir, eqParams[0]));
        static_cast<void>(Classical::SetPassband(session, fir, PassbandOf(lowPass)));
        static_cast<void>(Classical::SetOrder(session, fir, OrderOf(gs_firOrders, code)));
        static_cast<void>(Classical::SetParameter(session, fir, delay));
    });
}

OCA_CONTROLLER_API int getCOFIR(const char* deviceName, const char* filterID, int channel, char** b_filterID,
                                char** filterType, float* floatData, int* intList)
{
    char* bText(ExportedCall::HandOutText(b_filterID, TEXT_SIZE_FIR_CROSSOVER));
    char* typeText(ExportedCall::HandOutText(filterType, TEXT_SIZE_FIR_CROSSOVER));
    return DspFilterRead("getCOFIR", deviceName, floatData, intList, [&](OcaSessionID session) {
        OcaFrequency frequency(0.0f);
        OcaDB gain(0.0f);
        Meta::FloatList floats;
        Meta::StringList texts;
        Meta::IntList numbers;
        const OcaStatus stored(Meta::GetCOFIR(session, ONO_METADATA_AGENT, DspText(filterID), OcaInt32(channel),
                                              frequency, gain, floats, texts, numbers));
        if (OCASTATUS_OK != stored)
        {
            return stored;
        }
        // A device's answer may be shorter than the positions read.
        if ((floats.GetCount() < 4) || (texts.GetCount() < 1) || (numbers.GetCount() < 3))
        {
            return DSP_NOTHING_TO_READ;
        }
        floatData[0] = frequency;
        floatData[1] = gain;
        for (OcaUint16 n(0); n < 4; ++n)
        {
            floatData[2 + n] = floats.GetItem(n);
        }
        ExportedCall::CopyText(bText, TEXT_SIZE_FIR_CROSSOVER, texts.GetItem(0).GetString());
        intList[0] = numbers.GetItem(0);
        intList[1] = numbers.GetItem(1);
        const int code(numbers.GetItem(2));
        const OcaString name(getStrFilterType(code));
        ExportedCall::CopyText(typeText, TEXT_SIZE_FIR_CROSSOVER, name.GetString());
        if (isFirFilter(name))
        {
            // The live FIR object has the last word on delay and frequency;
            // a failed read keeps the stored values.
            const OcaONo fir(EndpointCrossover(channel, FirInstance(IsLowPassCode(code))));
            OcaFloat32 delay(0.0f);
            if (OCASTATUS_OK == ReadParameter(session, fir, delay))
            {
                floatData[6] = delay;
            }
            OcaFrequency liveFrequency(0.0f);
            if (OCASTATUS_OK == ReadFrequency(session, fir, liveFrequency))
            {
                floatData[0] = liveFrequency;
            }
        }
        return OCASTATUS_OK;
    });
}

OCA_CONTROLLER_API void setFIRdelay(const char* deviceName, const char* delayParam)
{
    const OcaFloat32 delay(FirDelayOf(DspText(delayParam)));
    DspWrite("setFIRdelay", deviceName, [&](OcaSessionID session) {
        // Only output channels 1 and 2 carry FIR crossovers.
        for (int channel : {1, 2})
        {
            for (int instance : {FIR_HIGH_PASS, FIR_LOW_PASS})
            {
                static_cast<void>(Classical::SetParameter(session, EndpointCrossover(channel, instance), delay));
            }
        }
    });
}

OCA_CONTROLLER_API void createGwyCOIIR(const char* deviceName, const char* b_filterID, float frequency,
                                       const char* filterType, const char* crossOverType, int isBypassed,
                                       int dspEngineNum, int msgID)
{
    DspWrite("createGwyCOIIR", deviceName, [&](OcaSessionID session) {
        const int code(getIntFilterType(DspText(filterType)));
        const OcaString side(DspText(crossOverType));
        const bool lowPass(IsLowPassSide(side));
        // On a gateway the bypass flag switches the live crossover off.
        const OcaUint16 order((0 != isBypassed) ? static_cast<OcaUint16>(0) : OrderOf(gs_iirOrders, code));
        WriteIirCrossover(session, GatewayCrossover(dspEngineNum, IirInstance(lowPass)), frequency, lowPass, code,
                          order);
        // The stored ID is the instance of the side's object.
        KorvellDSPFilter record(OcaString(lowPass ? "1" : "0"), code, frequency, isBypassed, dspEngineNum);
        record.b_filterID = DspText(b_filterID);
        record.msgID = msgID;
        static_cast<void>(Meta::CreateGwyCOIIR(session, ONO_METADATA_AGENT, record, side, GetControllerName()));
    });
}

OCA_CONTROLLER_API int getGwyCOIIR(const char* deviceName, int channel, const char* co_type, char** filterID,
                                   char** b_filterID, char** filterType, float* eqParams, int* iList)
{
    char* idText(ExportedCall::HandOutText(filterID, TEXT_SIZE_NAME));
    char* bText(ExportedCall::HandOutText(b_filterID, TEXT_SIZE_NAME));
    return GetIirCrossover(
        "getGwyCOIIR", deviceName, eqParams, iList, filterType,
        [&](OcaSessionID session, KorvellDSPFilter& record) {
            return Meta::GetGwyCOIIR(session, ONO_METADATA_AGENT, OcaInt32(channel), DspText(co_type), record);
        },
        [&](const KorvellDSPFilter& record) {
            return GatewayCrossover(channel, static_cast<int>(FilterInstance(record.filterID.GetString())));
        },
        [&](const KorvellDSPFilter& record) {
            ExportedCall::CopyText(idText, TEXT_SIZE_NAME, record.filterID.GetString());
            ExportedCall::CopyText(bText, TEXT_SIZE_NAME, record.b_filterID.GetString());
            iList[0] = record.byPass;
        },
        [](const KorvellDSPFilter&) {});
}

} // extern "C"

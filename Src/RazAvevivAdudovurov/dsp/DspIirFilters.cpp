// Parametric IIR filters of endpoints and gateway DSP engines. A filter
// lives twice: as the settings of one live parametric-EQ object, and as a
// record in the device's metadata agent, which also keeps what the live
// object cannot hold (identifiers, zone and group, type, bypass and the gain
// while bypassed). Creators write both, one after the other, and go on after
// a failed call; getters read both and write their results only from a
// complete answer.
#include <string>

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterParametricProxy.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/ControllerConstants.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/dsp/DspFilterTypes.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
// Shorthand for the metadata-agent proxy that keeps each filter's record.
typedef KorvellMetadataProxy Meta;
typedef OcaFilterParametricProxy Eq;

// The largest list an OcaList can carry.
constexpr int MAX_LIST_ITEMS = 65535;

// The settings a parametric filter is created with.
struct EqSettings
{
    // The settings are applied to the live object in the order WriteEq lists them, not the order
    // of these fields.
    OcaParametricEQShape shape;
    OcaFrequency frequency;
    OcaFloat32 width;
    OcaDB inbandGain;
};

// A bypassed filter stays in place at 0 dB; the metadata keeps the host's
// gain.
EqSettings SettingsOf(const float* eqParams, const OcaString& filterType, int isBypassed)
{
    // eqParams is read as frequency at 0, gain at 1 and width (Q) at 2, so it must hold at least
    // three values. For example, {1000, -6, 0.7} gives frequency 1000 and width 0.7, with in-band
    // gain 0 if bypassed and -6 if not.
    return EqSettings{GetParametricShape(filterType), eqParams[0], eqParams[2],
                      (0 != isBypassed) ? 0.0f : eqParams[1]};
}

void WriteEq(OcaSessionID session, OcaONo object, const EqSettings& settings)
{
    // All four sets run in this order, and each status is dropped. A failing set does not stop the
    // later ones, so a partial failure leaves the object half updated and unreported.
    static_cast<void>(Eq::SetShape(session, object, settings.shape));
    static_cast<void>(Eq::SetFrequency(session, object, settings.frequency));
    static_cast<void>(Eq::SetWidthParameter(session, object, settings.width));
    static_cast<void>(Eq::SetInbandGain(session, object, settings.inbandGain));
}

// What a live parametric EQ holds. Every read is made; the status is the
// first that was not 0.
struct EqReading
{
    // The defaults give defined values to fields a read did not fill. When ReadEq is called
    // without the shape, shape stays OCAPARAMETRICEQSHAPE_NONE.
    OcaFrequency frequency = 0.0f;
    OcaDB inbandGain = 0.0f;
    OcaFloat32 width = 0.0f;
    OcaParametricEQShape shape = OCAPARAMETRICEQSHAPE_NONE;
};

OcaStatus FirstFailure(OcaStatus first, OcaStatus next)
{
    // For example, (OK, error) gives the error, while (error A, error B) keeps A. A later failure
    // never hides an earlier one.
    return (OCASTATUS_OK != first) ? first : next;
}

OcaStatus ReadEq(OcaSessionID session, OcaONo object, bool withShape, EqReading& reading)
{
    // The getters require range out-arguments; these ranges are read and thrown away.
    OcaFrequency frequencyMin(0.0f);
    OcaFrequency frequencyMax(0.0f);
    OcaDB gainMin(0.0f);
    OcaDB gainMax(0.0f);
    OcaFloat32 widthMin(0.0f);
    OcaFloat32 widthMax(0.0f);
    OcaStatus status(Eq::GetFrequency(session, object, reading.frequency, frequencyMin, frequencyMax));
    status = FirstFailure(status, Eq::GetInbandGain(session, object, reading.inbandGain, gainMin, gainMax));
    status = FirstFailure(status, Eq::GetWidthParameter(session, object, reading.width, widthMin, widthMax));
    // Only the gateway getter asks for the shape. Endpoint getters take the filter type from the
    // stored record instead.
    if (withShape)
    {
        status = FirstFailure(status, Eq::GetShape(session, object, reading.shape));
    }
    return status;
}

// ---- Endpoints.

// The input EQ, used by zone and group filters and by endpoint filters on
// channel 0, and the EQ of an output channel (from 1).
OcaONo EndpointInputEq(const std::string& filterID)
{
    // The instance number comes from FilterInstance of the identifier, so one ID always maps to
    // the same input EQ object.
    return ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, ONO_TYP_EQ, FilterInstance(filterID));
}

OcaONo EndpointEq(const std::string& filterID, int channel)
{
    // Channel 2 gives output channel 2's EQ. Channel 0, and any negative channel, falls back to
    // the input EQ.
    return (channel > 0) ? EndpointOutputObject(ONO_TYP_EQ, channel, static_cast<int>(FilterInstance(filterID)))
                         : EndpointInputEq(filterID);
}

// Which live object an endpoint creator writes: zone and group filters the
// input EQ; endpoint filters the input (channel 0) or an output (1 to 3),
// and none on any other channel.
enum class EndpointLevel
{
    ZONE_OR_GROUP,
    ENDPOINT
};

// The metadata create call: frequency, gain and Q as given by the host, then the text list and the
// number list.
typedef OcaStatus (*EndpointCreate)(OcaSessionID, OcaONo, const OcaFrequency&, const OcaDB&, const OcaFloat32&,
                                    const Meta::StringList&, const Meta::IntList&);

void CreateEndpointIir(const char* functionName, EndpointCreate create, EndpointLevel level, const char* deviceName,
                       const char* filterID, const char* b_filterID, const char* zoneID, const char* groupID,
                       const float* eqParams, const char* filterType, int numList, int isBypassed, int channel)
{
    DspWrite(functionName, deviceName, [&](OcaSessionID session) {
        // Without parameters, nothing is written at all, neither the record nor the live object.
        if (nullptr == eqParams)
        {
            return;
        }
        const OcaString id(DspText(filterID));
        const OcaString type(DspText(filterType));
        Meta::StringList texts;
        // Texts are stored in this order: id, b_filterID, zone, group, then this controller's
        // name.
        for (const OcaString& text :
             {id, DspText(b_filterID), DspText(zoneID), DspText(groupID), OcaString(GetControllerName())})
        {
            texts.Add(text);
        }
        Meta::IntList numbers;
        // Numbers are stored in this order: numList, bypass flag, channel, then the filter type as
        // an integer.
        for (int number : {numList, isBypassed, channel, getIntFilterType(type)})
        {
            numbers.Add(number);
        }
        // The record keeps the host's gain even when bypassed; this is what getters return for a
        // bypassed filter. Its status is ignored, so the live write below still happens if it
        // failed.
        static_cast<void>(create(session, ONO_METADATA_AGENT, eqParams[0], eqParams[1], eqParams[2], texts, numbers));

        // Endpoint filters outside 0 to DEFAULT_EP_NUM_OUTPUT_CHANNELS keep only the metadata
        // record. Zone and group filters skip this check and always reach the input EQ, whatever
        // their channel.
        if ((EndpointLevel::ENDPOINT == level) &&
            ((channel < 0) || (channel > static_cast<int>(DEFAULT_EP_NUM_OUTPUT_CHANNELS))))
        {
            return;
        }
        // The same identifier that keys the record also picks the live object's instance.
        const OcaONo object((EndpointLevel::ENDPOINT == level) ? EndpointEq(id.GetString(), channel)
                                                                : EndpointInputEq(id.GetString()));
        // A bypassed filter is written with 0 dB, as SettingsOf decides.
        WriteEq(session, object, SettingsOf(eqParams, type, isBypassed));
    });
}

// The metadata read call, keyed by identifier and channel, returning frequency, gain, Q and the
// stored text and number lists.
typedef OcaStatus (*EndpointRead)(OcaSessionID, const OcaString&, int, OcaFrequency&, OcaDB&, OcaFloat32&,
                                  Meta::StringList&, Meta::IntList&);

// Frequency and Q come from the live object; the gain too, unless the
// stored bypass flag is set: then the stored gain, since the live object
// holds 0 dB.
int GetEndpointIir(const char* functionName, EndpointRead read, const char* deviceName, const char* filterID,
                   int channel, const DspTextResults& results, char** filterType, float* eqParams, int* iList)
{
    // Both the text result buffers and the type buffer are obtained before any device call. They
    // are filled only on the success path below.
    const DspTextResults::Buffers texts(results.HandOut(TEXT_SIZE_NAME));
    char* typeText(ExportedCall::HandOutText(filterType, TEXT_SIZE_NAME));
    return DspFilterRead(functionName, deviceName, eqParams, iList, [&](OcaSessionID session) {
        const OcaString id(DspText(filterID));
        OcaFrequency storedFrequency(0.0f);
        OcaDB storedGain(0.0f);
        OcaFloat32 storedQ(0.0f);
        Meta::StringList storedTexts;
        Meta::IntList storedNumbers;
        // The stored record is read first. The live read is still made if this one failed, because
        // its call is an argument to FirstFailure.
        const OcaStatus stored(
            read(session, id, channel, storedFrequency, storedGain, storedQ, storedTexts, storedNumbers));
        EqReading live;
        // The live EQ is read without its shape; the type comes from the stored number at position
        // 2.
        const OcaStatus status(FirstFailure(stored, ReadEq(session, EndpointEq(id.GetString(), channel), false, live)));
        if (OCASTATUS_OK != status)
        {
            return status;
        }
        // A device's answer may be shorter than the positions read.
        if ((storedNumbers.GetCount() < 3) || (storedTexts.GetCount() < results.StringsNeeded()))
        {
            // Nothing is written to eqParams, iList or the texts on this path.
            return DSP_NOTHING_TO_READ;
        }
        // The number list is read with the bypass flag at 0, the value for iList[1] at 1 and the
        // type at 2.
        const int bypassed(storedNumbers.GetItem(0));
        eqParams[0] = live.frequency;
        // With bypassed 1, a stored gain of -6 and a live 0 dB, -6 is returned. With bypassed 0,
        // the live gain is returned.
        eqParams[1] = (0 != bypassed) ? storedGain : live.inbandGain;
        eqParams[2] = live.width;
        // The stored texts go into the caller's buffers as the caller's DspTextResults arranges
        // them.
        results.Copy(texts, storedTexts);
        ExportedCall::CopyText(typeText, TEXT_SIZE_NAME, getStrFilterType(storedNumbers.GetItem(2)).GetString());
        iList[0] = bypassed;
        iList[1] = storedNumbers.GetItem(1);
        return OCASTATUS_OK;
    });
}

// ---- Gateways.

// The EQ of a filter on a DSP engine (0 to 15, low 8 bits used).
OcaONo GatewayEq(const std::string& filterID, int engine)
{
    // The engine number selects the DSP engine object; the filter identifier gives its instance.
    return GatewayEngineObject(ONO_TYP_EQ, engine, static_cast<int>(FilterInstance(filterID)));
}

// The metadata create call for a gateway filter: a full record plus the originating controller's
// name.
typedef OcaStatus (*GatewayCreate)(OcaSessionID, OcaONo, const KorvellDSPFilter&, const OcaString&);

KorvellDSPFilter GatewayRecord(const char* filterID, const char* b_filterID, const char* zoneID,
                               const char* groupID, const float* eqParams, const OcaString& filterType,
                               int isBypassed, int engine, int msgID)
{
    // The engine is stored as the record's channel.
    KorvellDSPFilter record(DspText(filterID), DspText(b_filterID), DspText(zoneID), DspText(groupID), isBypassed,
                            engine);
    record.freq = eqParams[0];
    // The host's gain is stored even for a bypassed filter, while the live EQ then holds 0 dB.
    record.gain = eqParams[1];
    record.q = eqParams[2];
    // The type is stored as its integer code, not as text.
    record.filterType = getIntFilterType(filterType);
    record.msgID = msgID;
    return record;
}

// The live EQ first, then the record.
void CreateGatewayIir(const char* functionName, GatewayCreate create, const char* deviceName, const char* filterID,
                      const char* b_filterID, const char* zoneID, const char* groupID, const float* eqParams,
                      const char* filterType, int isBypassed, int channel, int msgID)
{
    DspWrite(functionName, deviceName, [&](OcaSessionID session) {
        if (nullptr == eqParams)
        {
            // Null parameters mean neither the live EQ nor the record is written.
            return;
        }
        const OcaString type(DspText(filterType));
        // Unlike the endpoint creator, the live EQ is written before the record.
        WriteEq(session, GatewayEq(DspText(filterID).GetString(), channel), SettingsOf(eqParams, type, isBypassed));
        // The record is written even if the live sets failed, and its own status is dropped.
        static_cast<void>(create(session, ONO_METADATA_AGENT,
                                 GatewayRecord(filterID, b_filterID, zoneID, groupID, eqParams, type, isBypassed,
                                               channel, msgID),
                                 OcaString(GetControllerName())));
    });
}

// The metadata read call for a gateway filter: engine and identifier in, full record out.
typedef OcaStatus (*GatewayRead)(OcaSessionID, OcaONo, const OcaInt32&, const OcaString&, KorvellDSPFilter&);

// Which text of the record a gateway getter hands out beside b_filterID.
enum class NameResult
{
    ZONE,
    GROUP,
    NONE
};

// The stored record gives the identifiers and the bypass flag, written at
// once; the live EQ gives the values, the gain included, and the type by its
// shape, written only when all four reads succeeded.
int GetGatewayIir(const char* functionName, GatewayRead read, NameResult nameResult, const char* deviceName,
                  int channel, const char* filterID, char** b_filterID, char** name, char** filterType,
                  float* eqParams, int* iList)
{
    char* bText(ExportedCall::HandOutText(b_filterID, TEXT_SIZE_NAME));
    // With NameResult::NONE, no name buffer is obtained and `name` is left untouched.
    char* nameText((NameResult::NONE != nameResult) ? ExportedCall::HandOutText(name, TEXT_SIZE_NAME) : nullptr);
    char* typeText(ExportedCall::HandOutText(filterType, TEXT_SIZE_NAME));
    return DspFilterRead(functionName, deviceName, eqParams, iList, [&](OcaSessionID session) {
        const OcaString id(DspText(filterID));
        KorvellDSPFilter record;
        // If the record read fails, nothing is written and the live EQ is not read.
        const OcaStatus stored(read(session, ONO_METADATA_AGENT, OcaInt32(channel), id, record));
        if (OCASTATUS_OK != stored)
        {
            return stored;
        }
        ExportedCall::CopyText(bText, TEXT_SIZE_NAME, record.b_filterID.GetString());
        if (NameResult::ZONE == nameResult)
        {
            ExportedCall::CopyText(nameText, TEXT_SIZE_NAME, record.zoneID.GetString());
        }
        else if (NameResult::GROUP == nameResult)
        {
            ExportedCall::CopyText(nameText, TEXT_SIZE_NAME, record.groupID.GetString());
        }
        iList[0] = record.byPass;
        EqReading live;
        // Unlike the endpoint getter, the shape is read as well, so the type reflects the live
        // object.
        const OcaStatus status(ReadEq(session, GatewayEq(id.GetString(), channel), true, live));
        if (OCASTATUS_OK != status)
        {
            return status;
        }
        eqParams[0] = live.frequency;
        // The gain comes only from the live object. A bypassed gateway filter therefore reports 0
        // dB, not the gain kept in its record.
        eqParams[1] = live.inbandGain;
        eqParams[2] = live.width;
        ExportedCall::CopyText(typeText, TEXT_SIZE_NAME, GetParametricFilterType(live.shape).GetString());
        return OCASTATUS_OK;
    });
}
} // namespace

extern "C" {

// ---- Endpoints.

OCA_CONTROLLER_API void createZoneIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                      const char* zoneID, const char* groupID, const float* eqParams,
                                      const char* filterType, int numList, int isBypassed, int channel)
{
    // At zone level the channel only goes into the record; the live write always targets the input
    // EQ.
    CreateEndpointIir("createZoneIIR", &OperationCall<Meta::CreateZoneIIR>, EndpointLevel::ZONE_OR_GROUP, deviceName,
                      filterID, b_filterID, zoneID, groupID, eqParams, filterType, numList, isBypassed, channel);
}

OCA_CONTROLLER_API void createGroupIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                       const char* zoneID, const char* groupID, const float* eqParams,
                                       const char* filterType, int numList, int isBypassed, int channel)
{
    CreateEndpointIir("createGroupIIR", &OperationCall<Meta::CreateGroupIIR>, EndpointLevel::ZONE_OR_GROUP, deviceName,
                      filterID, b_filterID, zoneID, groupID, eqParams, filterType, numList, isBypassed, channel);
}

OCA_CONTROLLER_API void createEPIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                    const char* zoneID, const char* groupID, const float* eqParams,
                                    const char* filterType, int numList, int isBypassed, int channel)
{
    // At endpoint level the channel picks the live EQ: 0 is the input, 1 up to the output count is
    // an output, and any other channel writes only the record.
    CreateEndpointIir("createEPIIR", &OperationCall<Meta::CreateEPIIR>, EndpointLevel::ENDPOINT, deviceName, filterID,
                      b_filterID, zoneID, groupID, eqParams, filterType, numList, isBypassed, channel);
}

// Reads the record and the live input EQ with channel fixed at 0.
OCA_CONTROLLER_API int getZoneIIR(const char* deviceName, const char* filterID, char** zoneID, char** b_filterID,
                                  char** filterType, float* eqParams, int* iList)
{
    // Zone and group filters live on the input EQ.
    return GetEndpointIir("getZoneIIR", &ReadFilterById<Meta::GetZoneIIR>, deviceName, filterID, 0,
                          DspTextResults{{zoneID, b_filterID}, {0, 1}, 2}, filterType, eqParams, iList);
}

OCA_CONTROLLER_API int getGroupIIR(const char* deviceName, const char* filterID, char** b_filterID, char** groupID,
                                   char** filterType, float* eqParams, int* iList)
{
    // Channel 0 here too, so the live values come from the input EQ.
    return GetEndpointIir("getGroupIIR", &ReadFilterById<Meta::GetGroupIIR>, deviceName, filterID, 0,
                          DspTextResults{{b_filterID, groupID}, {0, 1}, 2}, filterType, eqParams, iList);
}

OCA_CONTROLLER_API int getEPIIR(const char* deviceName, const char* filterID, int channel, char** b_filterID,
                                char** filterType, float* eqParams, int* iList)
{
    // The host's channel keys both the record read and the choice of live EQ; a negative channel
    // reads the input EQ.
    return GetEndpointIir("getEPIIR", &ReadFilterByIdAndChannel<Meta::GetEPIIR>, deviceName, filterID, channel,
                          DspTextResults{{b_filterID, nullptr}, {0, 0}, 1}, filterType, eqParams, iList);
}

// ---- Gateway DSP engines.

OCA_CONTROLLER_API void createGwyZoneIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                         const char* zoneID, const float* eqParams, const char* filterType,
                                         int isBypassed, int channel, int msgID)
{
    // Zone filters pass an empty group ID. The group creator blanks the zone instead, and the DM
    // creator blanks both.
    CreateGatewayIir("createGwyZoneIIR", &OperationCall<Meta::CreateGwyZoneIIR>, deviceName, filterID, b_filterID,
                     zoneID, "", eqParams, filterType, isBypassed, channel, msgID);
}

OCA_CONTROLLER_API void createGwyGroupIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                          const char* groupID, const float* eqParams, const char* filterType,
                                          int isBypassed, int channel, int msgID)
{
    CreateGatewayIir("createGwyGroupIIR", &OperationCall<Meta::CreateGwyGroupIIR>, deviceName, filterID, b_filterID,
                     "", groupID, eqParams, filterType, isBypassed, channel, msgID);
}

OCA_CONTROLLER_API void createGwyDMIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                       const float* eqParams, const char* filterType, int isBypassed, int channel,
                                       int msgID)
{
    CreateGatewayIir("createGwyDMIIR", &OperationCall<Meta::CreateGwyDMIIR>, deviceName, filterID, b_filterID, "", "",
                     eqParams, filterType, isBypassed, channel, msgID);
}

OCA_CONTROLLER_API void createGwyZoneIIRSvr(const char* deviceName, const int* filterIDs, const char* b_filterID,
                                            const char* zoneID, const float* eqParams, const char* filterType,
                                            int isBypassed, const int* channels, int numChannels, int msgID)
{
    // More items than a list can carry cannot be sent whole: refused.
    const int count((numChannels > 0) ? numChannels : 0);
    DspWrite("createGwyZoneIIRSvr", deviceName, [&](OcaSessionID session) {
        // A count of 0 passes this check and sends empty ID and engine lists.
        if ((nullptr == eqParams) || (count > MAX_LIST_ITEMS) ||
            ((count > 0) && ((nullptr == filterIDs) || (nullptr == channels))))
        {
            return;
        }
        Meta::IntList ids;
        Meta::IntList engines;
        // Identifiers and engines are paired by index: filterIDs[n] goes with channels[n].
        for (int n(0); n < count; ++n)
        {
            ids.Add(filterIDs[n]);
            engines.Add(channels[n]);
        }
        // Only the metadata is written here, with no live EQ. The record's own ID is empty and its
        // engine 0; the two lists carry the real ones.
        static_cast<void>(Meta::CreateGwyZoneIIRSvr(
            session, ONO_METADATA_AGENT,
            GatewayRecord("", b_filterID, zoneID, "", eqParams, DspText(filterType), isBypassed, 0, msgID), ids,
            engines, OcaString(GetControllerName())));
    });
}

OCA_CONTROLLER_API int getGwyZoneIIR(const char* deviceName, int channel, const char* filterID, char** b_filterID,
                                     char** zoneID, char** filterType, float* eqParams, int* iList)
{
    // Hands out the record's zone ID beside b_filterID.
    return GetGatewayIir("getGwyZoneIIR", &OperationCall<Meta::GetGwyZoneIIR>, NameResult::ZONE, deviceName, channel,
                         filterID, b_filterID, zoneID, filterType, eqParams, iList);
}

OCA_CONTROLLER_API int getGwyGroupIIR(const char* deviceName, int channel, const char* filterID, char** b_filterID,
                                      char** groupID, char** filterType, float* eqParams, int* iList)
{
    // Hands out the record's group ID beside b_filterID.
    return GetGatewayIir("getGwyGroupIIR", &OperationCall<Meta::GetGwyGroupIIR>, NameResult::GROUP, deviceName, channel,
                         filterID, b_filterID, groupID, filterType, eqParams, iList);
}

OCA_CONTROLLER_API int getGwyDMIIR(const char* deviceName, int channel, const char* filterID, char** b_filterID,
                                   char** filterType, float* eqParams, int* iList)
{
    // No name text is handed out, so a null pointer is passed for it.
    return GetGatewayIir("getGwyDMIIR", &OperationCall<Meta::GetGwyDMIIR>, NameResult::NONE, deviceName, channel,
                         filterID, b_filterID, nullptr, filterType, eqParams, iList);
}

} // extern "C"

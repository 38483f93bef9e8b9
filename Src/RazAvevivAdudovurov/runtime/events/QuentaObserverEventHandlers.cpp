/*
 * Turns each notification from a numeric observer list into host callbacks. A QuentaObserverEvents
 * object holds one delivery function, chosen by the table that creates it, and hands every
 * observation list to it. The delivery resolves the sending device to a name, maps each position
 * in the list to a callback slot, converts the double to the type that slot takes and calls the
 * slot if it is set. The two metering deliveries also stop while sendMetering is off; that flag
 * and the slots are read atomically on each call.
 */
#include "RazAvevivAdudovurov/runtime/events/QuentaObserverEventHandlers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaEventResolution.h"

namespace
{
// The role name every observer handler gives its base class, whichever delivery it holds.
const char* const ROLE = "NumericObserverListEventHandler";

// Endpoint meters: four input positions, then three per output channel
// from position 4 (channel n at 3n + 1).
const OcaUint16 EP_INPUT_METERS = 4;
// Example: a list of 10 values holds inputs at positions 0 to 3, channel 1 at positions 4 to 6 and
// channel 2 at positions 7 to 9.
const OcaUint16 EP_METERS_PER_CHANNEL = 3;

// Speaker information: the amplifier modules' fields first (field 0 of each
// module is delivered), then nine fields per output channel.
const OcaUint16 SPINF_AMP_MODULES = 1;
const OcaUint16 SPINF_FIELDS_PER_MODULE = 2;
const OcaUint16 SPINF_FIELDS_PER_CHANNEL = 9;
const OcaUint16 SPINF_CHANNELS = 2;
// 1 module times 2 fields gives 2, so channel fields start at position 2, and position 1 (the
// module's second field) maps to no slot.
const OcaUint16 SPINF_CHANNEL_START = SPINF_AMP_MODULES * SPINF_FIELDS_PER_MODULE;

const OcaUint16 GW_METERS_PER_ENGINE = 4;
// Sixteen engines of four meters: the host knows no more.
const OcaUint16 GW_METER_POSITIONS = 64;
const OcaUint16 PDS_READINGS = 12;
// These are the exact lengths the two LAN status lists must have; DeliverInts drops a list of any
// other length.
const std::size_t EP_LAN_VALUES = 3;
const std::size_t GW_LAN_VALUES = 5;

// The host's callbacks sit in atomic slots, so they can be set or cleared while notifications run.
typedef std::atomic<OcaNameFloatCB> FloatSlot;
typedef std::atomic<OcaNameDoubleCB> DoubleSlot;

// A device may send any double; out of the float range it becomes the
// infinity of its sign rather than an undefined conversion.
float ToFloat(double value)
{
    // Example: 1e39 is above the float maximum of about 3.4e38, so it gives +infinity.
    const double largest(static_cast<double>(std::numeric_limits<float>::max()));
    if (value > largest)
    {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -largest)
    {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// The double the host gets for speaker and power readings: float precision.
double WithFloatPrecision(double value)
{
    // Example: 0.1 reaches the host as 0.100000001490116…, the nearest value a float can hold.
    return static_cast<double>(ToFloat(value));
}

// Truncation toward zero; a value beyond the int range is held at its end
// and one that is not a number gives 0.
int ToInt(double value)
{
    // NaN fails both range comparisons below, so it has to be caught first.
    if (std::isnan(value))
    {
        return 0;
    }
    // Examples: 3.9 gives 3, -3.9 gives -3 and 1e12 gives the int maximum.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

template <class Callback, class... Values>
void CallSlot(const std::atomic<Callback>& slot, const std::string& name, Values... values)
{
    // The slot is loaded once, so the pointer tested for null is the same one that is called, even
    // if the host changes the slot in between.
    const Callback callback(slot.load());
    if (nullptr != callback)
    {
        callback(name.c_str(), values...);
    }
}

// The speaker-information slot of a channel field; null where the layout
// delivers nothing.
DoubleSlot* SpeakerChannelSlot(OcaUint16 channel, OcaUint16 field)
{
    // The index is the field within a channel; fields 1 and 8 have no slot.
    static DoubleSlot* const s_channel1[SPINF_FIELDS_PER_CHANNEL] = {
        &tempChangedCh1Ptr, nullptr,         &spInfCO1Ptr,   &spInfPwrO1Ptr, &spInfImpO1Ptr,
        &spInfTempO1Ptr,    &spInfDisplO1Ptr, &spInfVO1Ptr, nullptr};
    static DoubleSlot* const s_channel2[SPINF_FIELDS_PER_CHANNEL] = {
        &tempChangedCh2Ptr, nullptr,         &spInfCO2Ptr,   &spInfPwrO2Ptr, &spInfImpO2Ptr,
        &spInfTempO2Ptr,    &spInfDisplO2Ptr, &spInfVO2Ptr, nullptr};
    // Channels count from 1. Any channel outside 1 to 2, or any field past 8, gives null, so a
    // list longer than the layout is ignored past its end.
    if ((channel < 1) || (channel > SPINF_CHANNELS) || (field >= SPINF_FIELDS_PER_CHANNEL))
    {
        return nullptr;
    }
    return (1 == channel) ? s_channel1[field] : s_channel2[field];
}

// A list of exactly as many values as the callback takes, each as int.
template <class Callback, std::size_t... Positions>
void DeliverInts(const OcaBlob& context, EventSource source, const std::atomic<Callback>& slot,
                 const OcaList<OcaFloat64>& readings, std::index_sequence<Positions...>)
{
    // A list is delivered only if it has exactly sizeof...(Positions) values and
    // ResolveEventTarget succeeds; the name and callback that resolution fills in are the ones
    // used below.
    std::string name;
    Callback callback(nullptr);
    if ((sizeof...(Positions) != readings.GetCount()) || !ResolveEventTarget(context, source, slot, name, callback))
    {
        return;
    }
    // The pack expands to one ToInt argument per position. For three values the call is
    // callback(name, ToInt(r[0]), ToInt(r[1]), ToInt(r[2])).
    callback(name.c_str(), ToInt(readings.GetItem(static_cast<OcaUint16>(Positions)))...);
}

DoubleSlot* SpeakerSlot(OcaUint16 position)
{
    if (position < SPINF_CHANNEL_START)
    {
        // Field 0 of the one module is its temperature.
        return (0 == position) ? &tempChangedPtr : nullptr;
    }
    // Example: position 12 gives offset 10, which is channel 10 / 9 + 1 = 2 and field 10 % 9 = 1,
    // a field with no slot. Position 20 gives channel 3, which SpeakerChannelSlot rejects.
    const OcaUint16 offset(static_cast<OcaUint16>(position - SPINF_CHANNEL_START));
    return SpeakerChannelSlot(static_cast<OcaUint16>(offset / SPINF_FIELDS_PER_CHANNEL + 1),
                              static_cast<OcaUint16>(offset % SPINF_FIELDS_PER_CHANNEL));
}
} // namespace

QuentaObserverEvents::QuentaObserverEvents(OcaONo objectNumber, OcaBoolean lockable, Delivery deliver)
    : QuentaAgentEvents(objectNumber, lockable, OcaString(ROLE)), m_deliver(deliver)
{
}

void QuentaObserverEvents::OnObservations(OcaSessionID, const OcaBlob& context, OcaONo,
                                          const OcaList<OcaFloat64>& readings)
{
    // The session and emitter are not used; the delivery chosen at construction works only from
    // the context and the readings.
    m_deliver(context, readings);
}

namespace ObserverDeliveries
{
void EndpointMeters(const OcaBlob& context, const OcaList<OcaFloat64>& readings)
{
    static FloatSlot* const s_inputs[EP_INPUT_METERS] = {&inputLvlCBPtr, &inputLvlPeakCBPtr, &input2LvlCBPtr,
                                                         &input2LvlPeakCBPtr};
    static const OutputMeter s_outputs[EP_METERS_PER_CHANNEL] = {OutputMeter::Level, OutputMeter::LevelPeak,
                                                                 OutputMeter::Limiter};
    std::string name;
    if (!sendMetering.load() || (0 == readings.GetCount()) ||
        !ResolveEventDevice(context, EventSource::AssignedEndpoint, name))
    {
        return;
    }
    for (OcaUint16 position(0); position < readings.GetCount(); ++position)
    {
        const float value(ToFloat(readings.GetItem(position)));
        if (position < EP_INPUT_METERS)
        {
            CallSlot(*s_inputs[position], name, value);
            continue;
        }
        // Example: position 8 gives channel (8 - 1) / 3 = 2 and meter (8 - 1) % 3 = 0, which is
        // Level. Position 6 gives channel 1 and meter 2, which is Limiter.
        const int channel((position - 1) / EP_METERS_PER_CHANNEL);
        // A null callback from FindOutputCallback skips this value, and the loop goes on with the
        // next position.
        const OutputLvlCB callback(FindOutputCallback(s_outputs[(position - 1) % EP_METERS_PER_CHANNEL], channel));
        if (nullptr != callback)
        {
            callback(name.c_str(), value);
        }
    }
}

void SpeakerInfo(const OcaBlob& context, const OcaList<OcaFloat64>& readings)
{
    std::string name;
    if ((0 == readings.GetCount()) || !ResolveEventDevice(context, EventSource::AssignedEndpoint, name))
    {
        return;
    }
    for (OcaUint16 position(0); position < readings.GetCount(); ++position)
    {
        // Positions without a slot are skipped, and the rest are still delivered.
        DoubleSlot* const slot(SpeakerSlot(position));
        if (nullptr != slot)
        {
            CallSlot(*slot, name, WithFloatPrecision(readings.GetItem(position)));
        }
    }
}

void EndpointLanStatus(const OcaBlob& context, const OcaList<OcaFloat64>& readings)
{
    // Resolved as an assigned endpoint, then delivered as three ints, but only if exactly three
    // values arrived.
    DeliverInts(context, EventSource::AssignedEndpoint, lanStatusPtr, readings,
                std::make_index_sequence<EP_LAN_VALUES>());
}

void GatewayMeters(const OcaBlob& context, const OcaList<OcaFloat64>& readings)
{
    static std::atomic<OcaGwyLevelCB>* const s_meters[GW_METERS_PER_ENGINE] = {&gwyLvlPkCBPtr, &gwyLvlCBPtr,
                                                                              &gwyLvl2PkCBPtr, &gwyLvl2CBPtr};
    std::string name;
    if (!sendMetering.load() || (0 == readings.GetCount()) ||
        !ResolveEventDevice(context, EventSource::AnyDevice, name))
    {
        return;
    }
    // Positions beyond the sixteen engines would name engines the host
    // does not have.
    const OcaUint16 count(std::min(readings.GetCount(), GW_METER_POSITIONS));
    for (OcaUint16 position(0); position < count; ++position)
    {
        // Example: position 9 uses slot 9 % 4 = 1 for engine 9 / 4 = 2, and position 63 is engine
        // 15, slot 3.
        CallSlot(*s_meters[position % GW_METERS_PER_ENGINE], name, static_cast<int>(position / GW_METERS_PER_ENGINE),
                 ToFloat(readings.GetItem(position)));
    }
}

void GatewayLanStatus(const OcaBlob& context, const OcaList<OcaFloat64>& readings)
{
    // Resolved from any device and delivered as five ints, or not delivered at all if the length
    // differs.
    DeliverInts(context, EventSource::AnyDevice, lanStatusGwyPtr, readings, std::make_index_sequence<GW_LAN_VALUES>());
}

void PdsReadings(const OcaBlob& context, const OcaList<OcaFloat64>& readings)
{
    static DoubleSlot* const s_readings[PDS_READINGS] = {&pdsV1Ptr, &pdsV2Ptr, &pdsV3Ptr, &pdsV4Ptr,
                                                         &pdsV5Ptr, &pdsV6Ptr, &pdsC1Ptr, &pdsC2Ptr,
                                                         &pdsC3Ptr, &pdsC4Ptr, &pdsC5Ptr, &pdsC6Ptr};
    std::string name;
    if ((0 == readings.GetCount()) || !ResolveEventDevice(context, EventSource::AnyDevice, name))
    {
        return;
    }
    // Values past the twelfth are dropped, and a shorter list fills only the first slots.
    const OcaUint16 count(std::min(readings.GetCount(), PDS_READINGS));
    for (OcaUint16 position(0); position < count; ++position)
    {
        CallSlot(*s_readings[position], name, WithFloatPrecision(readings.GetItem(position)));
    }
}
} // namespace ObserverDeliveries

/*
 * Builds, once each on first use, the static tables of event subscriptions for each kind of peer,
 * using small row builders that fill in defaults. RunSubscriptions walks a table in order and
 * expands each row into count subscriptions, offsetting the emitter by step on each pass. Each
 * result is reported in the form the row selects, and an observer-list row also gets its sampling
 * period. An announcement row subscribes nothing; it calls the host's connected callback at that
 * point in the sequence. Every subscription asks the peer to deliver notifications to this
 * controller's address and UDP port, tagged with the session as context.
 */
#include "RazAvevivAdudovurov/runtime/ControllerSubscriptions.h"

#include <cstdio>
#include <string>

#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"
#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaSubscriptionManagerProxy.h"
#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "korvell/KorvellObjectNumbers.h"
#include "RazAvevivAdudovurov/ControllerConstants.h"
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaLocalEventHandlers.h"

namespace
{
// The device manager of every peer.
constexpr OcaONo ONO_DEVICE_MANAGER = 1;
// Endpoints have one amplifier module (instance 0).
constexpr unsigned EP_NUM_AMP_MODULES = 1;
// Iteration counts for gateway rows: 8 XLR channels, 16 DSP engines, 16 network outputs.
constexpr unsigned GW_NUM_XLR_CHANNELS = 8;
constexpr unsigned GW_NUM_DSP_ENGINES = 16;
constexpr unsigned GW_NUM_NET_OUTPUTS = 16;
// Steps added to a row's base emitter on each iteration: one channel apart or one module instance
// apart.
constexpr OcaONo NEXT_CHANNEL = ONO_CHNL(1);
constexpr OcaONo NEXT_MODULE = ONO_INST(1);

// Meter-category object number for a block, type and instance. The numeric observer lists are
// addressed this way too.
constexpr OcaONo EpMeter(OcaONo block, OcaONo type, OcaUint32 instance = 0)
{
    return ONO_DEF(ONO_CAT_METER, block, 0, type, instance);
}

constexpr OcaONo Dsp(OcaONo block, OcaONo type, OcaUint32 instance = 0)
{
    return ONO_DEF(ONO_CAT_DSP, block, 0, type, instance);
}

// The metadata agent is addressed by the category value alone.
constexpr OcaONo METADATA_AGENT = ONO_CAT_METADATA;

// Each period pairs its log prefix and log line with the seconds passed to SetPeriod. For example,
// the endpoint meter list gets 0.1 s and the speaker info list gets 5 s.
const ObserverPeriod EP_METER_PERIOD = {"Meter Timer", "Set Period to 0.1", 0.1f};
const ObserverPeriod EP_SPEAKER_PERIOD = {"SpInfo Meter Timer", "Set SpInfo Period to 5", 5.0f};
const ObserverPeriod EP_LAN_PERIOD = {"LAN Status Meter Timer", "Set Period to 0.25", 0.25f};
const ObserverPeriod PDS_METER_PERIOD = {"Timer", "Set Period to 5", 5.0f};
const ObserverPeriod GW_METER_PERIOD = {"Gwy Meter Timer", "Set Period to 0.1", 0.1f};
const ObserverPeriod GW_LAN_PERIOD = {"Gwy LAN Status Meter Timer", "Set Period to 0.25", 0.25f};

// Row builders: a property-change subscription reported with its tag.
SubscriptionRow Property(const char* what, OcaONo emitter, OcaONo handler, const char* tag)
{
    // Defaults: property-changed event, status report, a single subscription (count 1, step 0), no
    // paired emitter, no alternative success wording and no observer period.
    return SubscriptionRow{what,    emitter, SubscriptionEvent::PropertyChanged, handler, SubscriptionReport::Status,
                           tag,     1,       0,                                  0,       nullptr,
                           nullptr, nullptr};
}

// The same over count channels or modules.
SubscriptionRow Repeated(SubscriptionRow row, unsigned count, OcaONo step)
{
    // Only count and step change, so the row keeps its tag and report style.
    row.count = count;
    row.step = step;
    return row;
}

// Property changes over channels, each line naming its channel.
SubscriptionRow PerChannel(const char* what, OcaONo emitter, OcaONo handler, unsigned count)
{
    // No tag is given because the Channel report prints the iteration number in its place.
    SubscriptionRow row(Property(what, emitter, handler, nullptr));
    row.report = SubscriptionReport::Channel;
    return Repeated(row, count, NEXT_CHANNEL);
}

SubscriptionRow Observer(const char* what, OcaONo emitter, OcaONo handler, const char* tag,
                         const ObserverPeriod& period)
{
    SubscriptionRow row(Property(what, emitter, handler, tag));
    row.event = SubscriptionEvent::Observations;
    // Only the address is stored, so the period must outlive the table; the file-scope constants
    // above do.
    row.period = &period;
    return row;
}

SubscriptionRow Announce()
{
    // A null what marks the announcement. Count 0 keeps CountSubscriptions from counting it, and
    // the subscribe loop would not run for it anyway.
    SubscriptionRow row(Property(nullptr, 0, 0, nullptr));
    row.count = 0;
    return row;
}

SubscriptionRow ControllerNetworkRow()
{
    SubscriptionRow row(Property("Controller Network event", ONO_DEF(ONO_CAT_GENERAL, ONO_BLK_GENERAL, 0,
                                                                     ONO_TYP_CTRLR_NETWORK, 0),
                                 HANDLER_CTRLR_NETWORK, "rc"));
    // Used only in the success line; a failure still prints what.
    row.successWhat = " Controller Network  event";
    return row;
}

SubscriptionRow DeviceManagerRow()
{
    return Property("Device Manager event", ONO_DEVICE_MANAGER, HANDLER_DEVICE_MANAGER, "rc2");
}

SubscriptionRow EndpointMeterRow()
{
    SubscriptionRow row(Observer("Meter event",
                                 EpMeter(ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_EP_OBSERVER_METER),
                                 HANDLER_METER, "rc5", EP_METER_PERIOD));
    row.report = SubscriptionReport::HostLog;
    return row;
}

SubscriptionRow XlrOutputSelectRow()
{
    SubscriptionRow row(PerChannel("XLR Output-L Select event", Dsp(ONO_BLK_GW_XLR_OUTPUT, ONO_TYP_SWITCH, 0),
                                   HANDLER_GWY_SWITCH, GW_NUM_XLR_CHANNELS));
    // Instance 1 is subscribed in the same pass as instance 0 for every channel, so this row makes
    // 8 × 2 = 16 subscriptions.
    row.pairedEmitter = Dsp(ONO_BLK_GW_XLR_OUTPUT, ONO_TYP_SWITCH, 1);
    row.pairedWhat = "XLR Output-R Select event";
    return row;
}

std::string StatusName(OcaStatus status)
{
    return ValueToString(status).GetString();
}

void Print(const char* format, const std::string& what, const std::string& detail)
{
    // Flushed at once so each line appears immediately, even when stdout is buffered.
    std::printf(format, what.c_str(), detail.c_str());
    std::fflush(stdout);
}

// The observer-period rule after a subscription to an observer list.
void ApplyObserverPeriod(const ObserverPeriod& period, OcaSessionID session, OcaONo observerList)
{
    OcaObserverState state(OCAOBSERVERSTATE_NOT_TRIGGERED);
    const std::string prefix(period.prefix);
    // If the state cannot be read, the period is left unchanged.
    if (OCASTATUS_OK != OcaNumericObserverListProxy::GetState(session, observerList, state))
    {
        Print("\n*** %s%s ***", prefix, " GetState() returned error");
        return;
    }
    // A triggered list keeps its current period; only a not-triggered list gets a new one.
    if (OCAOBSERVERSTATE_TRIGGERED == state)
    {
        Print("\n*** %s%s ***", prefix, " is in Triggered State");
        return;
    }
    Print("\n*** %s%s ***", prefix, " is in Not Triggered State");
    Print("\n*** %s%s ***", period.setPeriodLine, "");
    // The SetPeriod status is discarded and no line reports it.
    static_cast<void>(OcaNumericObserverListProxy::SetPeriod(session, observerList, period.seconds));
}

void Report(const SubscriptionRow& row, const char* what, OcaStatus status, unsigned iteration, OcaONo emitter,
            const std::string& name)
{
    const bool ok(OCASTATUS_OK == status);
    switch (row.report)
    {
    case SubscriptionReport::HostLog:
    {
        // Formatted into the host's 100-byte line.
        char line[100];
        // snprintf truncates to 99 characters plus the terminator, so a long peer name cannot
        // overrun the buffer. The severity passed is 3 on success and 2 on failure.
        if (ok)
        {
            std::snprintf(line, sizeof(line), "%s: Successfully register for Meter event ONo=%d", name.c_str(),
                          static_cast<int>(emitter));
        }
        else
        {
            std::snprintf(line, sizeof(line), "Failed to register for Meter event (%s = %s)",
                          StatusName(status).c_str(), row.tag);
        }
        sendToJdkLog(line, ok ? 3 : 2);
        break;
    }
    case SubscriptionReport::Channel:
        // The iteration is zero-based, so the first channel prints as "ch 0".
        Print(ok ? "\n* register for %s (ch %s) *\n" : "\n* Failed to register for %s (ch %s) *\n", what,
              std::to_string(iteration));
        break;
    case SubscriptionReport::Status:
    default:
        // The detail reads "<status> = <tag>", for example "<status> = rc2" for the device manager
        // row.
        Print(ok ? "\n* register for %s (%s) *\n" : "\n* Failed to register for %s (%s) *\n",
              (ok && (nullptr != row.successWhat)) ? row.successWhat : what, StatusName(status) + " = " + row.tag);
        break;
    }
}

OcaStatus Subscribe(const SubscriptionRow& row, OcaSessionID session, OcaONo emitter)
{
    // The event ID follows row.event: the observations event for observer lists, the
    // property-changed event otherwise.
    const OcaEventID& eventID(SubscriptionEvent::Observations == row.event
                                  ? OcaNumericObserverListProxy::EventHandler::GetObservationsEventID()
                                  : OcaRootProxy::EventHandler::GetPropertyChangedEventID());
    // The session is packed high byte first, so session 300 (0x012C) becomes {1, 44}.
    const OcaUint8 context[2] = {static_cast<OcaUint8>(session >> 8), static_cast<OcaUint8>(session & 0xFF)};
    // The address and port are read on every call, so each subscription carries the values current
    // at that moment.
    const Ocp1NetworkAddress destination(GetControllerIPaddress(), udp_Port_Num.load());
    return OcaSubscriptionManagerProxy::AddSubscription(
        session, OcaEvent(emitter, eventID), OcaMethod(row.handler, OcaEventHandler::GetOnEventMethodID()),
        OcaBlob(sizeof(context), context), OCANOTIFICATIONDELIVERYMODE_FAST,
        static_cast<const OcaNetworkAddress&>(destination));
}
} // namespace

const SubscriptionTable& OwnControllerSubscriptions()
{
    // Built once, on the first call; later calls return the same table. On its own session, the
    // controller subscribes to network and device manager events before announcing.
    static const SubscriptionTable table{ControllerNetworkRow(), DeviceManagerRow(), Announce()};
    return table;
}

const SubscriptionTable& OtherControllerSubscriptions()
{
    // Another controller is announced before its device manager subscription is made.
    static const SubscriptionTable table{Announce(), DeviceManagerRow()};
    return table;
}

const SubscriptionTable& EndpointSubscriptions()
{
    // Row order is the order of subscription. The tags and wording of each row appear in that
    // row's report line.
    static const SubscriptionTable table{
        Repeated(Property("Positive Rail Voltage event", EpMeter(ONO_BLK_GENERAL, ONO_TYP_EP_RAIL_VOLTAGE_POS),
                          HANDLER_POSITIVE_RAIL, "rc2"),
                 EP_NUM_AMP_MODULES, NEXT_MODULE),
        Property("Angle X event", EpMeter(ONO_BLK_GENERAL, ONO_TYP_EP_ANGLE_X), HANDLER_ANGLE_X, "rc3"),
        Repeated(Property("Power OK event", EpMeter(ONO_BLK_GENERAL, ONO_TYP_EP_POWER_OK), HANDLER_POWER_OK, "rc4A"),
                 EP_NUM_AMP_MODULES, NEXT_MODULE),
        Repeated(Property("DSP OK event", EpMeter(ONO_BLK_GENERAL, ONO_TYP_EP_DSP_OK), HANDLER_DSP_OK, "rc4B"),
                 EP_NUM_AMP_MODULES, NEXT_MODULE),
        EndpointMeterRow(),
        Observer("Speaker Info event",
                 EpMeter(ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_EP_OBSERVER_SPEAKER),
                 HANDLER_SPEAKER_INFO, "rc6", EP_SPEAKER_PERIOD),
        Property("Clip event", EpMeter(ONO_BLK_INPUT, ONO_TYP_CLIP), HANDLER_CLIP, "rc7"),
        // The host learns of the endpoint here, before its level and
        // metadata events are subscribed (one module: one announcement).
        Repeated(Property("Negative Rail Voltage event", EpMeter(ONO_BLK_GENERAL, ONO_TYP_EP_RAIL_VOLTAGE_NEG),
                          HANDLER_NEGATIVE_RAIL, "rc8"),
                 EP_NUM_AMP_MODULES, NEXT_MODULE),
        Announce(),
        Observer("LAN STAT Meter event",
                 EpMeter(ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_EP_OBSERVER_NETWORK),
                 HANDLER_LAN_STATUS, "rc9", EP_LAN_PERIOD),
        Property("Input Channel Selector event", Dsp(ONO_BLK_INPUT, ONO_TYP_CH_SEL), HANDLER_INPUT_SELECTOR, "rc10"),
        Property("Input Gain event", Dsp(ONO_BLK_INPUT, ONO_TYP_GAIN), HANDLER_GAIN, "rc"),
        Repeated(Property("Output Gain event", Dsp(ONO_BLK_OUTPUT, ONO_TYP_GAIN), HANDLER_GAIN, "rc"),
                 DEFAULT_EP_NUM_OUTPUT_CHANNELS, NEXT_CHANNEL),
        Property("Input Delay event", Dsp(ONO_BLK_INPUT, ONO_TYP_DELAY), HANDLER_DELAY, "rc"),
        Repeated(Property("Output Delay event", Dsp(ONO_BLK_OUTPUT, ONO_TYP_DELAY), HANDLER_DELAY, "rc"),
                 DEFAULT_EP_NUM_OUTPUT_CHANNELS, NEXT_CHANNEL),
        Property("Input Mute event", Dsp(ONO_BLK_INPUT, ONO_TYP_MUTE), HANDLER_MUTE, "rc"),
        Repeated(Property("Output Mute event", Dsp(ONO_BLK_OUTPUT, ONO_TYP_MUTE), HANDLER_MUTE, "rc"),
                 DEFAULT_EP_NUM_OUTPUT_CHANNELS, NEXT_CHANNEL),
        Property("Metadata event", METADATA_AGENT, HANDLER_METADATA, "rc"),
    };
    return table;
}

const SubscriptionTable& PdsSubscriptions()
{
    // The PDS meter list and its period are handled first, and the announcement comes last.
    static const SubscriptionTable table{
        Observer("PDS Meter event", EpMeter(ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, 0), HANDLER_PDS_METER, "rc1",
                 PDS_METER_PERIOD),
        Announce(),
    };
    return table;
}

const SubscriptionTable& GatewaySubscriptions()
{
    // The announcement is the last row, so the host hears of a gateway only after every
    // subscription has been attempted.
    static const SubscriptionTable table{
        PerChannel("Input Analog/Digital Switch event", Dsp(ONO_BLK_INPUT, ONO_TYP_SWITCH), HANDLER_GWY_SWITCH,
                   GW_NUM_XLR_CHANNELS),
        PerChannel("Output Analog/Digital Switch event", Dsp(ONO_BLK_GW_XLR_OUTPUT, ONO_TYP_SWITCH, 2),
                   HANDLER_GWY_SWITCH, GW_NUM_XLR_CHANNELS),
        PerChannel("Input Source Select event", Dsp(ONO_BLK_GW_STRIP, ONO_TYP_SWITCH), HANDLER_GWY_SWITCH,
                   GW_NUM_DSP_ENGINES),
        XlrOutputSelectRow(),
        PerChannel("Output NET Select event", Dsp(ONO_BLK_GW_NET_OUTPUT, ONO_TYP_SWITCH), HANDLER_GWY_SWITCH,
                   GW_NUM_NET_OUTPUTS),
        Observer("Gateway Meter event",
                 EpMeter(ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_GW_OBSERVER_METER), HANDLER_GWY_METER,
                 "rc", GW_METER_PERIOD),
        Observer("Gateway LAN STAT Meter event",
                 EpMeter(ONO_BLK_GENERAL, ONO_TYP_NUMERIC_OBSERVER, ONO_INST_GW_OBSERVER_NETWORK),
                 HANDLER_GWY_LAN_STATUS, "rc", GW_LAN_PERIOD),
        Repeated(Property("Gateway Gain event", Dsp(ONO_BLK_GW_STRIP, ONO_TYP_GAIN), HANDLER_GAIN, "rc"),
                 GW_NUM_DSP_ENGINES, NEXT_CHANNEL),
        Repeated(Property("Gateway Delay event", Dsp(ONO_BLK_GW_STRIP, ONO_TYP_DELAY), HANDLER_DELAY, "rc"),
                 GW_NUM_DSP_ENGINES, NEXT_CHANNEL),
        Property("Metadata event for Gateway", METADATA_AGENT, HANDLER_METADATA, "rc"),
        Announce(),
    };
    return table;
}

std::size_t CountSubscriptions(const SubscriptionTable& table)
{
    std::size_t count(0);
    for (const SubscriptionRow& row : table)
    {
        // Paired rows count twice and announcements count zero. For the gateway table this gives 8
        // + 8 + 16 + 16 + 16 + 1 + 1 + 16 + 16 + 1 = 99.
        count += row.count * ((0 != row.pairedEmitter) ? 2 : 1);
    }
    return count;
}

bool RunSubscriptions(const SubscriptionTable& table, OcaSessionID session, const std::string& name,
                      std::atomic<OcaNameCB>& connected, bool announce, const std::function<bool()>& keepGoing)
{
    for (const SubscriptionRow& row : table)
    {
        if (row.IsAnnouncement())
        {
            // Checked before announcing, so an abandoned run never tells the host the peer is
            // connected.
            if (!keepGoing())
            {
                return false;
            }
            // Loaded once, atomically, so the host can replace or clear the callback concurrently.
            // A null callback is simply skipped.
            const OcaNameCB callback(connected.load());
            if (announce && (nullptr != callback))
            {
                callback(name.c_str());
            }
            continue;
        }
        for (unsigned i(0); i < row.count; ++i)
        {
            // Base plus iteration times step. A single-subscription row has count 1, so only the
            // base emitter is used.
            const OcaONo emitter(row.emitter + i * row.step);
            if (!keepGoing())
            {
                return false;
            }
            Report(row, row.what, Subscribe(row, session, emitter), i, emitter, name);
            if (0 != row.pairedEmitter)
            {
                // The paired emitter gets the same offset as the main one, so both belong to the
                // same channel.
                const OcaONo paired(row.pairedEmitter + i * row.step);
                if (!keepGoing())
                {
                    return false;
                }
                Report(row, row.pairedWhat, Subscribe(row, session, paired), i, paired, name);
            }
            if (nullptr != row.period)
            {
                // Applied to the main emitter only, after its subscription has been attempted,
                // whatever the result.
                ApplyObserverPeriod(*row.period, session, emitter);
            }
        }
    }
    // True once every row has run; a failed subscription is only reported and never stops the
    // table.
    return true;
}

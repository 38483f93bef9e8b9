#include "RazAvevivAdudovurov/runtime/events/QuentaLocalEventHandlers.h"

#include <cstdio>

#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaCtrlrNetworkEventHandler.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaDeviceManagerEventHandler.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaLevelEventHandlers.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaMetadataEventHandler.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaObserverEventHandlers.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaSensorEventHandlers.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaSwitchEventHandlers.h"

namespace
{
const OcaBoolean NOT_LOCKABLE = false;

// One row: how to make the object and what to print when it cannot be
// added. A sensor's row says which reading goes to which callback.
struct HandlerRow
{
    OcaEventHandler* (*make)();
    const char* failureLine;
};

template <class Handler, OcaONo objectNumber>
OcaEventHandler* Make()
{
    return new Handler(objectNumber, NOT_LOCKABLE);
}

const HandlerRow HANDLER_ROWS[] = {
    {&Make<QuentaDeviceManagerEventHandler, HANDLER_DEVICE_MANAGER>,
     "\n*** Event handler could not be added to root block: events will not be processed ***"},
    {[]() -> OcaEventHandler* {
         return new QuentaFloatReadingEventHandler(HANDLER_POSITIVE_RAIL, NOT_LOCKABLE,
                                                   "RailVoltageEventHandler (Positive)", &positiveVoltChangedPtr,
                                                   SensorTraffic::Metering);
     },
     "\n*** Positive Rail Voltage Event handler could not be added to root block: events will not be processed ***"},
    {[]() -> OcaEventHandler* {
         return new QuentaFloatReadingEventHandler(HANDLER_ANGLE_X, NOT_LOCKABLE, "AngleXEventHandler",
                                                   &angleXChangedPtr, SensorTraffic::Always);
     },
     "\n*** Angke X Event handler could not be added to root block: events will not be processed ***"},
    {[]() -> OcaEventHandler* {
         return new QuentaInt8ReadingEventHandler(HANDLER_POWER_OK, NOT_LOCKABLE, "PowerOKEventHandler", nullptr,
                                                  SensorTraffic::Always);
     },
     "\n*** Power OK Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaMeterEventHandler, HANDLER_METER>,
     "\n*** Meter Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaSpInfEventHandler, HANDLER_SPEAKER_INFO>,
     "\n*** Speaker Info Event handler could not be added to root block: events will not be processed ***"},
    {[]() -> OcaEventHandler* {
         return new QuentaBooleanReadingEventHandler(HANDLER_CLIP, NOT_LOCKABLE, "ClipEventHandler", &clipChangedPtr,
                                                     SensorTraffic::Always);
     },
     "\n*** Clip Event handler could not be added to root block: events will not be processed ***"},
    {[]() -> OcaEventHandler* {
         return new QuentaFloatReadingEventHandler(HANDLER_NEGATIVE_RAIL, NOT_LOCKABLE,
                                                   "RailVoltageEventHandler (Negative)", &negativeVoltChangedPtr,
                                                   SensorTraffic::Metering);
     },
     "\n*** Negative Rail Voltage Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaPdsMeterEventHandler, HANDLER_PDS_METER>,
     "\n*** PDS Meter Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaLanStatusEventHandler, HANDLER_LAN_STATUS>,
     "\n*** LAN Status Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaInputChSelEventHandler, HANDLER_INPUT_SELECTOR>,
     "\n*** Input Channel Select Event handler could not be added to root block: events will not be processed ***"},
    {&Make<IOPatchChangeListener, HANDLER_GWY_SWITCH>,
     "\n*** Input Analog Digital Listener could not be added to root block: events will not be processed ***"},
    {[]() -> OcaEventHandler* {
         return new QuentaInt8ReadingEventHandler(HANDLER_DSP_OK, NOT_LOCKABLE, "DspOKEventHandler", &dspOkChangedPtr,
                                                  SensorTraffic::Always);
     },
     "\n*** DSP OK Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaGwyMeterEventHandler, HANDLER_GWY_METER>,
     "\n*** Gateway Meter Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaGwyLanStatusEventHandler, HANDLER_GWY_LAN_STATUS>,
     "\n*** Gateway LAN Status Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaCtrlrNetworkEventHandler, HANDLER_CTRLR_NETWORK>,
     "\n*** Data Exported Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaGainEventHandler, HANDLER_GAIN>,
     "\n*** Gain Changed Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaDelayEventHandler, HANDLER_DELAY>,
     "\n*** Delay Changed Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaMuteEventHandler, HANDLER_MUTE>,
     "\n*** Mute Changed Event handler could not be added to root block: events will not be processed ***"},
    {&Make<QuentaMetadataEventHandler, HANDLER_METADATA>,
     "\n*** Metadata Changed Event handler could not be added to root block: events will not be processed ***"},
};
} // namespace

QuentaLocalEventHandlers::QuentaLocalEventHandlers()
{
    m_entries.reserve(sizeof(HANDLER_ROWS) / sizeof(HANDLER_ROWS[0]));
    for (const HandlerRow& row : HANDLER_ROWS)
    {
        m_entries.push_back(Entry{std::unique_ptr<OcaEventHandler>(row.make()), row.failureLine, false});
    }
}

QuentaLocalEventHandlers::~QuentaLocalEventHandlers()
{
    RemoveFromRootBlock();
}

void QuentaLocalEventHandlers::AddToRootBlock()
{
    for (Entry& entry : m_entries)
    {
        if (entry.added)
        {
            continue;
        }
        entry.added = OcaBlock::GetRootBlock().AddObject(*entry.handler);
        if (!entry.added)
        {
            std::fputs(entry.failureLine, stdout);
            std::fflush(stdout);
        }
    }
}

void QuentaLocalEventHandlers::RemoveFromRootBlock()
{
    for (Entry& entry : m_entries)
    {
        if (entry.added)
        {
            OcaBlock::GetRootBlock().RemoveObject(entry.handler->GetObjectNumber());
            entry.added = false;
        }
    }
}

std::size_t QuentaLocalEventHandlers::AddedCount() const
{
    std::size_t count(0);
    for (const Entry& entry : m_entries)
    {
        count += entry.added ? 1 : 0;
    }
    return count;
}

/*
 * Builds the controller's local event-handler objects from one table of factory rows, owns them,
 * and puts them into and takes them out of the root block. The constructor runs each row's factory
 * once, in table order, and keeps each object with its failure text and an added flag.
 * AddToRootBlock and RemoveFromRootBlock are both driven by that flag, so either can be called
 * again and acts only on the objects whose state it changes. The destructor removes whatever is
 * still added before the owning pointers free the objects.
 */
#include "RazAvevivAdudovurov/runtime/events/QuentaLocalEventHandlers.h"

#include <cstdio>
#include <string>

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
// Passed as the lockable argument to every object the factories below make.
const OcaBoolean NOT_LOCKABLE = false;

// One row: how to make the object and what the line printed when it cannot
// be added calls it.
struct HandlerRow
{
    // A plain function pointer, so each row names one template instantiation and carries no state;
    // each call makes a new heap object that the caller must own.
    OcaEventHandler* (*make)();
    const char* what;
};

// The leading newline starts the message on a line of its own; the text is built only when an add
// fails.
std::string FailureLine(const char* what)
{
    return std::string("\n*** ") + what + " could not be added to root block: events will not be processed ***";
}

// The object number is a template argument, so each row gets its own capture-free factory that
// fits HandlerRow::make.
template <class Handler, OcaONo objectNumber>
OcaEventHandler* Make()
{
    return new Handler(objectNumber, NOT_LOCKABLE);
}

// An observer list's row: how its observations are delivered.
template <QuentaObserverEvents::Delivery deliver, OcaONo objectNumber>
OcaEventHandler* MakeObserver()
{
    return new QuentaObserverEvents(objectNumber, NOT_LOCKABLE, deliver);
}

// A sensor's row: its role, the callback slot its reading goes to (none for
// a reading that is not handed on) and whether it is meter traffic.
template <class Handler, OcaONo objectNumber, const char* role, auto slot, SensorTraffic traffic>
OcaEventHandler* MakeReading()
{
    return new Handler(objectNumber, NOT_LOCKABLE, role, slot, traffic);
}

// These are named arrays rather than literals because a string literal cannot be a template
// argument; each array's address is the role that MakeReading passes on.
constexpr char POSITIVE_RAIL_ROLE[] = "RailVoltageEventHandler (Positive)";
constexpr char ANGLE_X_ROLE[] = "AngleXEventHandler";
constexpr char POWER_OK_ROLE[] = "PowerOKEventHandler";
constexpr char CLIP_ROLE[] = "ClipEventHandler";
constexpr char NEGATIVE_RAIL_ROLE[] = "RailVoltageEventHandler (Negative)";
constexpr char DSP_OK_ROLE[] = "DspOKEventHandler";

// The order of this table is the order in which objects are created and added to the root block,
// and the index that Handler(index) takes. For example, the device manager row is index 0 and the
// metadata row is index 19.
const HandlerRow HANDLER_ROWS[] = {
    {&Make<QuentaDeviceManagerEventHandler, HANDLER_DEVICE_MANAGER>, "Event handler"},
    {&MakeReading<QuentaFloatReadingEventHandler, HANDLER_POSITIVE_RAIL, POSITIVE_RAIL_ROLE, &positiveVoltChangedPtr,
                  SensorTraffic::Metering>,
     "Positive Rail Voltage Event handler"},
    {&MakeReading<QuentaFloatReadingEventHandler, HANDLER_ANGLE_X, ANGLE_X_ROLE, &angleXChangedPtr,
                  SensorTraffic::Always>,
     "Angke X Event handler"},
    {&MakeReading<QuentaInt8ReadingEventHandler, HANDLER_POWER_OK, POWER_OK_ROLE, nullptr, SensorTraffic::Always>,
     "Power OK Event handler"},
    {&MakeObserver<&ObserverDeliveries::EndpointMeters, HANDLER_METER>, "Meter Event handler"},
    {&MakeObserver<&ObserverDeliveries::SpeakerInfo, HANDLER_SPEAKER_INFO>, "Speaker Info Event handler"},
    {&MakeReading<QuentaBooleanReadingEventHandler, HANDLER_CLIP, CLIP_ROLE, &clipChangedPtr, SensorTraffic::Always>,
     "Clip Event handler"},
    {&MakeReading<QuentaFloatReadingEventHandler, HANDLER_NEGATIVE_RAIL, NEGATIVE_RAIL_ROLE, &negativeVoltChangedPtr,
                  SensorTraffic::Metering>,
     "Negative Rail Voltage Event handler"},
    {&MakeObserver<&ObserverDeliveries::PdsReadings, HANDLER_PDS_METER>, "PDS Meter Event handler"},
    {&MakeObserver<&ObserverDeliveries::EndpointLanStatus, HANDLER_LAN_STATUS>, "LAN Status Event handler"},
    {&Make<QuentaInputChSelEventHandler, HANDLER_INPUT_SELECTOR>, "Input Channel Select Event handler"},
    {&Make<IOPatchChangeListener, HANDLER_GWY_SWITCH>, "Input Analog Digital Listener"},
    {&MakeReading<QuentaInt8ReadingEventHandler, HANDLER_DSP_OK, DSP_OK_ROLE, &dspOkChangedPtr, SensorTraffic::Always>,
     "DSP OK Event handler"},
    {&MakeObserver<&ObserverDeliveries::GatewayMeters, HANDLER_GWY_METER>, "Gateway Meter Event handler"},
    {&MakeObserver<&ObserverDeliveries::GatewayLanStatus, HANDLER_GWY_LAN_STATUS>, "Gateway LAN Status Event handler"},
    {&Make<QuentaCtrlrNetworkEventHandler, HANDLER_CTRLR_NETWORK>, "Data Exported Event handler"},
    {&Make<QuentaGainEventHandler, HANDLER_GAIN>, "Gain Changed Event handler"},
    {&Make<QuentaDelayEventHandler, HANDLER_DELAY>, "Delay Changed Event handler"},
    {&Make<QuentaMuteEventHandler, HANDLER_MUTE>, "Mute Changed Event handler"},
    {&Make<QuentaMetadataEventHandler, HANDLER_METADATA>, "Metadata Changed Event handler"},
};
} // namespace

QuentaLocalEventHandlers::QuentaLocalEventHandlers()
{
    // Reserves room for one entry per row, so the push_backs below never reallocate.
    m_entries.reserve(sizeof(HANDLER_ROWS) / sizeof(HANDLER_ROWS[0]));
    for (const HandlerRow& row : HANDLER_ROWS)
    {
        // The new object is owned from the moment it is made; added stays false until
        // AddToRootBlock succeeds for it.
        m_entries.push_back(Entry{std::unique_ptr<OcaEventHandler>(row.make()), row.what, false});
    }
}

QuentaLocalEventHandlers::~QuentaLocalEventHandlers()
{
    // Runs while every entry still owns its object, so the root block never keeps the number of an
    // object that is being freed.
    RemoveFromRootBlock();
}

void QuentaLocalEventHandlers::AddToRootBlock()
{
    for (Entry& entry : m_entries)
    {
        // Skipping entries that are already added lets a second call retry only the failed objects
        // and never add one twice.
        if (entry.added)
        {
            continue;
        }
        // A failed add leaves the flag false, which keeps the entry out of RemoveFromRootBlock and
        // AddedCount and open to a retry.
        entry.added = OcaBlock::GetRootBlock().AddObject(*entry.handler);
        if (!entry.added)
        {
            // Flushed at once, so the line shows even though the run goes on without this object.
            std::fputs(FailureLine(entry.what).c_str(), stdout);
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
            // Removal is by the object number the factory gave the object; clearing the flag lets
            // a later AddToRootBlock add it again.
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
        // After an AddToRootBlock with no failures this equals Count().
        count += entry.added ? 1 : 0;
    }
    return count;
}

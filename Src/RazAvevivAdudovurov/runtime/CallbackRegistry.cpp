/*
 * Stores the host's callbacks in one atomic function-pointer slot per setter, generated from the
 * OCA_CONTROLLER_CALLBACKS list, and in three per-channel maps for the output meters. The exported
 * setOutput*CB functions write map entries under one mutex, and FindOutputCallback reads them
 * under the same mutex, so registration and lookup may run on different threads at any time.
 */
#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"

#include <map>
#include <mutex>

// Each slot starts null, and its setter overwrites it with a plain store; passing null clears the
// slot, so later deliveries find nothing.
#define OCA_CONTROLLER_DEFINE_SLOT(setter, slot, type)                                                             \
    std::atomic<type> slot(nullptr);                                                                               \
    extern "C" OCA_CONTROLLER_API void setter(type callback) { slot.store(callback); }
OCA_CONTROLLER_CALLBACKS(OCA_CONTROLLER_DEFINE_SLOT)
#undef OCA_CONTROLLER_DEFINE_SLOT

namespace
{
typedef std::map<int, OutputLvlCB> OutputCallbackMap;

// Independent of the application mutex, which exists only while the
// controller runs, whereas registrations are accepted at any time.
std::mutex gs_outputMapsMutex;
OutputCallbackMap outputLvlCBPtrMap;
OutputCallbackMap outputLvlPeakCBPtrMap;
OutputCallbackMap outputLmtrCBPtrMap;

// Any value outside the three named meters falls through to the Level map.
OutputCallbackMap& MapOf(OutputMeter meter)
{
    switch (meter)
    {
    case OutputMeter::LevelPeak:
        return outputLvlPeakCBPtrMap;
    case OutputMeter::Limiter:
        return outputLmtrCBPtrMap;
    case OutputMeter::Level:
    default:
        return outputLvlCBPtrMap;
    }
}

void SetOutputCallback(OutputMeter meter, OutputLvlCB callback, int channel)
{
    std::lock_guard<std::mutex> lock(gs_outputMapsMutex);
    // operator[] inserts a new channel or overwrites an existing one; a null callback stays as an
    // entry, and FindOutputCallback returns it as null, just like a missing one.
    MapOf(meter)[channel] = callback;
}
} // namespace

OutputLvlCB FindOutputCallback(OutputMeter meter, int channel)
{
    std::lock_guard<std::mutex> lock(gs_outputMapsMutex);
    const OutputCallbackMap& map(MapOf(meter));
    const OutputCallbackMap::const_iterator entry(map.find(channel));
    return (map.end() == entry) ? nullptr : entry->second;
}

extern "C" {

OCA_CONTROLLER_API void setOutputLevelCB(OutputLvlCB callback, int channel)
{
    SetOutputCallback(OutputMeter::Level, callback, channel);
}

OCA_CONTROLLER_API void setOutputLevelPeakCB(OutputLvlCB callback, int channel)
{
    SetOutputCallback(OutputMeter::LevelPeak, callback, channel);
}

OCA_CONTROLLER_API void setOutputLimiterCB(OutputLvlCB callback, int channel)
{
    SetOutputCallback(OutputMeter::Limiter, callback, channel);
}

} // extern "C"

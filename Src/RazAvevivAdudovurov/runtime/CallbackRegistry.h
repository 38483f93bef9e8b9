#ifndef RAZAVEVIVADUDOVUROV_CALLBACKREGISTRY_H
#define RAZAVEVIVADUDOVUROV_CALLBACKREGISTRY_H

#include <atomic>

#include "RazAvevivAdudovurov/OcaController.h"

// One slot per callback setter; each is read once per delivery and called
// outside the application mutex. A null slot delivers nothing.
#define OCA_CONTROLLER_DECLARE_SLOT(setter, slot, type) extern std::atomic<type> slot;
OCA_CONTROLLER_CALLBACKS(OCA_CONTROLLER_DECLARE_SLOT)
#undef OCA_CONTROLLER_DECLARE_SLOT

// The per-channel output meter callbacks.
enum class OutputMeter
{
    Level,
    LevelPeak,
    Limiter
};

// The callback registered for the channel, or null; never adds an entry.
OutputLvlCB FindOutputCallback(OutputMeter meter, int channel);

#endif // RAZAVEVIVADUDOVUROV_CALLBACKREGISTRY_H

// How meter readings flow: the controller's own gate on the meter handlers
// and the periods of the devices' observer lists.
#include "RazAvevivAdudovurov/ControllerState.h"
#include "RazAvevivAdudovurov/OcaController.h"

extern "C" {

OCA_CONTROLLER_API void enableMetering()
{
    sendMetering = true;
}

OCA_CONTROLLER_API void disableMetering()
{
    sendMetering = false;
}

} // extern "C"

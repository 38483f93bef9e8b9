#ifndef OCACONTROLCLASSDATATYPES_H
#define OCACONTROLCLASSDATATYPES_H

#include "common/OCA/OCC/ControlDataTypes/OcaBitSetHelpers.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// Enumerations that belong to particular control classes (device manager,
// subscription manager, sensor, filters) but travel in event payloads and
// parameter tuples too, so both the device side and the proxies use them.

// State bits of the device manager; one OcaUint16, any value.
enum OcaDeviceState : int
{
    OCADEVICESTATE_OPERATIONAL = 0x0001,
    OCADEVICESTATE_DISABLED = 0x0002,
    OCADEVICESTATE_ERROR = 0x0004,
    OCADEVICESTATE_INITIALIZING = 0x0008,
    OCADEVICESTATE_UPDATING = 0x0010
};

// "None", or the names of the set bits in bit order joined by ", ".
OcaString OcaDeviceStateToString(OcaUint16 value);

OCA_ENUM16_VALUE_HELPERS(OcaDeviceState, OcaDeviceStateToString)

enum OcaResetCause : int
{
    OCARESETCAUSE_POWER_ON = 0,
    OCARESETCAUSE_INTERNAL_ERROR = 1,
    OCARESETCAUSE_UPGRADE = 2,
    OCARESETCAUSE_EXTERNAL_REQUEST = 3
};

OCA_ENUM_VALUE_HELPERS(OcaResetCause, OCARESETCAUSE_POWER_ON, OCARESETCAUSE_EXTERNAL_REQUEST,
                       "PowerOn", "InternalError", "Upgrade", "ExternalRequest")

// State of the subscription manager. Unlike the other enumerations its
// default is NORMAL (1), not 0.
enum OcaSubscriptionManagerState : int
{
    OCASUBSCRIPTIONMANAGERSTATE_NORMAL = 1,
    OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED = 2
};

OCA_ENUM_VALUE_HELPERS_WITH_DEFAULT(OcaSubscriptionManagerState, OCASUBSCRIPTIONMANAGERSTATE_NORMAL,
                                    OCASUBSCRIPTIONMANAGERSTATE_NORMAL, OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED,
                                    nullptr, "Normal", "EventsDisabled")

enum OcaSensorReadingState : int
{
    OCASENSORREADINGSTATE_UNKNOWN = 0,
    OCASENSORREADINGSTATE_VALID = 1,
    OCASENSORREADINGSTATE_UNDERRANGE = 2,
    OCASENSORREADINGSTATE_OVERRANGE = 3,
    OCASENSORREADINGSTATE_ERROR = 4
};

OCA_ENUM_VALUE_HELPERS(OcaSensorReadingState, OCASENSORREADINGSTATE_UNKNOWN, OCASENSORREADINGSTATE_ERROR,
                       "Unknown", "Valid", "Underrange", "Overrange", "Error")

// Shape of a classical filter.
enum OcaClassicalFilterShape : int
{
    OCACLASSICALFILTERSHAPE_BUTTERWORTH = 1,
    OCACLASSICALFILTERSHAPE_BESSEL = 2,
    OCACLASSICALFILTERSHAPE_CHEBYSHEV = 3,
    OCACLASSICALFILTERSHAPE_LINKWITZ_RILEY = 4
};

OCA_ENUM_VALUE_HELPERS(OcaClassicalFilterShape, OCACLASSICALFILTERSHAPE_BUTTERWORTH,
                       OCACLASSICALFILTERSHAPE_LINKWITZ_RILEY,
                       nullptr, "Butterworth", "Bessel", "Chebyshev", "LinkwitzRiley")

// Pass band of a classical filter.
enum OcaFilterPassband : int
{
    OCAFILTERPASSBAND_HIPASS = 1,
    OCAFILTERPASSBAND_LOWPASS = 2,
    OCAFILTERPASSBAND_BANDPASS = 3,
    OCAFILTERPASSBAND_BANDREJECT = 4,
    OCAFILTERPASSBAND_ALLPASS = 5
};

OCA_ENUM_VALUE_HELPERS(OcaFilterPassband, OCAFILTERPASSBAND_HIPASS, OCAFILTERPASSBAND_ALLPASS,
                       nullptr, "HiPass", "LowPass", "BandPass", "BandReject", "AllPass")

// Shape of a parametric equaliser section.
enum OcaParametricEQShape : int
{
    OCAPARAMETRICEQSHAPE_NONE = 0,
    OCAPARAMETRICEQSHAPE_PEQ = 1,
    OCAPARAMETRICEQSHAPE_LOWSHELV = 2,
    OCAPARAMETRICEQSHAPE_HIGHSHELV = 3,
    OCAPARAMETRICEQSHAPE_LOWPASS = 4,
    OCAPARAMETRICEQSHAPE_HIGHPASS = 5,
    OCAPARAMETRICEQSHAPE_BANDPASS = 6,
    OCAPARAMETRICEQSHAPE_ALLPASS = 7,
    OCAPARAMETRICEQSHAPE_NOTCH = 8,
    OCAPARAMETRICEQSHAPE_TONECONTROL_LOWFIXED = 9,
    OCAPARAMETRICEQSHAPE_TONECONTROL_LOWSLIDING = 10,
    OCAPARAMETRICEQSHAPE_TONECONTROL_HIGHFIXED = 11,
    OCAPARAMETRICEQSHAPE_TONECONTROL_HIGHSLIDING = 12
};

OCA_ENUM_VALUE_HELPERS(OcaParametricEQShape, OCAPARAMETRICEQSHAPE_NONE,
                       OCAPARAMETRICEQSHAPE_TONECONTROL_HIGHSLIDING,
                       "None", "PEQ", "LowShelv", "HighShelv", "LowPass", "HighPass", "BandPass", "AllPass",
                       "Notch", "ToneControlLowFixed", "ToneControlLowSliding", "ToneControlHighFixed",
                       "ToneControlHighSliding")

#endif // OCACONTROLCLASSDATATYPES_H

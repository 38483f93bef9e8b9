/*
 * Defines the scalar types that identify objects, prototypes, sessions and class versions, float
 * aliases for levels, frequencies and times, and the int-based enumerations for status codes,
 * 16-bit sets, string comparison, coordinate systems and position field flags. Each enumeration is
 * registered through a helper macro. Plain enumerations pass their lowest and highest decodable
 * value and then one name per value, starting from value 0. The flag sets instead pass
 * OcaBitSetToHexString as their formatter.
 */
#ifndef OCAFRAMEWORKDATATYPES_H
#define OCAFRAMEWORKDATATYPES_H

#include "common/OCA/OCC/ControlDataTypes/OcaBitSetHelpers.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// Object number; 0 is invalid, 1 to 4095 are managers, objects from 4096.
typedef OcaUint32 OcaONo;
// Zero is the reserved number; the default constructors of the library types here set their object
// numbers to 0, which equals this constant.
inline constexpr OcaONo OCA_INVALID_ONO = 0;

// Object number of a prototype object inside a block factory.
typedef OcaUint32 OcaProtoONo;
inline constexpr OcaProtoONo OCA_INVALID_PROTO_ONO = 0;

// Session number; 0 is invalid, 1 the in-process session.
typedef OcaUint16 OcaSessionID;
inline constexpr OcaSessionID OCA_INVALID_SESSIONID = 0;
inline constexpr OcaSessionID OCA_LOCAL_SESSIONID = 1;

typedef OcaUint16 OcaClassVersionNumber;

// Levels, frequencies and times.
typedef OcaFloat32 OcaDB;
typedef OcaFloat32 OcaDBz;
typedef OcaFloat32 OcaFrequency;
typedef OcaFloat32 OcaTimeInterval;

// Enumerations are fixed to int so that every value the wire or a caller can
// produce (a status of 16, a bit set of 0xFFFF) is a valid value of the type.

// Result of every AES70 operation.
enum OcaStatus : int
{
    OCASTATUS_OK = 0,
    OCASTATUS_PROTOCOL_VERSION_ERROR = 1,
    OCASTATUS_DEVICE_ERROR = 2,
    OCASTATUS_LOCKED = 3,
    OCASTATUS_BAD_FORMAT = 4,
    OCASTATUS_BAD_ONO = 5,
    OCASTATUS_PARAMETER_ERROR = 6,
    OCASTATUS_PARAMETER_OUT_OF_RANGE = 7,
    OCASTATUS_NOT_IMPLEMENTED = 8,
    OCASTATUS_INVALID_REQUEST = 9,
    OCASTATUS_PROCESSING_FAILED = 10,
    OCASTATUS_BAD_METHOD = 11,
    OCASTATUS_PARTIALLY_SUCCEEDED = 12,
    OCASTATUS_TIMEOUT = 13,
    OCASTATUS_BUFFER_OVERFLOW = 14,
    OCASTATUS_PERMISSION_DENIED = 15,
    // MAXIMUM is one past the last status and lies outside the helper range below, which stops at
    // PERMISSION_DENIED.
    OCASTATUS_MAXIMUM = 16
};

// Sixteen names, one for each value from 0 to 15 in order; a new status needs a name added here
// and a raised upper bound.
OCA_ENUM_VALUE_HELPERS(OcaStatus, OCASTATUS_OK, OCASTATUS_PERMISSION_DENIED,
                       "OK", "ProtocolVersionError", "DeviceError", "Locked", "BadFormat", "BadONo",
                       "ParameterError", "ParameterOutOfRange", "NotImplemented", "InvalidRequest",
                       "ProcessingFailed", "BadMethod", "PartiallySucceeded", "Timeout", "BufferOverflow",
                       "PermissionDenied")

// Sixteen independent bits; one OcaUint16 on the wire.
enum OcaBitSet16 : int
{
    OCABITSET16_NONE = 0,
    OCABITSET16_VALUE_1 = 0x0001,
    OCABITSET16_VALUE_2 = 0x0002,
    OCABITSET16_VALUE_3 = 0x0004,
    OCABITSET16_VALUE_4 = 0x0008,
    OCABITSET16_VALUE_5 = 0x0010,
    OCABITSET16_VALUE_6 = 0x0020,
    OCABITSET16_VALUE_7 = 0x0040,
    OCABITSET16_VALUE_8 = 0x0080,
    OCABITSET16_VALUE_9 = 0x0100,
    OCABITSET16_VALUE_10 = 0x0200,
    OCABITSET16_VALUE_11 = 0x0400,
    OCABITSET16_VALUE_12 = 0x0800,
    OCABITSET16_VALUE_13 = 0x1000,
    OCABITSET16_VALUE_14 = 0x2000,
    OCABITSET16_VALUE_15 = 0x4000,
    OCABITSET16_VALUE_16 = 0x8000,
    OCABITSET16_ALL = 0xFFFF
};

// Bit sets get no name per bit; the formatter passed here renders the whole value, so for example
// VALUE_1 | VALUE_16 is the single value 0x8001.
OCA_ENUM16_VALUE_HELPERS(OcaBitSet16, OcaBitSetToHexString)

// Which parameters of a multi-parameter command apply; one OcaUint16.
enum OcaParameterMask : int
{
    OCAPARAMETERMASK_NONE = 0,
    OCAPARAMETERMASK_PARAMETER_1 = 0x0001,
    OCAPARAMETERMASK_PARAMETER_2 = 0x0002,
    OCAPARAMETERMASK_PARAMETER_3 = 0x0004,
    OCAPARAMETERMASK_PARAMETER_4 = 0x0008,
    OCAPARAMETERMASK_PARAMETER_5 = 0x0010,
    OCAPARAMETERMASK_PARAMETER_6 = 0x0020,
    OCAPARAMETERMASK_PARAMETER_7 = 0x0040,
    OCAPARAMETERMASK_PARAMETER_8 = 0x0080,
    OCAPARAMETERMASK_PARAMETER_9 = 0x0100,
    OCAPARAMETERMASK_PARAMETER_10 = 0x0200,
    OCAPARAMETERMASK_PARAMETER_11 = 0x0400,
    OCAPARAMETERMASK_PARAMETER_12 = 0x0800,
    OCAPARAMETERMASK_PARAMETER_13 = 0x1000,
    OCAPARAMETERMASK_PARAMETER_14 = 0x2000,
    OCAPARAMETERMASK_PARAMETER_15 = 0x4000,
    OCAPARAMETERMASK_PARAMETER_16 = 0x8000,
    OCAPARAMETERMASK_ALL = 0xFFFF
};

OCA_ENUM16_VALUE_HELPERS(OcaParameterMask, OcaBitSetToHexString)

enum OcaStringComparisonType : int
{
    OCASTRINGCOMPARISONTYPE_EXACT = 0,
    OCASTRINGCOMPARISONTYPE_SUBSTRING = 1,
    OCASTRINGCOMPARISONTYPE_CONTAINS = 2,
    // As with the status codes, MAXIMUM only marks the end; the helper range below ends at
    // CONTAINS.
    OCASTRINGCOMPARISONTYPE_MAXIMUM = 3
};

OCA_ENUM_VALUE_HELPERS(OcaStringComparisonType, OCASTRINGCOMPARISONTYPE_EXACT, OCASTRINGCOMPARISONTYPE_CONTAINS,
                       "Exact", "Substring", "Contains")

enum OcaPositionCoordinateSystem : int
{
    OCAPOSITIONCOORDINATESYSTEM_ROBOTIC = 1,
    OCAPOSITIONCOORDINATESYSTEM_ITU_AUDIO_OBJECT_BASED_POLAR = 2,
    OCAPOSITIONCOORDINATESYSTEM_ITU_AUDIO_OBJECT_BASED_CARTESIAN = 3,
    OCAPOSITIONCOORDINATESYSTEM_ITU_AUDIO_SCENE_BASED_POLAR = 4,
    OCAPOSITIONCOORDINATESYSTEM_ITU_AUDIO_SCENE_BASED_CARTESIAN = 5,
    OCAPOSITIONCOORDINATESYSTEM_NAV = 6,
    OCAPOSITIONCOORDINATESYSTEM_MAXIMUM = 7,
    // 128 lies past MAXIMUM and past the helper range, which ends at NAV, so the name list below
    // holds no entry for it.
    OCAPOSITIONCOORDINATESYSTEM_PROPRIETARY_BASE = 128
};

// The list starts with nullptr because names run from value 0 and this type defines no value 0;
// "Robotic" is the entry for 1.
OCA_ENUM_VALUE_HELPERS(OcaPositionCoordinateSystem, OCAPOSITIONCOORDINATESYSTEM_ROBOTIC,
                       OCAPOSITIONCOORDINATESYSTEM_NAV,
                       nullptr, "Robotic", "ItuAudioObjectBasedPolar", "ItuAudioObjectBasedCartesian",
                       "ItuAudioSceneBasedPolar", "ItuAudioSceneBasedCartesian", "NAV")

// Which fields of a position descriptor are valid; one OcaUint16.
enum OcaPositionDescriptorFieldFlags : int
{
    OCAPOSITIONDESCRIPTORFIELDFLAGS_VALUE_1 = 0x01,
    OCAPOSITIONDESCRIPTORFIELDFLAGS_VALUE_2 = 0x02,
    OCAPOSITIONDESCRIPTORFIELDFLAGS_VALUE_3 = 0x04,
    OCAPOSITIONDESCRIPTORFIELDFLAGS_VALUE_4 = 0x08,
    OCAPOSITIONDESCRIPTORFIELDFLAGS_VALUE_5 = 0x10,
    OCAPOSITIONDESCRIPTORFIELDFLAGS_VALUE_6 = 0x20,
    // ALL covers the six defined bits, 0x01 through 0x20, which gives 0x3F; the upper ten bits of
    // the OcaUint16 have no named flag.
    OCAPOSITIONDESCRIPTORFIELDFLAGS_ALL = 0x3F
};

OCA_ENUM16_VALUE_HELPERS(OcaPositionDescriptorFieldFlags, OcaBitSetToHexString)

#endif // OCAFRAMEWORKDATATYPES_H

#ifndef OCABASEDATATYPES_H
#define OCABASEDATATYPES_H

#include <cstdint>

// The AES70 base types: plain fixed-width values.
typedef bool OcaBoolean;
typedef std::int8_t OcaInt8;
typedef std::int16_t OcaInt16;
typedef std::int32_t OcaInt32;
typedef std::int64_t OcaInt64;
typedef std::uint8_t OcaUint8;
typedef std::uint16_t OcaUint16;
typedef std::uint32_t OcaUint32;
typedef std::uint64_t OcaUint64;
typedef float OcaFloat32;
typedef double OcaFloat64;

// The AES70 base data types; one OcaUint8 on the wire. The value helpers are
// declared with the other helpers in OcaTemplateHelpers.h.
enum OcaBaseDataType
{
    OCABASEDATATYPE_NONE = 0,
    OCABASEDATATYPE_BOOLEAN = 1,
    OCABASEDATATYPE_INT8 = 2,
    OCABASEDATATYPE_INT16 = 3,
    OCABASEDATATYPE_INT32 = 4,
    OCABASEDATATYPE_INT64 = 5,
    OCABASEDATATYPE_UINT8 = 6,
    OCABASEDATATYPE_UINT16 = 7,
    OCABASEDATATYPE_UINT32 = 8,
    OCABASEDATATYPE_UINT64 = 9,
    OCABASEDATATYPE_FLOAT32 = 10,
    OCABASEDATATYPE_FLOAT64 = 11,
    OCABASEDATATYPE_STRING = 12,
    OCABASEDATATYPE_BIT_STRING = 13,
    OCABASEDATATYPE_BLOB = 14,
    OCABASEDATATYPE_BLOB_FIXED_LEN = 15,
    OCABASEDATATYPE_MAXIMUM = 16
};

#endif // OCABASEDATATYPES_H

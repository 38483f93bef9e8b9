#ifndef OCATEMPLATEHELPERS_H
#define OCATEMPLATEHELPERS_H

#include <cstddef>
#include <type_traits>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"

// Value helpers that treat base types, enumerations and classes alike, so
// that containers, parameter tuples and event payloads are written once.
//
// - Classes (everything deriving from IOcaMarshal) use the generic templates
//   below, which forward to the object.
// - The eleven base types have specialisations in OcaTemplateHelpers.cpp.
// - Every enumeration carried as one byte gets its helpers from
//   OCA_ENUM_VALUE_HELPERS, placed right after the enumeration.

template <typename T>
void MarshalValue(const T& value, OcaUint8** destination, const IOcaWriter& writer)
{
    static_assert(!std::is_enum<T>::value, "enumeration without value helpers: add OCA_ENUM_VALUE_HELPERS");
    value.Marshal(destination, writer);
}

template <typename T>
bool UnmarshalValue(T& value, OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    static_assert(!std::is_enum<T>::value, "enumeration without value helpers: add OCA_ENUM_VALUE_HELPERS");
    return value.Unmarshal(bytesLeft, source, reader);
}

template <typename T>
OcaUint32 GetSizeValue(const T& value, const IOcaWriter& writer)
{
    static_assert(!std::is_enum<T>::value, "enumeration without value helpers: add OCA_ENUM_VALUE_HELPERS");
    return value.GetSize(writer);
}

template <typename T>
bool CompareValue(const T& lhs, const T& rhs)
{
    return lhs == rhs;
}

template <typename T>
OcaString ValueToString(const T& value)
{
    static_assert(!std::is_enum<T>::value, "enumeration without value helpers: add OCA_ENUM_VALUE_HELPERS");
    return value.ToString();
}

template <typename T>
T GetDefaultValue()
{
    static_assert(!std::is_enum<T>::value, "enumeration without value helpers: add OCA_ENUM_VALUE_HELPERS");
    return T();
}

// Base-type specialisations.
#define OCA_DECLARE_BASE_VALUE_HELPERS(Type)                                                              \
    template <>                                                                                           \
    void MarshalValue<Type>(const Type& value, OcaUint8** destination, const IOcaWriter& writer);         \
    template <>                                                                                           \
    bool UnmarshalValue<Type>(Type & value, OcaUint32 & bytesLeft, const OcaUint8** source,               \
                              const IOcaReader& reader);                                                  \
    template <>                                                                                           \
    OcaUint32 GetSizeValue<Type>(const Type& value, const IOcaWriter& writer);                            \
    template <>                                                                                           \
    OcaString ValueToString<Type>(const Type& value);                                                     \
    template <>                                                                                           \
    Type GetDefaultValue<Type>();

OCA_DECLARE_BASE_VALUE_HELPERS(OcaBoolean)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaInt8)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaInt16)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaInt32)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaInt64)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaUint8)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaUint16)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaUint32)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaUint64)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaFloat32)
OCA_DECLARE_BASE_VALUE_HELPERS(OcaFloat64)

#undef OCA_DECLARE_BASE_VALUE_HELPERS

// Floats compare within an absolute tolerance (1e-16 and 1e-32); two NaNs and
// two infinities count as equal.
template <>
bool CompareValue<OcaFloat32>(const OcaFloat32& lhs, const OcaFloat32& rhs);
template <>
bool CompareValue<OcaFloat64>(const OcaFloat64& lhs, const OcaFloat64& rhs);

// The text of a string is the string itself (OcaString has no ToString).
template <>
OcaString ValueToString<OcaString>(const OcaString& value);

// Shared part of the one-byte enumeration rule. Reads one byte and accepts
// it when it lies in [firstValid, lastValid]; a rejected byte stays consumed.
bool OcaUnmarshalEnumByte(OcaUint8& byte, OcaUint32 firstValid, OcaUint32 lastValid, OcaUint32& bytesLeft,
                          const OcaUint8** source, const IOcaReader& reader);

// The display name names[value] when there is one, else the decimal text of
// the value's low byte.
OcaString OcaEnumValueToString(OcaUint32 value, const char* const* names, std::size_t nameCount);

// Gives a one-byte enumeration its value helpers:
// - MarshalValue/GetSizeValue: the value as one OcaUint8;
// - UnmarshalValue: fails, leaving the value unchanged, for a byte outside
//   [FirstValid, LastValid] (the byte stays consumed);
// - ValueToString: the display name, or the number of the low byte;
// - GetDefaultValue: the value 0 (DefaultValue in the _WITH_DEFAULT form).
// CompareValue is the generic equality.
// The names that follow are the display names of the values 0, 1, 2 ... in
// order; nullptr stands for a value without one (for instance 0 in an
// enumeration starting at 1). At least one entry is required.
// Example:
//   OCA_ENUM_VALUE_HELPERS(OcaMuteState, OCAMUTESTATE_MUTED, OCAMUTESTATE_UNMUTED,
//                          nullptr, "Muted", "Unmuted")
#define OCA_ENUM_VALUE_HELPERS(EnumType, FirstValid, LastValid, ...)                                      \
    OCA_ENUM_VALUE_HELPERS_WITH_DEFAULT(EnumType, static_cast<EnumType>(0), FirstValid, LastValid, __VA_ARGS__)

#define OCA_ENUM_VALUE_HELPERS_WITH_DEFAULT(EnumType, DefaultValue, FirstValid, LastValid, ...)           \
    template <>                                                                                           \
    inline void MarshalValue<EnumType>(const EnumType& value, OcaUint8** destination,                     \
                                       const IOcaWriter& writer)                                          \
    {                                                                                                     \
        MarshalValue<OcaUint8>(static_cast<OcaUint8>(value), destination, writer);                        \
    }                                                                                                     \
    template <>                                                                                           \
    inline bool UnmarshalValue<EnumType>(EnumType & value, OcaUint32 & bytesLeft, const OcaUint8** source,\
                                         const IOcaReader& reader)                                        \
    {                                                                                                     \
        OcaUint8 byte(0);                                                                                 \
        if (!OcaUnmarshalEnumByte(byte, static_cast<OcaUint32>(FirstValid), static_cast<OcaUint32>(LastValid), \
                                  bytesLeft, source, reader))                                             \
        {                                                                                                 \
            return false;                                                                                 \
        }                                                                                                 \
        value = static_cast<EnumType>(byte);                                                              \
        return true;                                                                                      \
    }                                                                                                     \
    template <>                                                                                           \
    inline OcaUint32 GetSizeValue<EnumType>(const EnumType& value, const IOcaWriter& writer)              \
    {                                                                                                     \
        return GetSizeValue<OcaUint8>(static_cast<OcaUint8>(value), writer);                              \
    }                                                                                                     \
    template <>                                                                                           \
    inline OcaString ValueToString<EnumType>(const EnumType& value)                                       \
    {                                                                                                     \
        static const char* const names[] = {__VA_ARGS__};                                                \
        return OcaEnumValueToString(static_cast<OcaUint32>(value), names, sizeof(names) / sizeof(names[0])); \
    }                                                                                                     \
    template <>                                                                                           \
    inline EnumType GetDefaultValue<EnumType>()                                                           \
    {                                                                                                     \
        return DefaultValue;                                                                              \
    }

OCA_ENUM_VALUE_HELPERS(OcaBaseDataType, OCABASEDATATYPE_NONE, OCABASEDATATYPE_BLOB_FIXED_LEN,
                       "None", "Boolean", "Int8", "Int16", "Int32", "Int64", "Uint8", "Uint16", "Uint32",
                       "Uint64", "Float32", "Float64", "String", "BitString", "Blob", "BlobFixedLen")

#endif // OCATEMPLATEHELPERS_H

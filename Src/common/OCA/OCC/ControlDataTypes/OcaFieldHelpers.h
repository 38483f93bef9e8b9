#ifndef OCAFIELDHELPERS_H
#define OCAFIELDHELPERS_H

#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// Building blocks of the structured value types: their fields are encoded in
// declaration order through the value helpers, so base types, enumerations
// and nested classes are handled alike.

inline void MarshalFields(OcaUint8**, const IOcaWriter&)
{
}

// Writes every field in order, advancing *destination.
template <typename T, typename... Rest>
void MarshalFields(OcaUint8** destination, const IOcaWriter& writer, const T& field, const Rest&... rest)
{
    MarshalValue<T>(field, destination, writer);
    MarshalFields(destination, writer, rest...);
}

inline bool UnmarshalFields(OcaUint32&, const OcaUint8**, const IOcaReader&)
{
    return true;
}

// Reads the fields in order, each only if every field before it was read;
// false at the first failure. The caller resets the whole value on false.
template <typename T, typename... Rest>
bool UnmarshalFields(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader, T& field, Rest&... rest)
{
    return UnmarshalValue<T>(field, bytesLeft, source, reader) &&
           UnmarshalFields(bytesLeft, source, reader, rest...);
}

inline OcaUint32 GetSizeFields(const IOcaWriter&)
{
    return 0;
}

// The number of bytes MarshalFields writes for the same fields and writer.
template <typename T, typename... Rest>
OcaUint32 GetSizeFields(const IOcaWriter& writer, const T& field, const Rest&... rest)
{
    return GetSizeValue<T>(field, writer) + GetSizeFields(writer, rest...);
}

// The text of one field for a ToString, as a standard string.
template <typename T>
std::string FieldText(const T& field)
{
    return ValueToString<T>(field).GetString();
}

#endif // OCAFIELDHELPERS_H

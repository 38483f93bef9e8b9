#ifndef OCAFIELDHELPERS_H
#define OCAFIELDHELPERS_H

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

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

// The field list of a record is one std::tie of its members, in wire order;
// the helpers below walk it for the codec, the comparison and the text form.

template <typename Tuple>
void MarshalTuple(const Tuple& fields, OcaUint8** destination, const IOcaWriter& writer)
{
    std::apply([&](const auto&... field) { MarshalFields(destination, writer, field...); }, fields);
}

template <typename Tuple>
bool UnmarshalTuple(const Tuple& fields, OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    return std::apply([&](auto&... field) { return UnmarshalFields(bytesLeft, source, reader, field...); }, fields);
}

template <typename Tuple>
OcaUint32 GetSizeTuple(const Tuple& fields, const IOcaWriter& writer)
{
    return std::apply([&](const auto&... field) { return GetSizeFields(writer, field...); }, fields);
}

template <typename Tuple, std::size_t... Index>
bool CompareTupleElements(const Tuple& lhs, const Tuple& rhs, std::index_sequence<Index...>)
{
    return (CompareValue<std::decay_t<std::tuple_element_t<Index, Tuple>>>(std::get<Index>(lhs), std::get<Index>(rhs)) &&
            ...);
}

// Field by field through CompareValue, so floats compare with their tolerance.
template <typename Tuple>
bool CompareTuple(const Tuple& lhs, const Tuple& rhs)
{
    return CompareTupleElements(lhs, rhs, std::make_index_sequence<std::tuple_size<Tuple>::value>());
}

// A nested structured value is shown in braces; strings, enumerations and
// base types stand as they are.
template <typename T>
std::string RecordFieldText(const T& field)
{
    if constexpr (std::is_class<T>::value && !std::is_same<T, OcaString>::value)
    {
        return "{" + FieldText(field) + "}";
    }
    else
    {
        return FieldText(field);
    }
}

template <typename Tuple, std::size_t... Index>
std::string RecordTextElements(const char* const* names, const Tuple& fields, std::index_sequence<Index...>)
{
    std::string text;
    ((text += std::string((0 == Index) ? "" : ",") + names[Index] + ": " +
              RecordFieldText<std::decay_t<std::tuple_element_t<Index, Tuple>>>(std::get<Index>(fields))),
     ...);
    return text;
}

// "name: value,name: {nested},..." with one name per field.
template <std::size_t N, typename Tuple>
std::string RecordText(const char* const (&names)[N], const Tuple& fields)
{
    static_assert(N == std::tuple_size<Tuple>::value, "one name per field");
    return RecordTextElements(names, fields, std::make_index_sequence<N>());
}

// "{value, value, {nested}}": the fields' texts in order, in braces.
template <typename Tuple>
std::string RecordListText(const Tuple& fields)
{
    std::string text("{");
    std::apply(
        [&text](const auto&... field)
        {
            const char* separator("");
            ((text += separator, text += FieldText(field), separator = ", "), ...);
        },
        fields);
    return text + "}";
}

#endif // OCAFIELDHELPERS_H

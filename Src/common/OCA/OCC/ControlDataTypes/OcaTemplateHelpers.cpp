/*
 * Supplies the base-type specialisations of the value helpers declared in the header, plus the
 * out-of-line code that the enumeration macro calls. One macro stamps out marshal, unmarshal, size
 * and default helpers for each base type, each forwarding to the writer or reader overload for
 * that type. Text conversion turns booleans into words, integers into decimal digits and floats
 * into fixed-point text through FormatText. Floats compare through tolerance helpers, and
 * enumeration bytes are range-checked and named.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "common/Utilities/FloatHelpers.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
    // printf-style text of any length: a short text fits the local buffer,
    // a longer one (a huge double in "%f") gets a buffer of its own size.
    OcaString FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

    OcaString FormatText(const char* format, ...)
    {
        // 32 bytes cover most %f output: 1e20 gives 28 characters and returns from the first pass.
        char buffer[32];
        va_list args;
        va_start(args, format);
        // vsnprintf returns the length the full text needs, without the terminator, even when the
        // buffer cut it short.
        int length = std::vsnprintf(buffer, sizeof(buffer), format, args);
        va_end(args);
        if (length < 0)
        {
            // A negative result is an encoding error, which yields an empty string.
            return OcaString();
        }
        if (static_cast<std::size_t>(length) < sizeof(buffer))
        {
            return OcaString(std::string(buffer, static_cast<std::size_t>(length)));
        }
        // Example: 1e30 needs 38 characters (31 digits plus .000000), so a 39-byte buffer is
        // formatted again.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        // The first call consumed the argument list, so it must be restarted before the second.
        va_start(args, format);
        std::vsnprintf(&text[0], text.size(), format, args);
        va_end(args);
        // Drops the terminator vsnprintf wrote into the final byte, leaving exactly length
        // characters.
        text.resize(static_cast<std::size_t>(length));
        return OcaString(text);
    }
}

// Each base type goes straight to the writer or reader overload for its type; unmarshal returns
// the reader's result, and the default is zero, which is false for OcaBoolean.
#define OCA_DEFINE_BASE_CODEC_HELPERS(Type)                                                               \
    template <>                                                                                           \
    void MarshalValue<Type>(const Type& value, OcaUint8** destination, const IOcaWriter& writer)          \
    {                                                                                                     \
        OCA_ASSERT(nullptr != destination);                                                                  \
        writer.Write(value, destination);                                                                 \
    }                                                                                                     \
    template <>                                                                                           \
    bool UnmarshalValue<Type>(Type & value, OcaUint32 & bytesLeft, const OcaUint8** source,               \
                              const IOcaReader& reader)                                                   \
    {                                                                                                     \
        OCA_ASSERT(nullptr != source);                                                                       \
        return reader.Read(bytesLeft, source, value);                                                     \
    }                                                                                                     \
    template <>                                                                                           \
    OcaUint32 GetSizeValue<Type>(const Type& value, const IOcaWriter& writer)                             \
    {                                                                                                     \
        return writer.GetSize(value);                                                                     \
    }                                                                                                     \
    template <>                                                                                           \
    Type GetDefaultValue<Type>()                                                                          \
    {                                                                                                     \
        return static_cast<Type>(0);                                                                      \
    }

// This list must match the declarations in the header, or a declared specialisation that is used
// has no definition at link time.
OCA_DEFINE_BASE_CODEC_HELPERS(OcaBoolean)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaInt8)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaInt16)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaInt32)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaInt64)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaUint8)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaUint16)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaUint32)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaUint64)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaFloat32)
OCA_DEFINE_BASE_CODEC_HELPERS(OcaFloat64)

#undef OCA_DEFINE_BASE_CODEC_HELPERS

template <>
OcaString ValueToString<OcaBoolean>(const OcaBoolean& value)
{
    // Fixed lowercase words, not digits.
    return OcaString(value ? "true" : "false");
}

// Integers: their decimal digits, with a sign where negative.
#define OCA_DEFINE_INTEGER_TEXT(Type)                                                                     \
    template <>                                                                                           \
    OcaString ValueToString<Type>(const Type& value)                                                      \
    {                                                                                                     \
        return OcaString(std::to_string(value));                                                          \
    }

// std::to_string has no 8-bit overload, so OcaInt8 and OcaUint8 promote to int and give digits,
// such as 65 giving "65", not a character.
OCA_DEFINE_INTEGER_TEXT(OcaInt8)
OCA_DEFINE_INTEGER_TEXT(OcaInt16)
OCA_DEFINE_INTEGER_TEXT(OcaInt32)
OCA_DEFINE_INTEGER_TEXT(OcaInt64)
OCA_DEFINE_INTEGER_TEXT(OcaUint8)
OCA_DEFINE_INTEGER_TEXT(OcaUint16)
OCA_DEFINE_INTEGER_TEXT(OcaUint32)
OCA_DEFINE_INTEGER_TEXT(OcaUint64)

#undef OCA_DEFINE_INTEGER_TEXT

template <>
OcaString ValueToString<OcaFloat32>(const OcaFloat32& value)
{
    // %f prints six decimals and no exponent: 1.5 becomes 1.500000, and large values give long
    // digit strings, which FormatText sizes for.
    return FormatText("%f", static_cast<double>(value));
}

template <>
OcaString ValueToString<OcaFloat64>(const OcaFloat64& value)
{
    return FormatText("%f", value);
}

template <>
OcaString ValueToString<OcaString>(const OcaString& value)
{
    // Returns a copy of the string, flag included.
    return value;
}

template <>
bool CompareValue<OcaFloat32>(const OcaFloat32& lhs, const OcaFloat32& rhs)
{
    // A nonzero result from CompareFloats counts as equal; the double version below follows the
    // same rule.
    return 0 != CompareFloats(lhs, rhs, static_cast<float>(1e-16));
}

template <>
bool CompareValue<OcaFloat64>(const OcaFloat64& lhs, const OcaFloat64& rhs)
{
    return 0 != CompareDoubles(lhs, rhs, 1e-32);
}

bool OcaUnmarshalEnumByte(OcaUint8& byte, OcaUint32 firstValid, OcaUint32 lastValid, OcaUint32& bytesLeft,
                          const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    OcaUint8 value(0);
    // On a failed read, false is returned and byte is left as it was.
    if (!UnmarshalValue<OcaUint8>(value, bytesLeft, source, reader))
    {
        return false;
    }
    // Example: with bounds 1 and 3, bytes 0 and 4 fail after being consumed, and byte keeps its
    // old value.
    if ((value < firstValid) || (value > lastValid))
    {
        return false;
    }
    byte = value;
    return true;
}

OcaString OcaEnumValueToString(OcaUint32 value, const char* const* names, std::size_t nameCount)
{
    // The bound is checked first, so names is never read past its end; a nullptr entry falls back
    // like an out-of-range value.
    if ((value < nameCount) && (nullptr != names[value]))
    {
        return OcaString(names[value]);
    }
    // Only the low byte is printed: 300 gives 44, and a nameless 0 gives 0.
    OcaUint8 lowByte(static_cast<OcaUint8>(value));
    return ValueToString<OcaUint8>(lowByte);
}

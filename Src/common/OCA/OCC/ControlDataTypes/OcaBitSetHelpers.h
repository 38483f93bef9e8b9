#ifndef OCABITSETHELPERS_H
#define OCABITSETHELPERS_H

#include <cstddef>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// Value helpers of the enumerations that travel as one OcaUint16 (the bit
// sets and the component number). Every 16-bit value is accepted on
// decoding; the text is chosen from the whole value, never from its low byte.

// "0x" and four upper-case hexadecimal digits.
OcaString OcaBitSetToHexString(OcaUint16 value);

// The names of the set bits in bit order joined by ", " (bitNames[i] names
// bit i), or "None" for 0. Bits without a name are shown together as one
// hexadecimal value at the end, so that no set bit goes unseen.
OcaString OcaBitSetToNamesString(OcaUint16 value, const char* const* bitNames, std::size_t bitNameCount);

// Gives a 16-bit enumeration its value helpers; TextFunction(OcaUint16)
// returns its text. The default value is 0 and CompareValue the generic
// equality.
#define OCA_ENUM16_VALUE_HELPERS(EnumType, TextFunction)                                                  \
    template <>                                                                                           \
    inline void MarshalValue<EnumType>(const EnumType& value, OcaUint8** destination,                     \
                                       const IOcaWriter& writer)                                          \
    {                                                                                                     \
        MarshalValue<OcaUint16>(static_cast<OcaUint16>(value), destination, writer);                      \
    }                                                                                                     \
    template <>                                                                                           \
    inline bool UnmarshalValue<EnumType>(EnumType & value, OcaUint32 & bytesLeft, const OcaUint8** source,\
                                         const IOcaReader& reader)                                        \
    {                                                                                                     \
        OcaUint16 word(0);                                                                                \
        if (!UnmarshalValue<OcaUint16>(word, bytesLeft, source, reader))                                  \
        {                                                                                                 \
            return false;                                                                                 \
        }                                                                                                 \
        value = static_cast<EnumType>(word);                                                              \
        return true;                                                                                      \
    }                                                                                                     \
    template <>                                                                                           \
    inline OcaUint32 GetSizeValue<EnumType>(const EnumType& value, const IOcaWriter& writer)              \
    {                                                                                                     \
        return GetSizeValue<OcaUint16>(static_cast<OcaUint16>(value), writer);                            \
    }                                                                                                     \
    template <>                                                                                           \
    inline OcaString ValueToString<EnumType>(const EnumType& value)                                       \
    {                                                                                                     \
        return TextFunction(static_cast<OcaUint16>(value));                                               \
    }                                                                                                     \
    template <>                                                                                           \
    inline EnumType GetDefaultValue<EnumType>()                                                           \
    {                                                                                                     \
        return static_cast<EnumType>(0);                                                                  \
    }

#endif // OCABITSETHELPERS_H

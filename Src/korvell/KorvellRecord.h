#ifndef KORVELLRECORD_H
#define KORVELLRECORD_H

#include <string>
#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Base of the vendor records. A record is its public fields plus one
// Fields() list of them (std::tie, in wire order); the codec, the comparison
// and the text form all walk that list, so a record writes nothing else.
// Base is IOcaMarshal, or the record a derived record extends (whose Fields()
// the derived list starts with).
//
// Unmarshal stops at the first field that cannot be read: the fields before
// it keep their new values, the ones after it their old values. Every read
// is bounded by bytesLeft, so a short record fails whatever its counts say.
template <typename Derived, typename Base = IOcaMarshal>
class KorvellRecord : public Base
{
public:
    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        std::apply([destination, &writer](const auto&... fields) { MarshalFields(destination, writer, fields...); },
                   Self().Fields());
    }

    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override
    {
        return std::apply([&bytesLeft, source, &reader](auto&... fields)
                          { return UnmarshalFields(bytesLeft, source, reader, fields...); },
                          static_cast<Derived&>(*this).Fields());
    }

    OcaUint32 GetSize(const IOcaWriter& writer) const override
    {
        return std::apply([&writer](const auto&... fields) { return GetSizeFields(writer, fields...); },
                          Self().Fields());
    }

    // Field by field; floats compare as numbers (a NaN equals nothing).
    bool operator==(const Derived& rhs) const
    {
        return Self().Fields() == rhs.Fields();
    }

    bool operator!=(const Derived& rhs) const
    {
        return !(Self() == rhs);
    }

    // The fields' texts in order: "{1, 2, {3, 4}}".
    OcaString ToString() const
    {
        std::string text("{");
        std::apply([&text](const auto&... fields)
                   {
                       const char* separator("");
                       ((text += separator, text += FieldText(fields), separator = ", "), ...);
                   },
                   Self().Fields());
        return OcaString(text + "}");
    }

protected:
    KorvellRecord() = default;

private:
    const Derived& Self() const
    {
        return static_cast<const Derived&>(*this);
    }
};

#endif // KORVELLRECORD_H

#ifndef OCARECORD_H
#define OCARECORD_H

#include <cstddef>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/Utilities/OcaAssert.h"

// Base of the structured value types. A record declares its members, one
// Fields() that ties them in wire order (const and non-const), and one
// FieldNames array for the text form; encoding, decoding, size, comparison
// and text come from here. Copies and moves are the compiler's.
//
//   class OcaExample : public OcaRecord<OcaExample>
//   {
//       friend class OcaRecord<OcaExample>;
//       static constexpr const char* FieldNames[] = {"a", "b"};
//       auto Fields() const { return std::tie(m_a, m_b); }
//       auto Fields() { return std::tie(m_a, m_b); }
//       OcaUint16 m_a;
//       OcaString m_b;
//   };
template <typename Derived>
class OcaRecord : public IOcaMarshal
{
public:
    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        OCA_ASSERT(NULL != destination);
        MarshalTuple(Self().Fields(), destination, writer);
    }

    // On failure every field goes back to its default.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override
    {
        OCA_ASSERT(NULL != source);
        Derived& self(static_cast<Derived&>(*this));
        const bool result(UnmarshalTuple(self.Fields(), bytesLeft, source, reader));
        if (!result)
        {
            self = Derived();
        }
        return result;
    }

    OcaUint32 GetSize(const IOcaWriter& writer) const override
    {
        return GetSizeTuple(Self().Fields(), writer);
    }

    virtual OcaString ToString() const
    {
        return OcaString(RecordText(Derived::FieldNames, Self().Fields()));
    }

    bool operator==(const Derived& rhs) const
    {
        return CompareTuple(Self().Fields(), rhs.Fields());
    }

    // Through the derived type, so a record that compares fewer fields
    // (declaring its own operator==) is honoured here too.
    bool operator!=(const Derived& rhs) const
    {
        return !(Self() == rhs);
    }

protected:
    OcaRecord() = default;

private:
    const Derived& Self() const
    {
        return static_cast<const Derived&>(*this);
    }
};

#endif // OCARECORD_H

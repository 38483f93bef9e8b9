#ifndef OCARECORD_H
#define OCARECORD_H

#include <cstddef>
#include <type_traits>
#include <utility>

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
//
// Base is IOcaMarshal, or the record that a derived record extends (whose
// Fields() the derived list then starts with). Rules say how a family of
// records reads, compares and prints; OcaRecordRules are those of the AES70
// records.
struct OcaRecordRules
{
    // A read that fails puts every field back to its default.
    static constexpr bool ResetOnFailedRead = true;
    // A null cursor is a caller's fault that the record asserts.
    static constexpr bool AssertCursors = true;
    // Fields compare exactly (floats as numbers) rather than through
    // CompareValue, whose floats compare within a tolerance.
    static constexpr bool ExactFields = false;
    // The text names each field ("name: value,..." from FieldNames) rather
    // than listing the values in braces ("{1, 2, {3, 4}}").
    static constexpr bool NamedFields = true;
};

// Whether a record's base already has a text form: a record that extends
// another record overrides it, one on IOcaMarshal starts it.
template <typename Base, typename = void>
struct OcaRecordBaseHasText : std::false_type
{
};
template <typename Base>
struct OcaRecordBaseHasText<Base, std::void_t<decltype(std::declval<const Base&>().ToString())>> : std::true_type
{
};

template <typename Derived, typename Base = IOcaMarshal, typename Rules = OcaRecordRules>
class OcaRecord;

// The record's text form, declared as the first of its line or as an
// override of its base's, so that each says what it is.
template <typename Derived, typename Base, typename Rules, bool = OcaRecordBaseHasText<Base>::value>
class OcaRecordText : public Base
{
public:
    virtual OcaString ToString() const
    {
        return OcaRecord<Derived, Base, Rules>::Text(static_cast<const Derived&>(*this));
    }

protected:
    OcaRecordText() = default;
};

template <typename Derived, typename Base, typename Rules>
class OcaRecordText<Derived, Base, Rules, true> : public Base
{
public:
    OcaString ToString() const override
    {
        return OcaRecord<Derived, Base, Rules>::Text(static_cast<const Derived&>(*this));
    }

protected:
    OcaRecordText() = default;
};

template <typename Derived, typename Base, typename Rules>
class OcaRecord : public OcaRecordText<Derived, Base, Rules>
{
public:
    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        if (Rules::AssertCursors)
        {
            OCA_ASSERT(nullptr != destination);
        }
        MarshalTuple(Self().Fields(), destination, writer);
    }

    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override
    {
        if (Rules::AssertCursors)
        {
            OCA_ASSERT(nullptr != source);
        }
        Derived& self(static_cast<Derived&>(*this));
        const bool result(UnmarshalTuple(self.Fields(), bytesLeft, source, reader));
        if (!result && Rules::ResetOnFailedRead)
        {
            self = Derived();
        }
        return result;
    }

    OcaUint32 GetSize(const IOcaWriter& writer) const override
    {
        return GetSizeTuple(Self().Fields(), writer);
    }

    bool operator==(const Derived& rhs) const
    {
        if constexpr (Rules::ExactFields)
        {
            return Self().Fields() == rhs.Fields();
        }
        else
        {
            return CompareTuple(Self().Fields(), rhs.Fields());
        }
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
    friend class OcaRecordText<Derived, Base, Rules>;

    const Derived& Self() const
    {
        return static_cast<const Derived&>(*this);
    }

    static OcaString Text(const Derived& record)
    {
        if constexpr (Rules::NamedFields)
        {
            return OcaString(RecordText(Derived::FieldNames, record.Fields()));
        }
        else
        {
            return OcaString(RecordListText(record.Fields()));
        }
    }
};

#endif // OCARECORD_H

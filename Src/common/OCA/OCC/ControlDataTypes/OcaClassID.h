#ifndef OCACLASSID_H
#define OCACLASSID_H

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// A field with this bit set names a proprietary class.
inline constexpr OcaUint16 OCA_CLASS_ID_PROPRIETARY_CLASS_FIELD_MASK = 0x8000;
// A field with all these bits set names a proprietary test class.
inline constexpr OcaUint16 OCA_CLASS_ID_PROPRIETARY_TEST_CLASS_FIELD_MASK = 0xFF00;
// Marker that introduces the manufacturer's OUI (two more fields).
inline constexpr OcaUint16 OCA_CLASS_ID_PROPRIETARY_CLASS_FIELD = 0xFFFF;
// The three fields of a manufacturer identification, for field initialisers.
#define OCA_CLASS_ID_PROPRIETARY_MANUFACTURER_ID(oui)                            \
    OCA_CLASS_ID_PROPRIETARY_CLASS_FIELD,                                        \
    static_cast< ::OcaUint16>(((oui) >> 16) & 0x00FF),                           \
    static_cast< ::OcaUint16>((oui) & 0xFFFF)
#define OCA_ALLIANCE_COMPANY_ID                         0xFA2EE9

// A class's position in the class tree as a path of 16-bit fields (1.1.2);
// identifiers from the network can hold up to 65535 fields.
class OcaClassID : public IOcaMarshal
{
public:
    OcaClassID();

    // The fields must form a valid class path (see AreFieldsValid).
    OcaClassID(OcaUint16 fieldCount, const OcaUint16* fields);

    OcaUint16 GetFieldCount() const
    {
        return static_cast<OcaUint16>(m_fields.size());
    }

    // The first field; null when there are none.
    const OcaUint16* GetFields() const;

    // True when this ID begins with all fields of other; every ID starts
    // with the empty ID and with itself.
    bool StartsWith(const OcaClassID& other) const;

    bool operator==(const OcaClassID& rhs) const;
    bool operator!=(const OcaClassID& rhs) const
    {
        return !(*this == rhs);
    }

    // The fields in decimal joined by "."; empty for no fields.
    virtual OcaString ToString() const;

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;

    // Checks the field path rules: the first field is 1; a proprietary field
    // is only followed by proprietary fields (test-class fields by test-class
    // fields) until the manufacturer marker, which needs its two OUI fields
    // unless allowPartial is set and must not follow a proprietary field.
    static bool AreFieldsValid(OcaUint16 fieldCount, const OcaUint16* fields, OcaBoolean allowPartial);

private:
    std::vector<OcaUint16> m_fields;
};

#endif // OCACLASSID_H

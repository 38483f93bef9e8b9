#ifndef OCAORGANIZATIONID_H
#define OCAORGANIZATIONID_H

#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"

inline constexpr OcaUint16 OCA_ORGANIZATION_ID_LENGTH = 3;

// A company's IEEE OUI: three raw bytes on the wire.
class OcaOrganizationID : public OcaBlobFixedLen<OCA_ORGANIZATION_ID_LENGTH>
{
public:
    OcaOrganizationID() {}

    // Copies three bytes from value.
    explicit OcaOrganizationID(const OcaUint8* value)
        : OcaBlobFixedLen<OCA_ORGANIZATION_ID_LENGTH>(value)
    {
    }

    // The bytes as lower-case hexadecimal pairs joined by ":" (fa:2e:e9).
    OcaString ToString() const override;
};

#endif // OCAORGANIZATIONID_H

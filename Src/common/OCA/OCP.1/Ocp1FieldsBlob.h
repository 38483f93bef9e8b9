#ifndef OCP1FIELDSBLOB_H
#define OCP1FIELDSBLOB_H

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"

// The fields in order, encoded for the OCP.1 wire into one blob: how the
// OCP.1 network identities carry their values inside the blobs of the
// protocol-independent types.
template <typename... Fields>
OcaBlob Ocp1FieldsBlob(const Fields&... fields)
{
    const Ocp1Writer writer;
    std::vector<OcaUint8> bytes(GetSizeFields(writer, fields...));
    OcaUint8* cursor(bytes.data());
    MarshalFields(&cursor, writer, fields...);
    return OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data());
}

#endif // OCP1FIELDSBLOB_H

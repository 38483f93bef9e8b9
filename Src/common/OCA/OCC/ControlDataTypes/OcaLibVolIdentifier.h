#ifndef OCALIBVOLIDENTIFIER_H
#define OCALIBVOLIDENTIFIER_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Number of a volume within its library object.
typedef OcaUint32 OcaLibVolID;

// Identifies one volume: the library object and the volume within it.
class OcaLibVolIdentifier : public OcaRecord<OcaLibVolIdentifier>
{
public:
    OcaLibVolIdentifier();
    OcaLibVolIdentifier(OcaONo library, OcaLibVolID id);

    OcaONo GetLibrary() const { return m_library; }
    OcaLibVolID GetID() const { return m_id; }

private:
    friend class OcaRecord<OcaLibVolIdentifier>;
    static constexpr const char* FieldNames[] = {"library", "id"};
    auto Fields() const { return std::tie(m_library, m_id); }
    auto Fields() { return std::tie(m_library, m_id); }

    OcaONo m_library;
    OcaLibVolID m_id;
};

#endif // OCALIBVOLIDENTIFIER_H

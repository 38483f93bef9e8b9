/*
 * Declares the prototype port record: owner prototype object number, prototype port ID and name,
 * encoded in that order. It declares no operator==, so OcaRecord's comparison of every Fields()
 * member applies.
 */
#ifndef OCAPROTOPORT_H
#define OCAPROTOPORT_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoPortID.h"

// A port of a prototype object inside a block factory; unlike OcaPort the
// name takes part in equality.
class OcaProtoPort : public OcaRecord<OcaProtoPort>
{
public:
    OcaProtoPort();
    OcaProtoPort(OcaProtoONo owner, const OcaProtoPortID& protoID, const OcaString& name);

    OcaProtoONo GetOwner() const
    {
        return m_owner;
    }

    const OcaProtoPortID& GetProtoID() const
    {
        return m_protoID;
    }

    const OcaString& GetName() const
    {
        return m_name;
    }

private:
    friend class OcaRecord<OcaProtoPort>;
    static constexpr const char* FieldNames[] = {"owner", "protoID", "name"};
    // Tying the name here puts it on the wire and into the comparison alike.
    auto Fields() const { return std::tie(m_owner, m_protoID, m_name); }
    auto Fields() { return std::tie(m_owner, m_protoID, m_name); }

    OcaProtoONo m_owner;
    OcaProtoPortID m_protoID;
    OcaString m_name;
};

#endif // OCAPROTOPORT_H

#ifndef OCAPORT_H
#define OCAPORT_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"

// A port of a worker: its owner object, its ID and its name. Two ports are
// the same port when owner and ID match, whatever their names.
class OcaPort : public OcaRecord<OcaPort>
{
public:
    OcaPort();
    OcaPort(OcaONo owner, const OcaPortID& id, const OcaString& name);

    OcaONo GetOwner() const
    {
        return m_owner;
    }

    const OcaPortID& GetID() const
    {
        return m_id;
    }

    const OcaString& GetName() const
    {
        return m_name;
    }

    void SetName(const OcaString& name)
    {
        m_name = name;
    }

    // Owner and ID only: the name takes no part.
    bool operator==(const OcaPort& rhs) const;

private:
    friend class OcaRecord<OcaPort>;
    static constexpr const char* FieldNames[] = {"owner", "id", "name"};
    auto Fields() const { return std::tie(m_owner, m_id, m_name); }
    auto Fields() { return std::tie(m_owner, m_id, m_name); }

    OcaONo m_owner;
    OcaPortID m_id;
    OcaString m_name;
};

#endif // OCAPORT_H

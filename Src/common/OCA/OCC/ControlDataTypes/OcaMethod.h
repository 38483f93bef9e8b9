/*
 * Names one method of one object as a record: an object number with a method ID, exposed through
 * getters and tied by Fields, object number first, for the befriended OcaRecord.
 */
#ifndef OCAMETHOD_H
#define OCAMETHOD_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"

// Address of a method: object number and method ID.
class OcaMethod : public OcaRecord<OcaMethod>
{
public:
    OcaMethod();
    OcaMethod(OcaONo oNo, const OcaMethodID& methodID);

    OcaONo GetONo() const
    {
        return m_oNo;
    }

    const OcaMethodID& GetMethodID() const
    {
        return m_methodID;
    }

private:
    friend class OcaRecord<OcaMethod>;
    static constexpr const char* FieldNames[] = {"ono", "methodID"};
    auto Fields() const { return std::tie(m_oNo, m_methodID); }
    auto Fields() { return std::tie(m_oNo, m_methodID); }

    OcaONo m_oNo;
    OcaMethodID m_methodID;
};

#endif // OCAMETHOD_H

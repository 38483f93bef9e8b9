/*
 * Declares a record of a dB value and its reference level. OcaRecord is a friend and reads the
 * std::tie in Fields for the wire order, value then ref. It takes the matching labels from
 * FieldNames.
 */
#ifndef OCADBR_H
#define OCADBR_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// A level in dB relative to a reference level.
class OcaDBr : public OcaRecord<OcaDBr>
{
public:
    OcaDBr();
    OcaDBr(OcaDB value, OcaDBz ref);

    OcaDB GetValue() const { return m_value; }
    OcaDBz GetRef() const { return m_ref; }

private:
    friend class OcaRecord<OcaDBr>;
    static constexpr const char* FieldNames[] = {"value", "ref"};
    auto Fields() const { return std::tie(m_value, m_ref); }
    auto Fields() { return std::tie(m_value, m_ref); }

    OcaDB m_value;
    OcaDBz m_ref;
};

#endif // OCADBR_H

/*
 * Describes a device model as a record of three texts with read-only getters. Fields ties
 * manufacturer, name and version, in that order, for the befriended OcaRecord, and the non-const
 * overload lets the record assign to them.
 */
#ifndef OCAMODELDESCRIPTION_H
#define OCAMODELDESCRIPTION_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Manufacturer, model name and model version of a device, as texts.
class OcaModelDescription : public OcaRecord<OcaModelDescription>
{
public:
    OcaModelDescription();
    OcaModelDescription(const OcaString& manufacturer, const OcaString& name, const OcaString& version);

    const OcaString& GetManufacturer() const { return m_manufacturer; }
    const OcaString& GetName() const { return m_name; }
    const OcaString& GetVersion() const { return m_version; }

private:
    friend class OcaRecord<OcaModelDescription>;
    // Same order as the members Fields ties.
    static constexpr const char* FieldNames[] = {"manufacturer", "name", "version"};
    auto Fields() const { return std::tie(m_manufacturer, m_name, m_version); }
    auto Fields() { return std::tie(m_manufacturer, m_name, m_version); }

    OcaString m_manufacturer;
    OcaString m_name;
    OcaString m_version;
};

#endif // OCAMODELDESCRIPTION_H

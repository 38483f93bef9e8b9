#ifndef OCAMODELDESCRIPTION_H
#define OCAMODELDESCRIPTION_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Manufacturer, model name and model version of a device, as texts.
class OcaModelDescription : public IOcaMarshal
{
public:
    OcaModelDescription();
    OcaModelDescription(const OcaString& manufacturer, const OcaString& name, const OcaString& version);
    OcaModelDescription(const OcaModelDescription& source);
    virtual ~OcaModelDescription();

    OcaModelDescription& operator=(const OcaModelDescription& source);
    bool operator==(const OcaModelDescription& rhs) const;
    bool operator!=(const OcaModelDescription& rhs) const;

    const OcaString& GetManufacturer() const { return m_manufacturer; }
    const OcaString& GetName() const { return m_name; }
    const OcaString& GetVersion() const { return m_version; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaString m_manufacturer;
    OcaString m_name;
    OcaString m_version;
};

#endif // OCAMODELDESCRIPTION_H

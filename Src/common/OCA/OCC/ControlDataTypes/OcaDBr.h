#ifndef OCADBR_H
#define OCADBR_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// A level in dB relative to a reference level.
class OcaDBr : public IOcaMarshal
{
public:
    OcaDBr();
    OcaDBr(OcaDB value, OcaDBz ref);
    OcaDBr(const OcaDBr& source);
    virtual ~OcaDBr();

    OcaDBr& operator=(const OcaDBr& source);
    bool operator==(const OcaDBr& rhs) const;
    bool operator!=(const OcaDBr& rhs) const;

    OcaDB GetValue() const { return m_value; }
    OcaDBz GetRef() const { return m_ref; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaDB m_value;
    OcaDBz m_ref;
};

#endif // OCADBR_H

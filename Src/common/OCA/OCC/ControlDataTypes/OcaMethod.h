#ifndef OCAMETHOD_H
#define OCAMETHOD_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"

// Address of a method: object number and method ID.
class OcaMethod : public IOcaMarshal
{
public:
    OcaMethod();
    OcaMethod(OcaONo oNo, const OcaMethodID& methodID);
    OcaMethod(const OcaMethod& source) = default;
    OcaMethod& operator=(const OcaMethod& source) = default;
    virtual ~OcaMethod() {}

    OcaONo GetONo() const
    {
        return m_oNo;
    }

    const OcaMethodID& GetMethodID() const
    {
        return m_methodID;
    }

    bool operator==(const OcaMethod& rhs) const;
    bool operator!=(const OcaMethod& rhs) const
    {
        return !(*this == rhs);
    }

    // "ono: " oNo ",methodID: {" methodID "}"
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaONo m_oNo;
    OcaMethodID m_methodID;
};

#endif // OCAMETHOD_H

#ifndef OCAPORT_H
#define OCAPORT_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"

// A port of a worker: its owner object, its ID and its name. Two ports are
// the same port when owner and ID match, whatever their names.
class OcaPort : public IOcaMarshal
{
public:
    OcaPort();
    OcaPort(OcaONo owner, const OcaPortID& id, const OcaString& name);
    OcaPort(const OcaPort& source) = default;
    OcaPort& operator=(const OcaPort& source) = default;
    virtual ~OcaPort() {}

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

    virtual bool operator==(const OcaPort& rhs) const;
    bool operator!=(const OcaPort& rhs) const
    {
        return !(*this == rhs);
    }

    // "owner: " owner ",id: {" id "},name: " name
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaONo m_owner;
    OcaPortID m_id;
    OcaString m_name;
};

#endif // OCAPORT_H

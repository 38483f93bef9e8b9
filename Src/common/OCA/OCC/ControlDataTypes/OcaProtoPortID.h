#ifndef OCAPROTOPORTID_H
#define OCAPROTOPORTID_H

#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"

// Identifies a port of a prototype object inside a block factory.
class OcaProtoPortID : public IOcaMarshal
{
public:
    OcaProtoPortID();
    OcaProtoPortID(OcaPortMode mode, OcaUint16 index);
    OcaProtoPortID(const OcaProtoPortID& source) = default;
    OcaProtoPortID& operator=(const OcaProtoPortID& source) = default;
    virtual ~OcaProtoPortID() {}

    OcaPortMode GetMode() const
    {
        return m_mode;
    }

    OcaUint16 GetIndex() const
    {
        return m_index;
    }

    bool operator==(const OcaProtoPortID& rhs) const;
    bool operator!=(const OcaProtoPortID& rhs) const
    {
        return !(*this == rhs);
    }

    // "mode: " mode ",index: " index
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaPortMode m_mode;
    OcaUint16 m_index;
};

#endif // OCAPROTOPORTID_H

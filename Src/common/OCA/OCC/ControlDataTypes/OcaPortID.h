#ifndef OCAPORTID_H
#define OCAPORTID_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// Direction of a port; one OcaUint8 on the wire.
enum OcaPortMode : int
{
    OCAPORTMODE_INPUT = 1,
    OCAPORTMODE_OUTPUT = 2,
    OCAPORTMODE_MAXIMUM = 3
};

OCA_ENUM_VALUE_HELPERS(OcaPortMode, OCAPORTMODE_INPUT, OCAPORTMODE_OUTPUT, nullptr, "Input", "Output")

// Identifies a port of a worker by direction and index. A default-built ID
// has mode 0, which no peer accepts; built from values only INPUT and
// OUTPUT are allowed.
class OcaPortID : public IOcaMarshal
{
public:
    OcaPortID();
    OcaPortID(OcaPortMode mode, OcaUint16 index);
    OcaPortID(const OcaPortID& source) = default;
    OcaPortID& operator=(const OcaPortID& source) = default;
    virtual ~OcaPortID() {}

    OcaPortMode GetMode() const
    {
        return m_mode;
    }

    OcaUint16 GetIndex() const
    {
        return m_index;
    }

    bool operator==(const OcaPortID& rhs) const;
    bool operator!=(const OcaPortID& rhs) const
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

#endif // OCAPORTID_H

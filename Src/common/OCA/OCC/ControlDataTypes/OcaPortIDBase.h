#ifndef OCAPORTIDBASE_H
#define OCAPORTIDBASE_H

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

// Direction and index of a port, shared by the IDs of the ports of objects
// and of prototype objects: both carry the same fields with the same text
// and wire form. Only the derived IDs are values of their own.
class OcaPortIDBase : public IOcaMarshal
{
public:
    OcaPortMode GetMode() const
    {
        return m_mode;
    }

    OcaUint16 GetIndex() const
    {
        return m_index;
    }

    // "mode: " mode ",index: " index
    virtual OcaString ToString() const;

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // On failure every field goes back to its default.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;

protected:
    // Mode 0, which no peer accepts.
    OcaPortIDBase();
    OcaPortIDBase(OcaPortMode mode, OcaUint16 index);
    OcaPortIDBase(const OcaPortIDBase& source) = default;
    OcaPortIDBase& operator=(const OcaPortIDBase& source) = default;
    OcaPortIDBase(OcaPortIDBase&& source) = default;
    OcaPortIDBase& operator=(OcaPortIDBase&& source) = default;

    bool HasSameFields(const OcaPortIDBase& rhs) const;

    // Open to the derived IDs, which check the mode they are built with.
    OcaPortMode m_mode;

private:
    OcaUint16 m_index;
};

#endif // OCAPORTIDBASE_H

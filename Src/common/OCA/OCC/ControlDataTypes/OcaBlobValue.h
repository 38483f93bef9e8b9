#ifndef OCABLOBVALUE_H
#define OCABLOBVALUE_H

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/Utilities/OcaAssert.h"

// Shared body of the value types that are one opaque blob whose content a
// protocol binding defines (network address, node ID). Derived is the named
// type; only values of the same named type compare.
template <class Derived>
class OcaBlobValue : public IOcaMarshal
{
public:
    bool operator==(const Derived& rhs) const
    {
        return m_value == rhs.m_value;
    }

    bool operator!=(const Derived& rhs) const
    {
        return !(*this == rhs);
    }

    const OcaBlob& GetValue() const
    {
        return m_value;
    }

    void SetValue(const OcaBlob& value)
    {
        m_value = value;
    }

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        OCA_ASSERT(nullptr != destination);
        m_value.Marshal(destination, writer);
    }

    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override
    {
        OCA_ASSERT(nullptr != source);
        // The blob empties itself when it cannot be read.
        return m_value.Unmarshal(bytesLeft, source, reader);
    }

    OcaUint32 GetSize(const IOcaWriter& writer) const override
    {
        return m_value.GetSize(writer);
    }

    // "value: {" blob text "}": the size only, never the content.
    virtual OcaString ToString() const
    {
        return OcaString(std::string("value: {") + m_value.ToString().GetString() + "}");
    }

protected:
    OcaBlobValue()
        : m_value()
    {
    }

    explicit OcaBlobValue(const OcaBlob& value)
        : m_value(value)
    {
    }

    OcaBlobValue(const OcaBlobValue& source) = default;
    OcaBlobValue& operator=(const OcaBlobValue& source) = default;
    OcaBlobValue(OcaBlobValue&& source) = default;
    OcaBlobValue& operator=(OcaBlobValue&& source) = default;

private:
    OcaBlob m_value;
};

#endif // OCABLOBVALUE_H

#ifndef OCABLOBFIXEDLEN_H
#define OCABLOBFIXEDLEN_H

#include <cstddef>
#include <cstring>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

// Exactly N bytes, held inline; on the wire the N bytes without a count.
template <OcaUint16 N>
class OcaBlobFixedLen : public IOcaMarshal
{
public:
    static const OcaUint16 LENGTH = N;

    OcaBlobFixedLen()
        : IOcaMarshal()
    {
        std::memset(m_value, 0, N);
    }

    // Copies N bytes from value.
    explicit OcaBlobFixedLen(const OcaUint8* value)
        : IOcaMarshal()
    {
        OCA_ASSERT(nullptr != value);
        std::memcpy(m_value, value, N);
    }

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        OCA_ASSERT(nullptr != destination);
        writer.Write(m_value, N, destination);
    }

    // A failed read leaves all N bytes zero.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override
    {
        OCA_ASSERT(nullptr != source);
        bool result = reader.Read(bytesLeft, source, N, m_value);
        if (!result)
        {
            std::memset(m_value, 0, N);
        }
        return result;
    }

    OcaUint32 GetSize(const IOcaWriter& writer) const override
    {
        return writer.GetSize(m_value, N);
    }

    // A summary ("size: N"); the content is never shown.
    virtual OcaString ToString() const
    {
        return OcaString("size: " + std::to_string(N));
    }

    const OcaUint8* GetValue() const
    {
        return m_value;
    }

    bool operator==(const OcaBlobFixedLen<N>& rhs) const
    {
        return 0 == std::memcmp(m_value, rhs.m_value, N);
    }

    bool operator!=(const OcaBlobFixedLen<N>& rhs) const
    {
        return !(*this == rhs);
    }

private:
    OcaUint8 m_value[N];
};

template <OcaUint16 N>
const OcaUint16 OcaBlobFixedLen<N>::LENGTH;

#endif // OCABLOBFIXEDLEN_H

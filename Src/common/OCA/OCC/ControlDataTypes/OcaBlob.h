#ifndef OCABLOB_H
#define OCABLOB_H

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// A run of up to 65535 bytes. On the wire: an OcaUint16 byte count, then
// the bytes.
class OcaBlob : public IOcaMarshal
{
public:
    OcaBlob();
    // Copies dataSize bytes; data may be null only when dataSize is 0.
    OcaBlob(OcaUint16 dataSize, const OcaUint8* data);

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;

    // A summary ("size: 12"); the content is never shown.
    virtual OcaString ToString() const;

    OcaUint16 GetDataSize() const { return static_cast<OcaUint16>(m_data.size()); }
    // Null when the blob is empty.
    const OcaUint8* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }

    bool operator==(const OcaBlob& rhs) const;
    bool operator!=(const OcaBlob& rhs) const;

private:
    std::vector<OcaUint8> m_data;
};

#endif // OCABLOB_H

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"

#include <string>

#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

OcaBlob::OcaBlob()
    : IOcaMarshal(),
      m_data()
{
}

OcaBlob::OcaBlob(OcaUint16 dataSize, const OcaUint8* data)
    : IOcaMarshal(),
      m_data()
{
    if (dataSize > 0)
    {
        OCA_ASSERT(nullptr != data);
        m_data.assign(data, data + dataSize);
    }
}

bool OcaBlob::operator==(const OcaBlob& rhs) const
{
    return m_data == rhs.m_data;
}

bool OcaBlob::operator!=(const OcaBlob& rhs) const
{
    return !(*this == rhs);
}

OcaString OcaBlob::ToString() const
{
    return OcaString("size: " + std::to_string(m_data.size()));
}

void OcaBlob::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    writer.Write(GetDataSize(), destination);
    writer.Write(GetData(), GetDataSize(), destination);
}

bool OcaBlob::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    m_data.clear();
    OcaUint16 dataSize(0);
    bool result(reader.Read(bytesLeft, source, dataSize));
    if (result && (dataSize > 0))
    {
        // A run of bytes is never converted, whatever the reader, so it is
        // bounded and taken here, copied once into storage made for it (no
        // zero-filling first), without a second call through the reader.
        if (dataSize > bytesLeft)
        {
            return false;
        }
        OCA_ASSERT(nullptr != *source);
        m_data.assign(*source, *source + dataSize);
        *source += dataSize;
        bytesLeft -= dataSize;
    }
    return result;
}

OcaUint32 OcaBlob::GetSize(const IOcaWriter& writer) const
{
    return writer.GetSize(GetDataSize()) + writer.GetSize(GetData(), GetDataSize());
}

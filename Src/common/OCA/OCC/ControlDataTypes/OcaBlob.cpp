#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

OcaBlob::OcaBlob()
    : IOcaMarshal(),
      m_dataSize(0),
      m_data(NULL)
{
}

OcaBlob::OcaBlob(OcaUint16 dataSize, const OcaUint8* data)
    : IOcaMarshal(),
      m_dataSize(0),
      m_data(NULL)
{
    if (dataSize > 0)
    {
        OCA_ASSERT(NULL != data);
        m_data = new OcaUint8[dataSize];
        std::memcpy(m_data, data, dataSize);
        m_dataSize = dataSize;
    }
}

OcaBlob::OcaBlob(const OcaBlob& source)
    : IOcaMarshal(source),
      m_dataSize(0),
      m_data(NULL)
{
    CopyFrom(source);
}

OcaBlob::~OcaBlob()
{
    Free();
}

void OcaBlob::Free()
{
    delete[] m_data;
    m_data = NULL;
    m_dataSize = 0;
}

void OcaBlob::CopyFrom(const OcaBlob& source)
{
    if (source.m_dataSize > 0)
    {
        OCA_ASSERT(NULL != source.m_data);
        m_data = new OcaUint8[source.m_dataSize];
        std::memcpy(m_data, source.m_data, source.m_dataSize);
        m_dataSize = source.m_dataSize;
    }
}

OcaBlob& OcaBlob::operator=(const OcaBlob& source)
{
    if (this != &source)
    {
        IOcaMarshal::operator=(source);
        Free();
        CopyFrom(source);
    }
    return *this;
}

OcaUint16 OcaBlob::GetDataSize() const
{
    return m_dataSize;
}

const OcaUint8* OcaBlob::GetData() const
{
    return m_data;
}

bool OcaBlob::operator==(const OcaBlob& rhs) const
{
    if (m_dataSize != rhs.m_dataSize)
    {
        return false;
    }
    if (0 == m_dataSize)
    {
        return true;
    }
    OCA_ASSERT(NULL != m_data);
    OCA_ASSERT(NULL != rhs.m_data);
    return 0 == std::memcmp(m_data, rhs.m_data, m_dataSize);
}

bool OcaBlob::operator!=(const OcaBlob& rhs) const
{
    return !(*this == rhs);
}

OcaString OcaBlob::ToString() const
{
    return OcaString("size: " + std::to_string(m_dataSize));
}

void OcaBlob::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    writer.Write(m_dataSize, destination);
    writer.Write(m_data, m_dataSize, destination);
}

bool OcaBlob::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    Free();
    bool result = reader.Read(bytesLeft, source, m_dataSize);
    if (result && (m_dataSize > 0))
    {
        m_data = new OcaUint8[m_dataSize];
        result = reader.Read(bytesLeft, source, m_dataSize, m_data);
    }
    if (!result)
    {
        Free();
    }
    return result;
}

OcaUint32 OcaBlob::GetSize(const IOcaWriter& writer) const
{
    return writer.GetSize(m_dataSize) + writer.GetSize(m_data, m_dataSize);
}

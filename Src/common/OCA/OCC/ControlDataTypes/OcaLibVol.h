#ifndef OCALIBVOL_H
#define OCALIBVOL_H

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolMetadata.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/Utilities/OcaAssert.h"

// A library volume: its metadata and its data. The data goes through the
// value helpers, so any value type can serve; the system keeps parameter sets.
template <class DataType>
class OcaLibVol : public IOcaMarshal
{
public:
    OcaLibVol()
        : IOcaMarshal(),
          m_metadata(),
          m_data(GetDefaultValue<DataType>())
    {
    }

    OcaLibVol(const OcaLibVolMetadata& metadata, const DataType& data)
        : IOcaMarshal(),
          m_metadata(metadata),
          m_data(data)
    {
    }

    OcaLibVol(const OcaLibVol& source)
        : IOcaMarshal(source),
          m_metadata(source.m_metadata),
          m_data(source.m_data)
    {
    }

    virtual ~OcaLibVol()
    {
    }

    OcaLibVol& operator=(const OcaLibVol& source)
    {
        if (this != &source)
        {
            m_metadata = source.m_metadata;
            m_data = source.m_data;
        }
        return *this;
    }

    bool operator==(const OcaLibVol& rhs) const
    {
        return (m_metadata == rhs.m_metadata) && CompareValue<DataType>(m_data, rhs.m_data);
    }

    bool operator!=(const OcaLibVol& rhs) const
    {
        return !(*this == rhs);
    }

    const OcaLibVolMetadata& GetMetadata() const { return m_metadata; }
    const DataType& GetData() const { return m_data; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const
    {
        OCA_ASSERT(NULL != destination);
        m_metadata.Marshal(destination, writer);
        MarshalValue<DataType>(m_data, destination, writer);
    }

    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
    {
        OCA_ASSERT(NULL != source);
        bool result = m_metadata.Unmarshal(bytesLeft, source, reader) &&
                      UnmarshalValue<DataType>(m_data, bytesLeft, source, reader);
        if (!result)
        {
            m_metadata = OcaLibVolMetadata();
            m_data = GetDefaultValue<DataType>();
        }
        return result;
    }

    virtual OcaUint32 GetSize(const IOcaWriter& writer) const
    {
        return m_metadata.GetSize(writer) + GetSizeValue<DataType>(m_data, writer);
    }

    virtual OcaString ToString() const
    {
        return OcaString(std::string("metadata: {") + m_metadata.ToString().GetString() +
                         "},data: {" + ValueToString<DataType>(m_data).GetString() + "}");
    }

private:
    OcaLibVolMetadata m_metadata;
    DataType m_data;
};

#endif // OCALIBVOL_H

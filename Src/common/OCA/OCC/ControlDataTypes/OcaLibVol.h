#ifndef OCALIBVOL_H
#define OCALIBVOL_H

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolMetadata.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/Utilities/OcaAssert.h"

// A library volume: its metadata and its data. The data goes through the
// value helpers, so any value type can serve; the system keeps parameter sets.
template <class DataType>
class OcaLibVol : public OcaRecord<OcaLibVol<DataType>>
{
public:
    OcaLibVol()
        : m_metadata(),
          m_data(GetDefaultValue<DataType>())
    {
    }

    OcaLibVol(const OcaLibVolMetadata& metadata, const DataType& data)
        : m_metadata(metadata),
          m_data(data)
    {
    }

    const OcaLibVolMetadata& GetMetadata() const { return m_metadata; }
    const DataType& GetData() const { return m_data; }

    // The data stands in braces whatever its type.
    OcaString ToString() const override
    {
        return OcaString(std::string("metadata: {") + m_metadata.ToString().GetString() +
                         "},data: {" + ValueToString<DataType>(m_data).GetString() + "}");
    }

private:
    friend class OcaRecord<OcaLibVol<DataType>>;
    static constexpr const char* FieldNames[] = {"metadata", "data"};
    auto Fields() const { return std::tie(m_metadata, m_data); }
    auto Fields() { return std::tie(m_metadata, m_data); }

    OcaLibVolMetadata m_metadata;
    DataType m_data;
};

#endif // OCALIBVOL_H

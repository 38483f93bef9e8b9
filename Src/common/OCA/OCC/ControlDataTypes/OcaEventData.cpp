#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"

#include <cstddef>
#include <string>

#include "common/Utilities/OcaAssert.h"

OcaEventData::OcaEventData()
    : m_event()
{
}

OcaEventData::OcaEventData(const OcaEvent& event)
    : m_event(event)
{
}

void OcaEventData::ResetEvent()
{
    m_event = OcaEvent();
}

void OcaEventData::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    m_event.Marshal(destination, writer);
}

bool OcaEventData::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // The event resets itself when it cannot be read.
    return m_event.Unmarshal(bytesLeft, source, reader);
}

OcaUint32 OcaEventData::GetSize(const IOcaWriter& writer) const
{
    return m_event.GetSize(writer);
}

bool OcaEventData::operator==(const OcaEventData& rhs) const
{
    return m_event == rhs.m_event;
}

bool OcaEventData::operator!=(const OcaEventData& rhs) const
{
    return !(*this == rhs);
}

OcaString OcaEventData::ToString() const
{
    return OcaString(std::string("event: {") + m_event.ToString().GetString() + "}");
}

std::unique_ptr<OcaEventData> OcaEventData::Clone() const
{
    // The copy constructor is protected, so that a payload is never copied
    // sliced; make_unique cannot reach it.
    return std::unique_ptr<OcaEventData>(new OcaEventData(*this));
}

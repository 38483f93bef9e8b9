#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaEvent::OcaEvent()
    : IOcaMarshal(),
      m_emitterONo(OCA_INVALID_ONO),
      m_eventID()
{
}

OcaEvent::OcaEvent(OcaONo emitterONo, const OcaEventID& eventID)
    : IOcaMarshal(),
      m_emitterONo(emitterONo),
      m_eventID(eventID)
{
    OCA_ASSERT(OCA_INVALID_ONO != emitterONo);
}

OcaEvent::OcaEvent(const OcaEvent& source)
    : IOcaMarshal(source),
      m_emitterONo(source.m_emitterONo),
      m_eventID(source.m_eventID)
{
}

OcaEvent::~OcaEvent()
{
}

OcaEvent& OcaEvent::operator=(const OcaEvent& source)
{
    if (this != &source)
    {
        m_emitterONo = source.m_emitterONo;
        m_eventID = source.m_eventID;
    }
    return *this;
}

bool OcaEvent::operator==(const OcaEvent& rhs) const
{
    return (m_emitterONo == rhs.m_emitterONo) && (m_eventID == rhs.m_eventID);
}

bool OcaEvent::operator!=(const OcaEvent& rhs) const
{
    return !(*this == rhs);
}

void OcaEvent::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_emitterONo, m_eventID);
}

bool OcaEvent::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_emitterONo, m_eventID));
    if (!result)
    {
        *this = OcaEvent();
    }
    return result;
}

OcaUint32 OcaEvent::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_emitterONo, m_eventID);
}

OcaString OcaEvent::ToString() const
{
    return OcaString(std::string("emitterONo: ") + ValueToString<OcaONo>(m_emitterONo).GetString() +
                     ",eventID: {" + m_eventID.ToString().GetString() + "}");
}

/*
 * Serializes a derived event payload as the inherited event followed by one OcaList of
 * ElementType. Marshal and GetSize take the two parts in that order, and Unmarshal reads them in
 * that order. If either read fails, Unmarshal resets both parts, so the object is never left half
 * filled. The constructors are protected, so only derived payload classes build one, and they read
 * the list back through GetList.
 */
#ifndef OCALISTEVENTDATA_H
#define OCALISTEVENTDATA_H

#include <cstddef>
#include <typeinfo>

#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/Utilities/OcaAssert.h"

// Shared body of the payloads that carry one list after the event (object
// numbers, observed readings): on the wire the event, then the list.
template <typename ElementType>
class OcaListEventData : public OcaEventData
{
public:
    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        OCA_ASSERT(nullptr != destination);
        m_event.Marshal(destination, writer);
        m_list.Marshal(destination, writer);
    }

    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override
    {
        OCA_ASSERT(nullptr != source);
        // The && skips the list read once the event read has failed, so in that case the list
        // never consumes bytes from source.
        bool result = m_event.Unmarshal(bytesLeft, source, reader) && m_list.Unmarshal(bytesLeft, source, reader);
        if (!result)
        {
            ResetEvent();
            m_list.Clear();
        }
        return result;
    }

    OcaUint32 GetSize(const IOcaWriter& writer) const override
    {
        return m_event.GetSize(writer) + m_list.GetSize(writer);
    }

    // Equal events, rhs of the very same class, equal lists.
    bool operator==(const OcaEventData& rhs) const override
    {
        // The typeid test is what lets the static_cast below treat rhs as this same class.
        if (!OcaEventData::operator==(rhs) || (typeid(rhs) != typeid(*this)))
        {
            return false;
        }
        return m_list == static_cast<const OcaListEventData&>(rhs).m_list;
    }

protected:
    OcaListEventData()
        : OcaEventData(),
          m_list()
    {
    }

    OcaListEventData(const OcaEvent& event, const OcaList<ElementType>& list)
        : OcaEventData(event),
          m_list(list)
    {
    }

    OcaListEventData(const OcaListEventData& source) = default;

    const OcaList<ElementType>& GetList() const
    {
        return m_list;
    }

private:
    OcaList<ElementType> m_list;
};

#endif // OCALISTEVENTDATA_H

#ifndef OCAMEMBERID_H
#define OCAMEMBERID_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Common part of the method, property and event IDs: a definition level (the
// field count of the class that defines the member) and an index within that
// level. Only the named IDs can be built and compared, so that a method ID
// never equals a property ID by accident.
class OcaMemberID : public IOcaMarshal
{
public:
    OcaUint16 GetDefLevel() const
    {
        return m_defLevel;
    }

    // "level: " level ",index: " index
    virtual OcaString ToString() const;

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // On failure both fields go back to 0.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;

protected:
    OcaMemberID()
        : m_defLevel(0),
          m_index(0)
    {
    }

    OcaMemberID(OcaUint16 defLevel, OcaUint16 index)
        : m_defLevel(defLevel),
          m_index(index)
    {
    }

    OcaMemberID(const OcaMemberID& source) = default;
    OcaMemberID& operator=(const OcaMemberID& source) = default;
    OcaMemberID(OcaMemberID&& source) = default;
    OcaMemberID& operator=(OcaMemberID&& source) = default;

    OcaUint16 GetIndex() const
    {
        return m_index;
    }

    bool IsEqual(const OcaMemberID& rhs) const
    {
        return (m_defLevel == rhs.m_defLevel) && (m_index == rhs.m_index);
    }

private:
    OcaUint16 m_defLevel;
    OcaUint16 m_index;
};

#endif // OCAMEMBERID_H

#ifndef OCASIGNALPATH_H
#define OCASIGNALPATH_H

#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"

// A connection from a source port to a sink port (names play no part in
// equality).
class OcaSignalPath : public IOcaMarshal
{
public:
    OcaSignalPath();
    OcaSignalPath(const OcaPort& sourcePort, const OcaPort& sinkPort);
    OcaSignalPath(const OcaSignalPath& source) = default;
    OcaSignalPath& operator=(const OcaSignalPath& source) = default;
    virtual ~OcaSignalPath() {}

    const OcaPort& GetSourcePort() const
    {
        return m_sourcePort;
    }

    const OcaPort& GetSinkPort() const
    {
        return m_sinkPort;
    }

    bool operator==(const OcaSignalPath& rhs) const;
    bool operator!=(const OcaSignalPath& rhs) const
    {
        return !(*this == rhs);
    }

    // "sourcePort: {" sourcePort "},sinkPort: {" sinkPort "}"
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaPort m_sourcePort;
    OcaPort m_sinkPort;
};

#endif // OCASIGNALPATH_H

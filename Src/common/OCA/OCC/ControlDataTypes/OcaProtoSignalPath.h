#ifndef OCAPROTOSIGNALPATH_H
#define OCAPROTOSIGNALPATH_H

#include "common/OCA/OCC/ControlDataTypes/OcaProtoPort.h"

// A connection between two prototype ports inside a block factory.
class OcaProtoSignalPath : public IOcaMarshal
{
public:
    OcaProtoSignalPath();
    OcaProtoSignalPath(const OcaProtoPort& sourceProtoPort, const OcaProtoPort& sinkProtoPort);
    OcaProtoSignalPath(const OcaProtoSignalPath& source) = default;
    OcaProtoSignalPath& operator=(const OcaProtoSignalPath& source) = default;
    virtual ~OcaProtoSignalPath() {}

    const OcaProtoPort& GetSourceProtoPort() const
    {
        return m_sourceProtoPort;
    }

    const OcaProtoPort& GetSinkProtoPort() const
    {
        return m_sinkProtoPort;
    }

    bool operator==(const OcaProtoSignalPath& rhs) const;
    bool operator!=(const OcaProtoSignalPath& rhs) const
    {
        return !(*this == rhs);
    }

    // "sourceProtoPort: {" sourceProtoPort "},sinkProtoPort: {" sinkProtoPort "}"
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaProtoPort m_sourceProtoPort;
    OcaProtoPort m_sinkProtoPort;
};

#endif // OCAPROTOSIGNALPATH_H

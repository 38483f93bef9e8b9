#ifndef LOCALREADER_H
#define LOCALREADER_H

#include "common/OCA/OCF/IOcaReader.h"

// Counterpart of LocalWriter: reads values stored in host byte order. A read
// with too few bytes left changes nothing. Stateless; one instance serves
// every thread.
class LocalReader : public IOcaReader
{
public:
    LocalReader() {}
    virtual ~LocalReader() {}

    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaBoolean& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt8& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt16& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt32& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt64& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint8& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint16& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint64& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat32& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat64& value) const;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 nrOfBytes, OcaUint8* values) const;
};

#endif // LOCALREADER_H

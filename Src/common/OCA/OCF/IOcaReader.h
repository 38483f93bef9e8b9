#ifndef IOCAREADER_H
#define IOCAREADER_H

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"

// Typed reader through which every value is decoded; the byte order belongs
// to the implementation. A read with too few bytes left returns false and
// changes nothing (neither the value, nor the cursor, nor bytesLeft).
class IOcaReader
{
public:
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaBoolean& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt8& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt16& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt32& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt64& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint8& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint16& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint64& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat32& value) const = 0;
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat64& value) const = 0;
    // Reads a run of nrOfBytes bytes; a null values pointer skips them.
    virtual bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 nrOfBytes, OcaUint8* values) const = 0;

    virtual ~IOcaReader() {}

protected:
    IOcaReader() {}
    IOcaReader(const IOcaReader&) {}
    IOcaReader& operator=(const IOcaReader&) { return *this; }
};

#endif // IOCAREADER_H

#ifndef IOCAWRITER_H
#define IOCAWRITER_H

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"

// Typed writer through which every value is encoded; the byte order belongs
// to the implementation. Writers never check the room left: callers size
// the buffer first with GetSize of the same writer.
class IOcaWriter
{
public:
    virtual void Write(OcaBoolean value, OcaUint8** destination) const = 0;
    virtual void Write(OcaInt8 value, OcaUint8** destination) const = 0;
    virtual void Write(OcaInt16 value, OcaUint8** destination) const = 0;
    virtual void Write(OcaInt32 value, OcaUint8** destination) const = 0;
    virtual void Write(OcaInt64 value, OcaUint8** destination) const = 0;
    virtual void Write(OcaUint8 value, OcaUint8** destination) const = 0;
    virtual void Write(OcaUint16 value, OcaUint8** destination) const = 0;
    virtual void Write(OcaUint32 value, OcaUint8** destination) const = 0;
    virtual void Write(OcaUint64 value, OcaUint8** destination) const = 0;
    virtual void Write(OcaFloat32 value, OcaUint8** destination) const = 0;
    virtual void Write(OcaFloat64 value, OcaUint8** destination) const = 0;
    // Copies a run of bytes; a zero count writes nothing and accepts null.
    virtual void Write(const OcaUint8* values, OcaUint32 nrOfBytes, OcaUint8** destination) const = 0;

    virtual OcaUint32 GetSize(OcaBoolean value) const = 0;
    virtual OcaUint32 GetSize(OcaInt8 value) const = 0;
    virtual OcaUint32 GetSize(OcaInt16 value) const = 0;
    virtual OcaUint32 GetSize(OcaInt32 value) const = 0;
    virtual OcaUint32 GetSize(OcaInt64 value) const = 0;
    virtual OcaUint32 GetSize(OcaUint8 value) const = 0;
    virtual OcaUint32 GetSize(OcaUint16 value) const = 0;
    virtual OcaUint32 GetSize(OcaUint32 value) const = 0;
    virtual OcaUint32 GetSize(OcaUint64 value) const = 0;
    virtual OcaUint32 GetSize(OcaFloat32 value) const = 0;
    virtual OcaUint32 GetSize(OcaFloat64 value) const = 0;
    virtual OcaUint32 GetSize(const OcaUint8* values, OcaUint32 nrOfBytes) const = 0;

    virtual ~IOcaWriter() {}

protected:
    IOcaWriter() {}
    IOcaWriter(const IOcaWriter&) {}
    IOcaWriter& operator=(const IOcaWriter&) { return *this; }
};

#endif // IOCAWRITER_H

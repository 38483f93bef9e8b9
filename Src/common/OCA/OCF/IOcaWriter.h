#ifndef IOCAWRITER_H
#define IOCAWRITER_H

#include <cstddef>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/Utilities/OcaAssert.h"

// Typed writer through which every value is encoded; the byte order belongs
// to the implementation. Writers never check the room left: callers size
// the buffer first with GetSize of the same writer. The size of a base type
// does not depend on its value.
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

    // Writes count values in order, exactly as count calls of the matching
    // Write would, with one call for a whole list of a base type. The
    // defaults make those calls; a writer overrides them with a loop of its
    // own. (After the destructor, so that the slots above keep their places.)
    virtual void WriteArray(const OcaBoolean* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaInt8* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaInt16* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaInt32* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaInt64* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaUint8* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaUint16* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaUint32* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaUint64* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaFloat32* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }
    virtual void WriteArray(const OcaFloat64* values, OcaUint32 count, OcaUint8** destination) const { WriteEach(values, count, destination); }

protected:
    IOcaWriter() {}
    IOcaWriter(const IOcaWriter&) {}
    IOcaWriter& operator=(const IOcaWriter&) { return *this; }

private:
    template <typename T>
    void WriteEach(const T* values, OcaUint32 count, OcaUint8** destination) const
    {
        for (OcaUint32 i = 0; i < count; ++i)
        {
            Write(values[i], destination);
        }
    }
};

#endif // IOCAWRITER_H

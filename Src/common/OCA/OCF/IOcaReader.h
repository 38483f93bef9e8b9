#ifndef IOCAREADER_H
#define IOCAREADER_H

#include <cstddef>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/Utilities/OcaAssert.h"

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

    // Reads count values in order, exactly as count calls of the matching
    // Read would, with one call for a whole list of a base type: with too few
    // bytes left, the values that fit are read and consumed and the answer
    // is false. The defaults make those calls; a reader overrides them with a
    // loop of its own. (After the destructor, so that the slots above keep
    // their places.)
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaBoolean* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt8* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt16* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt32* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt64* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint8* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint16* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint32* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint64* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat32* values) const { return ReadEach(bytesLeft, source, count, values); }
    virtual bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat64* values) const { return ReadEach(bytesLeft, source, count, values); }

protected:
    IOcaReader() {}
    IOcaReader(const IOcaReader&) {}
    IOcaReader& operator=(const IOcaReader&) { return *this; }

private:
    template <typename T>
    bool ReadEach(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, T* values) const
    {
        for (OcaUint32 i = 0; i < count; ++i)
        {
            if (!Read(bytesLeft, source, values[i]))
            {
                return false;
            }
        }
        return true;
    }
};

#endif // IOCAREADER_H

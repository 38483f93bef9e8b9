#ifndef IOCAMARSHAL_H
#define IOCAMARSHAL_H

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"

class IOcaReader;
class IOcaWriter;

// Implemented by every marshallable value. Encoding is two passes with the
// same writer: GetSize, then Marshal into a buffer of at least that size.
class IOcaMarshal
{
public:
    // Writes the encoding at *destination and advances it.
    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const = 0;

    // Reads one value at *source, advancing it and decreasing bytesLeft by
    // what was consumed. On false the object is left empty or at its
    // default; consumed bytes stay consumed.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) = 0;

    // The exact number of bytes Marshal writes with the same writer.
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const = 0;

    virtual ~IOcaMarshal() = default;

protected:
    // Protected so that a value is never copied through its interface.
    IOcaMarshal() = default;
    IOcaMarshal(const IOcaMarshal&) = default;
    IOcaMarshal& operator=(const IOcaMarshal&) = default;
    IOcaMarshal(IOcaMarshal&&) = default;
    IOcaMarshal& operator=(IOcaMarshal&&) = default;
};

#endif // IOCAMARSHAL_H

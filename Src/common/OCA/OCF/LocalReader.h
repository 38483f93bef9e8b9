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
    ~LocalReader() override {}

    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaBoolean& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt8& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt16& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt32& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt64& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint8& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint16& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint64& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat32& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat64& value) const override;
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 nrOfBytes, OcaUint8* values) const override;

    // Whole lists of a base type: one copy into their memory.
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaBoolean* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt8* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt16* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt32* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt64* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint8* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint16* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint32* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint64* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat32* values) const override;
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat64* values) const override;
};

#endif // LOCALREADER_H

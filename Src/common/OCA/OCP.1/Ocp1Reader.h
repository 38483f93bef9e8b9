#ifndef OCP1READER_H
#define OCP1READER_H

#include "common/OCA/OCF/IOcaReader.h"

// Big-endian reader of the OCP.1 wire. Stateless: one instance may be
// shared by every thread.
class Ocp1Reader : public IOcaReader
{
public:
    Ocp1Reader() {}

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

    ~Ocp1Reader() override {}

    // Whole lists of a base type, in one pass over the values.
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

#endif // OCP1READER_H

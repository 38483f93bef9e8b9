#ifndef LOCALWRITER_H
#define LOCALWRITER_H

#include "common/OCA/OCF/IOcaWriter.h"

// Writer of parameter blocks that never leave the process (commands and
// notifications on the local session): every value is stored in host byte
// order, back to back, without padding. Stateless; one instance serves every
// thread.
class LocalWriter : public IOcaWriter
{
public:
    LocalWriter() {}
    ~LocalWriter() override {}

    void Write(OcaBoolean value, OcaUint8** destination) const override;
    void Write(OcaInt8 value, OcaUint8** destination) const override;
    void Write(OcaInt16 value, OcaUint8** destination) const override;
    void Write(OcaInt32 value, OcaUint8** destination) const override;
    void Write(OcaInt64 value, OcaUint8** destination) const override;
    void Write(OcaUint8 value, OcaUint8** destination) const override;
    void Write(OcaUint16 value, OcaUint8** destination) const override;
    void Write(OcaUint32 value, OcaUint8** destination) const override;
    void Write(OcaUint64 value, OcaUint8** destination) const override;
    void Write(OcaFloat32 value, OcaUint8** destination) const override;
    void Write(OcaFloat64 value, OcaUint8** destination) const override;
    // Null data is accepted only with a zero count: GetSize counts the run,
    // so skipping it would leave the block shorter than it was sized.
    void Write(const OcaUint8* values, OcaUint32 nrOfBytes, OcaUint8** destination) const override;

    OcaUint32 GetSize(OcaBoolean value) const override;
    OcaUint32 GetSize(OcaInt8 value) const override;
    OcaUint32 GetSize(OcaInt16 value) const override;
    OcaUint32 GetSize(OcaInt32 value) const override;
    OcaUint32 GetSize(OcaInt64 value) const override;
    OcaUint32 GetSize(OcaUint8 value) const override;
    OcaUint32 GetSize(OcaUint16 value) const override;
    OcaUint32 GetSize(OcaUint32 value) const override;
    OcaUint32 GetSize(OcaUint64 value) const override;
    OcaUint32 GetSize(OcaFloat32 value) const override;
    OcaUint32 GetSize(OcaFloat64 value) const override;
    OcaUint32 GetSize(const OcaUint8* values, OcaUint32 nrOfBytes) const override;

    // Whole lists of a base type: one copy of their memory.
    void WriteArray(const OcaBoolean* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaInt8* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaInt16* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaInt32* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaInt64* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaUint8* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaUint16* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaUint32* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaUint64* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaFloat32* values, OcaUint32 count, OcaUint8** destination) const override;
    void WriteArray(const OcaFloat64* values, OcaUint32 count, OcaUint8** destination) const override;
};

#endif // LOCALWRITER_H

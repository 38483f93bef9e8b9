#ifndef OCP1WRITER_H
#define OCP1WRITER_H

#include "common/OCA/OCF/IOcaWriter.h"

// Big-endian writer of the OCP.1 wire. Stateless: one instance may be
// shared by every thread. No bound is checked; callers size with GetSize.
class Ocp1Writer : public IOcaWriter
{
public:
    Ocp1Writer() {}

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

    ~Ocp1Writer() override {}

    // Whole lists of a base type, in one pass over the values.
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

#endif // OCP1WRITER_H

#ifndef OCASTRING_H
#define OCASTRING_H

#include <string>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"

// UTF-8 text. On the wire: an OcaUint16 count of code points, then the
// UTF-8 bytes. Text given from outside is always stored as valid UTF-8;
// invalid sequences are replaced and the validity flag records that a
// repair was needed.
class OcaString : public IOcaMarshal
{
public:
    // One shared empty, valid string.
    static const OcaString EMPTY;

    OcaString();
    OcaString(const char* value);
    OcaString(const std::string& value);

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;

    // Number of code points, limited to the 65535 that the wire can count.
    OcaUint16 GetLength() const;

    // The text as a NUL-terminated byte string, valid while unchanged.
    const OcaUint8* GetValue() const;
    const std::string& GetString() const;

    void Reserve(OcaUint16 size);
    OcaBoolean IsValid() const;

    // Appends the other's text up to its first NUL byte; the flag stays.
    OcaString& operator+=(const OcaString& rhs);

    // Equal bytes and equal flags.
    bool operator==(const OcaString& rhs) const;
    bool operator!=(const OcaString& rhs) const;

    // Byte-wise order of the texts, flags ignored: the key order of maps.
    bool operator<(const OcaString& rhs) const;
    bool operator>(const OcaString& rhs) const;
    bool operator<=(const OcaString& rhs) const;
    bool operator>=(const OcaString& rhs) const;

private:
    void VerifyString();

    // Byte length of the text that goes on the wire: at most the first
    // 65535 code points, so that count and bytes always agree.
    std::string::size_type GetWireByteLength() const;

    std::string m_string;
    OcaBoolean m_bValid;
};

OcaString operator+(OcaString lhs, const OcaString& rhs);

#endif // OCASTRING_H

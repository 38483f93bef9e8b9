#ifndef OCF_HOST_INTERFACE_BINARY_READER_H
#define OCF_HOST_INTERFACE_BINARY_READER_H

#include <string>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Big-endian decoder of platform event records. Each read advances *source.
// There are no bounds checks: the caller hands in a complete record.
class OcfHostInterfaceBinaryReader
{
public:
    static bool Read(const UINT8** source, UINT8& value);
    static bool Read(const UINT8** source, bool& value);
    static bool Read(const UINT8** source, UINT16& value);
    static bool Read(const UINT8** source, UINT32& value);
    static bool Read(const UINT8** source, UINT64& value);
    // UINT16 length, then that many bytes without a terminator.
    static bool Read(const UINT8** source, std::string& value);
};

#endif // OCF_HOST_INTERFACE_BINARY_READER_H

/*
 * Decodes big-endian fields from a platform event record and moves the caller's pointer past each
 * field; every read reports success.
 */
#include "common/HostInterface/OCA/OCF/OcfHostInterfaceBinaryReader.h"

#include <cstddef>

#include "common/Utilities/OcaAssert.h"

namespace
{
template <class T>
T ReadBigEndian(const UINT8** source)
{
    OCA_ASSERT((nullptr != source) && (nullptr != *source));
    T value = 0;
    for (unsigned i = 0; i < sizeof(T); ++i)
    {
        // Each byte shifts in below the earlier ones: bytes 12 34 read as UINT16 give 0x1234, and
        // source moves on by 2.
        value = static_cast<T>((value << 8) | (*source)[i]);
    }
    *source += sizeof(T);
    return value;
}
}

bool OcfHostInterfaceBinaryReader::Read(const UINT8** source, UINT8& value)
{
    value = ReadBigEndian<UINT8>(source);
    return true;
}

bool OcfHostInterfaceBinaryReader::Read(const UINT8** source, bool& value)
{
    // Any non-zero byte reads as true.
    value = (0 != ReadBigEndian<UINT8>(source));
    return true;
}

bool OcfHostInterfaceBinaryReader::Read(const UINT8** source, UINT16& value)
{
    value = ReadBigEndian<UINT16>(source);
    return true;
}

bool OcfHostInterfaceBinaryReader::Read(const UINT8** source, UINT32& value)
{
    value = ReadBigEndian<UINT32>(source);
    return true;
}

bool OcfHostInterfaceBinaryReader::Read(const UINT8** source, UINT64& value)
{
    value = ReadBigEndian<UINT64>(source);
    return true;
}

bool OcfHostInterfaceBinaryReader::Read(const UINT8** source, std::string& value)
{
    const UINT16 length = ReadBigEndian<UINT16>(source);
    // Bytes 00 03 61 62 63 give the string abc and advance source by 5; a zero length gives an
    // empty string.
    value.assign(reinterpret_cast<const char*>(*source), length);
    *source += length;
    return true;
}

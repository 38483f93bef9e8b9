#ifndef TESTS_METADATARECORDBYTES_H
#define TESTS_METADATARECORDBYTES_H

#include <initializer_list>
#include <string>
#include <vector>

#include "support/ValueCodec.h"

// Hex texts shared by the tests of the metadata records and of the
// whole-record functions that send them.
namespace MetadataRecordBytes
{
// Points (1, 2, 3), (4, 5, 6) and (0, 0, 0) as three big-endian floats.
const std::string F123("3F 80 00 00 40 00 00 00 40 40 00 00");
const std::string F456("40 80 00 00 40 A0 00 00 40 C0 00 00");
const std::string ZERO_POINT("00 00 00 00 00 00 00 00 00 00 00 00");

inline std::string Join(std::initializer_list<std::string> parts)
{
    std::string joined;
    for (const std::string& part : parts)
    {
        joined += (joined.empty() ? "" : " ") + part;
    }
    return joined;
}

// A null-flag map of keys that all hold true, in ascending order.
inline std::string NullKeys(std::initializer_list<std::string> keys)
{
    std::string hex(ToHex(std::vector<OcaUint8>{0, static_cast<OcaUint8>(keys.size())}));
    for (const std::string& key : keys)
    {
        hex += " " + HexText(key) + " 01";
    }
    return hex;
}
} // namespace MetadataRecordBytes

#endif

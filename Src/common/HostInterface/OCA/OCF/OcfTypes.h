#ifndef OCF_TYPES_H
#define OCF_TYPES_H

#include <cstdint>

// Fixed-width types of the platform layer.
typedef std::int8_t INT8;
typedef std::int16_t INT16;
typedef std::int32_t INT32;
typedef std::int64_t INT64;
typedef std::uint8_t UINT8;
typedef std::uint16_t UINT16;
typedef std::uint32_t UINT32;
typedef std::uint64_t UINT64;

// Time-outs are signed milliseconds; these two have a meaning of their own.
static const INT32 TIMEOUT_BLOCK = -1;  // wait for ever
static const INT32 TIMEOUT_NOWAIT = 0;  // poll

#endif // OCF_TYPES_H

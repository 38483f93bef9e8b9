#ifndef TESTS_OCP1PDUBYTES_H
#define TESTS_OCP1PDUBYTES_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Builders for the raw bytes the OCP.1 tests send and expect on the wire.

// Appends the low `size` bytes of value, most significant first.
inline void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size)
{
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
    {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

inline std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> result;
    for (const std::vector<std::uint8_t>& part : parts)
    {
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

// The sync byte and header of a PDU; the size counts the header (9) and the
// given body bytes.
inline std::vector<std::uint8_t> PduHead(std::uint8_t type, std::uint16_t count, std::size_t bodyBytes)
{
    std::vector<std::uint8_t> head{0x3B, 0x00, 0x01};
    AppendBigEndian(head, 9 + bodyBytes, 4);
    head.push_back(type);
    AppendBigEndian(head, count, 2);
    return head;
}

// A command PDU with one command (response required) to object 1, method
// 3.6, without parameters.
inline std::vector<std::uint8_t> CommandPdu(std::uint32_t handle)
{
    std::vector<std::uint8_t> pdu(PduHead(0x01, 1, 17));
    AppendBigEndian(pdu, 17, 4);
    AppendBigEndian(pdu, handle, 4);
    AppendBigEndian(pdu, 1, 4);
    AppendBigEndian(pdu, 3, 2);
    AppendBigEndian(pdu, 6, 2);
    pdu.push_back(0x00);
    return pdu;
}

#endif // TESTS_OCP1PDUBYTES_H

/*
 * Stores text as UTF-8 and moves it to and from the wire as a code-point count followed by the
 * bytes. Every constructor that takes outside text runs VerifyString, which repairs bad sequences
 * and records the repair in the validity flag. Marshal and GetSize both use GetWireByteLength, so
 * the bytes written and the size reported always agree with the count. Unmarshal reads one
 * sequence per counted code point and rejects text that fails validation.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>

#include <utf8cpp/utf8.h>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
    // Replacement for invalid sequences: U+0007, the single byte 0x07.
    const utf8::uint32_t invalidReplacement = 7;

    // Largest count the OcaUint16 length field can hold, 65535; the parentheses around max keep a
    // function-like max macro from expanding.
    const OcaUint16 gs_maxCodePoints = (std::numeric_limits<OcaUint16>::max)();

    // Length of a UTF-8 sequence from its lead byte; 0 for a byte that
    // cannot start one (it then counts as a code point of one byte).
    OcaUint8 SequenceLength(OcaUint8 leadByte)
    {
        // For example 0xE2 yields 3, so Unmarshal reads two more bytes, while a continuation byte
        // such as 0x80 yields 0 and is read alone.
        if (leadByte <= 0x7F)
        {
            return 1;
        }
        if ((leadByte >= 0xC0) && (leadByte <= 0xDF))
        {
            return 2;
        }
        if ((leadByte >= 0xE0) && (leadByte <= 0xEF))
        {
            return 3;
        }
        if ((leadByte >= 0xF0) && (leadByte <= 0xF7))
        {
            return 4;
        }
        return 0;
    }
}

// Default-built, so it is empty and flagged valid.
const OcaString OcaString::EMPTY;

OcaString::OcaString()
    : m_string(),
      m_bValid(true)
{
}

OcaString::OcaString(const char* value)
    : m_string(),
      m_bValid(true)
{
    // A null pointer is stopped by assertion, since assigning it to std::string is undefined.
    OCA_ASSERT(nullptr != value);
    m_string = value;
    VerifyString();
}

OcaString::OcaString(const std::string& value)
    : m_string(value),
      m_bValid(true)
{
    VerifyString();
}

void OcaString::VerifyString()
{
    // is_valid checks the whole text; a repaired copy is built only when it fails, so valid text
    // is never copied here.
    m_bValid = utf8::is_valid(m_string.begin(), m_string.end());
    if (!m_bValid)
    {
        // The replacement must itself be a valid code point, or the repaired text would still fail
        // validation.
        OCA_ASSERT(utf8::internal::is_code_point_valid(static_cast<utf8::uint32_t>(invalidReplacement)));
        std::string repaired;
        repaired.reserve(m_string.size());
        // Each invalid sequence becomes one replacement code point in the copy; the unchecked
        // variant does not test the replacement, which the assertion above covers.
        utf8::unchecked::replace_invalid(m_string.begin(), m_string.end(), std::back_inserter(repaired),
                                         invalidReplacement);
        // Swapping moves the repaired text in without another copy; the old bytes go away with the
        // temporary.
        m_string.swap(repaired);
    }
}

// Example: 70000 ASCII bytes step 65535 times and give 65535, while 40000 three-byte code points
// (120000 bytes) reach the end first and give all 120000.
std::string::size_type OcaString::GetWireByteLength() const
{
    // A code point has at least one byte, so a short text cannot exceed
    // the limit.
    if (m_string.size() <= gs_maxCodePoints)
    {
        return m_string.size();
    }
    std::string::const_iterator it = m_string.begin();
    for (OcaUint32 count = 0; (count < gs_maxCodePoints) && (it != m_string.end()); ++count)
    {
        utf8::unchecked::next(it);
    }
    return static_cast<std::string::size_type>(it - m_string.begin());
}

OcaUint16 OcaString::GetLength() const
{
    // Counts code points over the whole text; 70000 code points clamp to 65535, the same prefix
    // GetWireByteLength keeps.
    std::ptrdiff_t count = utf8::unchecked::distance(m_string.begin(), m_string.end());
    if (count > gs_maxCodePoints)
    {
        return gs_maxCodePoints;
    }
    return static_cast<OcaUint16>(count);
}

const OcaUint8* OcaString::GetValue() const
{
    return reinterpret_cast<const OcaUint8*>(m_string.c_str());
}

const std::string& OcaString::GetString() const
{
    return m_string;
}

void OcaString::Reserve(OcaUint16 size)
{
    // Only a capacity hint; the text and its flag are untouched.
    m_string.reserve(size);
}

OcaBoolean OcaString::IsValid() const
{
    return m_bValid;
}

void OcaString::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    std::string::size_type byteLength = GetWireByteLength();
    // Only text of more than 65535 code points gives fewer wire bytes than stored bytes.
    if (byteLength < m_string.size())
    {
        // The wire counts at most 65535 code points; the rest is dropped so
        // that the peer reads exactly what the count announces.
        OCA_LOG_ERROR_PARAMS("String of %zu bytes too long for the wire, cut to 65535 code points (%zu bytes)",
                             m_string.size(), byteLength);
    }
    // GetLength clamps at the same limit, so the count and the bytes describe the same prefix.
    writer.Write(GetLength(), destination);
    writer.Write(reinterpret_cast<const OcaUint8*>(m_string.data()), static_cast<OcaUint32>(byteLength), destination);
}

bool OcaString::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    OcaUint16 count(0);
    // A failed count read skips the loop, and the string is cleared and false returned below.
    bool result = reader.Read(bytesLeft, source, count);
    m_string.clear();
    // Room for the longest sequences, so that reading never reallocates.
    m_string.reserve((4 * static_cast<std::string::size_type>(count)) + 1);
    if (result && (count > 0))
    {
        // Each pass reads one lead byte, then the follow bytes its length calls for; a count of
        // zero reads nothing and gives an empty, valid string.
        for (OcaUint16 codePoint = 0; result && (codePoint < count); ++codePoint)
        {
            OcaUint8 leadByte(0);
            result = reader.Read(bytesLeft, source, leadByte);
            if (result)
            {
                m_string.push_back(static_cast<char>(leadByte));
                // A byte rated 0 by SequenceLength still goes into the text, which then fails
                // VerifyString.
                OcaUint8 length = SequenceLength(leadByte);
                // A read failure mid-sequence ends both loops with result false.
                for (OcaUint8 i = 1; result && (i < length); ++i)
                {
                    OcaUint8 followByte(0);
                    result = reader.Read(bytesLeft, source, followByte);
                    if (result)
                    {
                        m_string.push_back(static_cast<char>(followByte));
                    }
                }
            }
        }
    }
    if (result)
    {
        // Received text is checked like constructed text; invalid bytes make the read fail, and
        // the repair VerifyString made is thrown away by the clear below.
        VerifyString();
        result = m_bValid;
    }
    if (!result)
    {
        // A failed read leaves an empty string, never a partial one.
        m_string.clear();
    }
    return result;
}

OcaUint32 OcaString::GetSize(const IOcaWriter& writer) const
{
    // Same byte length as Marshal plus the size of one OcaUint16 for the count, so the size
    // matches what Marshal writes.
    std::string::size_type byteLength = GetWireByteLength();
    return writer.GetSize(static_cast<OcaUint16>(0)) +
           writer.GetSize(reinterpret_cast<const OcaUint8*>(m_string.data()), static_cast<OcaUint32>(byteLength));
}

OcaString& OcaString::operator+=(const OcaString& rhs)
{
    // Read as a NUL-terminated byte string, as the text is handed out.
    m_string.append(rhs.m_string.c_str());
    return *this;
}

bool OcaString::operator==(const OcaString& rhs) const
{
    // A repaired text and a never-invalid text with the same bytes are unequal.
    return (m_string == rhs.m_string) && (m_bValid == rhs.m_bValid);
}

bool OcaString::operator!=(const OcaString& rhs) const
{
    return !(*this == rhs);
}

bool OcaString::operator<(const OcaString& rhs) const
{
    // std::string compares its bytes as unsigned values.
    return m_string < rhs.m_string;
}

bool OcaString::operator>(const OcaString& rhs) const
{
    // All four orderings come from operator< alone, so they agree with it and ignore the flag.
    return rhs < *this;
}

bool OcaString::operator<=(const OcaString& rhs) const
{
    return !(rhs < *this);
}

bool OcaString::operator>=(const OcaString& rhs) const
{
    return !(*this < rhs);
}

OcaString operator+(OcaString lhs, const OcaString& rhs)
{
    // lhs arrives by value, so the caller's left operand is unchanged and the result keeps the
    // left operand's flag.
    lhs += rhs;
    return lhs;
}

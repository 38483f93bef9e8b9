/*
 * Converts between host-interface values and device texts: the two role codes and their texts, a
 * dotted IPv4 text and its four bytes, and a binary peer list and its "id,port" text.
 * ParseServerAddress splits the text at full stops and gives each piece to ParsePart, which trims
 * blanks and accumulates decimal digits. The caller's array is written only after all four parts
 * have passed. PeerInfoText formats each 10-byte entry in hex.
 */
#include "RazAvevivAdudovurov/device/DeviceManagement.h"

#include <cstdio>
#include <cstring>

const char* const CTRLR_ROLE_MASTER_TEXT = "MASTER";
const char* const CTRLR_ROLE_SLAVE_TEXT = "SLAVE";

namespace
{
bool IsBlank(char c)
{
    return (' ' == c) || ('\t' == c) || ('\n' == c) || ('\r' == c) || ('\v' == c) || ('\f' == c);
}

// One part of a dotted address, blanks around it removed.
bool ParsePart(const char* begin, const char* end, OcaUint8& byte)
{
    while ((begin < end) && IsBlank(*begin))
    {
        ++begin;
    }
    while ((end > begin) && IsBlank(*(end - 1)))
    {
        --end;
    }
    if (begin == end)
    {
        return false;
    }
    unsigned value(0);
    for (const char* c(begin); c < end; ++c)
    {
        if ((*c < '0') || (*c > '9'))
        {
            return false;
        }
        // The range is checked after every digit, so a long digit run never overflows; leading
        // zeros pass ("007" gives 7), while "256" fails at its third digit.
        value = (value * 10u) + static_cast<unsigned>(*c - '0');
        if (value > 255u)
        {
            return false;
        }
    }
    byte = static_cast<OcaUint8>(value);
    return true;
}
} // namespace

std::string CtrlrRoleText(int code)
{
    switch (code)
    {
    case CTRLR_ROLE_MASTER:
        return CTRLR_ROLE_MASTER_TEXT;
    case CTRLR_ROLE_SLAVE:
        return CTRLR_ROLE_SLAVE_TEXT;
    default:
        return std::string();
    }
}

int CtrlrRoleCode(const std::string& text)
{
    if (CTRLR_ROLE_MASTER_TEXT == text)
    {
        return CTRLR_ROLE_MASTER;
    }
    if (CTRLR_ROLE_SLAVE_TEXT == text)
    {
        return CTRLR_ROLE_SLAVE;
    }
    return 0;
}

bool ParseServerAddress(const char* text, std::array<OcaUint8, 4>& address)
{
    if (nullptr == text)
    {
        return false;
    }
    std::array<OcaUint8, 4> bytes{};
    const char* part(text);
    const char* const end(text + std::strlen(text));
    for (std::size_t n(0); n < bytes.size(); ++n)
    {
        const char* stop(part);
        while ((stop < end) && ('.' != *stop))
        {
            ++stop;
        }
        // The last part runs to the end; the others end at a full stop.
        const bool last(bytes.size() == n + 1);
        // "10.0.0" fails at the third part because it reaches the end too early; "10.0.0.7." and
        // "10.0.0.7.1" fail at the fourth, which stops at a full stop; "10..0.7" fails in
        // ParsePart on the empty part.
        if ((last != (stop == end)) || !ParsePart(part, stop, bytes[n]))
        {
            return false;
        }
        // stop + 1 passes end only when stop == end, which is accepted only for the last part, and
        // the loop ends right after it.
        part = stop + 1;
    }
    address = bytes;
    return true;
}

bool PeerInfoText(const OcaList<OcaBlob>& peers, std::string& text)
{
    text.clear();
    if (PEER_LIST_COUNT != peers.GetCount())
    {
        return false;
    }
    for (OcaUint16 n(0); n < peers.GetCount(); ++n)
    {
        const OcaBlob& entry(peers.GetItem(n));
        if (PEER_ENTRY_SIZE != entry.GetDataSize())
        {
            continue;
        }
        const OcaUint8* b(entry.GetData());
        char pair[48];
        // Output is 28 characters plus the terminator; the port bytes print high byte first, so
        // 0x1f, 0x90 gives "1f90".
        static_cast<void>(std::snprintf(pair, sizeof(pair), "%02x:%02x:%02x:%02x:%02x:%02x:%02x:%02x,%02x%02x",
                                        b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9]));
        text += pair;
        // The separator depends on the position in the list, not on the usable entries, so if only
        // the fourth entry has the wrong size the text ends in ";".
        if (n + 1 < PEER_LIST_COUNT)
        {
            text += ';';
        }
    }
    return true;
}

// Decodes arbitrary bytes as each OCP.1 message part and checks that a
// decode never reads past its input, and that what decodes encodes to as many
// bytes as it consumed and decodes again to the same encoding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageKeepAlive.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageNotification.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageResponse.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "FuzzSupport.h"

namespace
{
typedef std::vector<OcaUint8> Bytes;

const OcaUint32 gs_bufferSize = 4096;

// Decodes from the bytes; on success answers the bytes consumed.
bool Decode(IOcaMarshal& message, const OcaUint8* data, OcaUint32 size, OcaUint32& consumed)
{
    const Ocp1Reader reader;
    const OcaUint8* cursor(data);
    OcaUint32 bytesLeft(size);
    const bool decoded(message.Unmarshal(bytesLeft, &cursor, reader));
    FUZZ_CHECK(bytesLeft <= size);
    FUZZ_CHECK(cursor == data + (size - bytesLeft));
    consumed = size - bytesLeft;
    return decoded;
}

Bytes Encode(const IOcaMarshal& message)
{
    const Ocp1Writer writer;
    Bytes bytes(message.GetSize(writer));
    OcaUint8* cursor(bytes.data());
    message.Marshal(&cursor, writer);
    FUZZ_CHECK(cursor == bytes.data() + bytes.size());
    return bytes;
}

// Decodes into first; when that succeeds, the encoding must round-trip
// through second.
void RoundTrip(IOcaMarshal& first, IOcaMarshal& second, const OcaUint8* data, OcaUint32 size)
{
    OcaUint32 consumed(0);
    if (!Decode(first, data, size, consumed))
    {
        return;
    }
    const Bytes encoded(Encode(first));
    FUZZ_CHECK(encoded.size() == consumed);
    OcaUint32 again(0);
    FUZZ_CHECK(Decode(second, encoded.data(), static_cast<OcaUint32>(encoded.size()), again));
    FUZZ_CHECK(again == encoded.size());
    FUZZ_CHECK(Encode(second) == encoded);
}

OcaMessageParameters::Pool& ParameterPool()
{
    static OcaMessageParameters::Pool* s_pool(nullptr);
    if (nullptr == s_pool)
    {
        FuzzInitializeHostInterface();
        s_pool = new OcaMessageParameters::Pool(0, gs_bufferSize);
        s_pool->Initialize();
    }
    return *s_pool;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if ((size < 1) || (size > 2 * gs_bufferSize))
    {
        return 0;
    }
    OcaMessageParameters::Pool& pool(ParameterPool());
    // An exact copy, so that a read past the input is caught even when the
    // fuzzer's own buffer is larger.
    const Bytes input(data + 1, data + size);
    const OcaUint8* bytes(input.empty() ? nullptr : input.data());
    const OcaUint32 length(static_cast<OcaUint32>(input.size()));
    switch (data[0] % 6)
    {
    case 0:
    {
        Ocp1MessageHeader first;
        Ocp1MessageHeader second;
        RoundTrip(first, second, bytes, length);
        break;
    }
    case 1:
    case 2:
    {
        const OcaHeader::OcaMessageType type((1 == data[0] % 6) ? OcaHeader::OCA_MSG_CMD : OcaHeader::OCA_MSG_CMD_RRQ);
        Ocp1MessageCommand first(type, pool);
        Ocp1MessageCommand second(type, pool);
        RoundTrip(first, second, bytes, length);
        break;
    }
    case 3:
    {
        Ocp1MessageResponse first(pool);
        Ocp1MessageResponse second(pool);
        RoundTrip(first, second, bytes, length);
        break;
    }
    case 4:
    {
        Ocp1MessageNotification first(pool);
        Ocp1MessageNotification second(pool);
        RoundTrip(first, second, bytes, length);
        break;
    }
    default:
    {
        Ocp1MessageKeepAlive first;
        Ocp1MessageKeepAlive second;
        OcaUint32 consumed(0);
        // A keep-alive of 0 cannot be sent, so only a non-zero one must
        // round-trip.
        if (Decode(first, bytes, length, consumed) &&
            ((0 != first.GetHeartBeatTime()) || (0 != first.GetHeartBeatTimeInMilliseconds())))
        {
            RoundTrip(first, second, bytes, length);
        }
        break;
    }
    }
    return 0;
}

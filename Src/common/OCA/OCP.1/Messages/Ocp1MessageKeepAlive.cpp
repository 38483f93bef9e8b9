/*
 * Reads and writes the OCP.1 keep-alive body, a heartbeat held either as a 16-bit count of seconds
 * or as a 32-bit count of milliseconds. Marshal and GetSize choose the form from which stored
 * value is nonzero. Unmarshal chooses it from the body length alone and stores the value through
 * the matching WriteParameters overload. The nested Pool's CreateObject supplies each new object
 * the pool makes.
 */
#include "common/OCA/OCP.1/Messages/Ocp1MessageKeepAlive.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCF/Messages/OcaHeader.h"
#include "common/Utilities/OcaAssert.h"

Ocp1MessageKeepAlive::Pool::Pool(OcaUint16 nrObjects)
    : Ocp1MessagePool<Ocp1MessageKeepAlive>(nrObjects)
{
}

Ocp1MessageKeepAlive::Pool::~Pool()
{
}

Ocp1MessageKeepAlive* Ocp1MessageKeepAlive::Pool::CreateObject() const
{
    return new Ocp1MessageKeepAlive();
}

Ocp1MessageKeepAlive::Ocp1MessageKeepAlive()
    : OcaMessageKeepAlive()
{
}

Ocp1MessageKeepAlive::~Ocp1MessageKeepAlive()
{
}

void Ocp1MessageKeepAlive::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    // At least one form must be set, or there is no heartbeat to write.
    OCA_ASSERT((static_cast< ::OcaUint16>(0) != GetHeartBeatTime()) ||
               (static_cast< ::OcaUint32>(0) != GetHeartBeatTimeInMilliseconds()));
    // Seconds take precedence: when both are set, only the 2-byte form goes out.
    if (static_cast< ::OcaUint16>(0) != GetHeartBeatTime())
    {
        writer.Write(GetHeartBeatTime(), destination);
    }
    else
    {
        writer.Write(GetHeartBeatTimeInMilliseconds(), destination);
    }
}

bool Ocp1MessageKeepAlive::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                                     const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // Only a keep-alive header may be decoded into this object; any other type fails before
    // anything is read.
    if (OcaHeader::OCA_MSG_KEEP_ALIVE != GetMessageType())
    {
        return false;
    }
    const OcaUint16 heartBeatTimeSize(2);
    const OcaUint16 heartBeatTimeInMillisecondsSize(4);
    // The length is the only tag: bytesLeft 2 reads u16 seconds, 4 reads u32 milliseconds, and 3
    // or 6 fall through to the error below.
    if (heartBeatTimeSize == bytesLeft)
    {
        OcaUint16 heartBeatTime(0);
        if (!reader.Read(bytesLeft, source, heartBeatTime))
        {
            return false;
        }
        WriteParameters(heartBeatTime);
        return true;
    }
    if (heartBeatTimeInMillisecondsSize == bytesLeft)
    {
        OcaUint32 heartBeatTimeInMilliseconds(0);
        if (!reader.Read(bytesLeft, source, heartBeatTimeInMilliseconds))
        {
            return false;
        }
        WriteParameters(heartBeatTimeInMilliseconds);
        return true;
    }
    OCA_LOG_ERROR_PARAMS("Invalid %u bytes received for unmarshaling.", bytesLeft);
    return false;
}

OcaUint32 Ocp1MessageKeepAlive::GetSize(const IOcaWriter& writer) const
{
    OCA_ASSERT((static_cast< ::OcaUint16>(0) != GetHeartBeatTime()) ||
               (static_cast< ::OcaUint32>(0) != GetHeartBeatTimeInMilliseconds()));
    // Milliseconds are checked first here, so a u32 size is reported whenever that value is
    // nonzero.
    if (static_cast< ::OcaUint32>(0) != GetHeartBeatTimeInMilliseconds())
    {
        return writer.GetSize(GetHeartBeatTimeInMilliseconds());
    }
    return writer.GetSize(GetHeartBeatTime());
}


#ifndef OCP1MESSAGEBODY_H
#define OCP1MESSAGEBODY_H

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"

// Framing of the message bodies that open with their own size field
// (commands, responses, notifications). Decoding a body is confined to the
// bytes its size field claims, and those must all be present, so no field of
// a body can make a decode read past its input or into the next body.
class Ocp1MessageBody
{
public:
    // Bytes of each body besides its parameter bytes: the size field, the
    // fixed fields and the parameter count. OCP.1 fixes them whatever the
    // values, so sizing a body needs no walk through its fields.
    static constexpr OcaUint32 COMMAND_BASE_SIZE = 17;
    static constexpr OcaUint32 NOTIFICATION_BASE_SIZE = 13;
    static constexpr OcaUint32 RESPONSE_BASE_SIZE = 10;

    // Reads the size field and narrows bytesLeft to the rest of the body.
    // bytesAfterBody receives what lies beyond it, for EndBody. False when the
    // size field is missing, smaller than itself or larger than the input.
    static bool BeginBody(OcaUint32& bytesLeft, const OcaUint8** source,
                          const IOcaReader&, OcaUint32& bytesAfterBody)
    {
        bytesAfterBody = 0;
        const OcaUint32 originalBytesLeft(bytesLeft);
        OcaUint32 bodySize(0);
        if (!TakeUint32(bytesLeft, source, bodySize))
        {
            return false;
        }
        const OcaUint32 sizeFieldBytes(originalBytesLeft - bytesLeft);
        if ((bodySize < sizeFieldBytes) || (bodySize > originalBytesLeft))
        {
            return false;
        }
        bytesAfterBody = originalBytesLeft - bodySize;
        bytesLeft = bodySize - sizeFieldBytes;
        return true;
    }

    // Widens bytesLeft again by what lies beyond the body.
    static void EndBody(OcaUint32& bytesLeft, OcaUint32 bytesAfterBody)
    {
        bytesLeft += bytesAfterBody;
    }

    // Write the fixed fields of the PDU header and the bodies in network
    // order and advance the cursor. That framing is OCP.1's own and the same
    // whatever writer carries the parameters, so it is written here without
    // a call per field; the parameters still go through the writer. A run
    // of fields goes through a local copy of the caller's cursor: the bytes
    // written could otherwise be the caller's pointer, reloaded and stored
    // again after every field.
    static void PutUint8(OcaUint8 value, OcaUint8** destination)
    {
        Ocp1Writer::WriteWire(value, destination);
    }
    static void PutUint16(OcaUint16 value, OcaUint8** destination)
    {
        Ocp1Writer::WriteWire(value, destination);
    }
    static void PutUint32(OcaUint32 value, OcaUint8** destination)
    {
        Ocp1Writer::WriteWire(value, destination);
    }
    static void PutMethodID(const OcaMethodID& methodID, OcaUint8** destination)
    {
        PutUint16(methodID.GetDefLevel(), destination);
        PutUint16(methodID.GetMethodIndex(), destination);
    }

    // Read such fields: false, with nothing consumed, when too few bytes
    // are left (a method ID needs both of its halves). A run of them is
    // best read through local copies of the count and the cursor, for the
    // same reason as above.
    static bool TakeUint32(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32& value)
    {
        return Ocp1Reader::ReadWire(bytesLeft, source, value);
    }
    static bool TakeMethodID(OcaUint32& bytesLeft, const OcaUint8** source, OcaMethodID& methodID)
    {
        // Both halves at once: the definition level is the more significant.
        OcaUint32 halves(0);
        if (!Ocp1Reader::ReadWire(bytesLeft, source, halves))
        {
            return false;
        }
        methodID = OcaMethodID(static_cast<OcaUint16>(halves >> 16), static_cast<OcaUint16>(halves & 0xFFFFu));
        return true;
    }
};

#endif // OCP1MESSAGEBODY_H

/*
 * Keeps each decode inside one body: BeginBody reads the size field and narrows bytesLeft to the
 * rest of the body, and EndBody adds back what lay beyond it.
 */
#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"

bool Ocp1MessageBody::BeginBody(OcaUint32& bytesLeft, const OcaUint8** source,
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
    // For example, with 30 bytes in and a size of 20, 10 bytes lie beyond the body and 16 are left
    // for it.
    bytesAfterBody = originalBytesLeft - bodySize;
    bytesLeft = bodySize - sizeFieldBytes;
    return true;
}

void Ocp1MessageBody::EndBody(OcaUint32& bytesLeft, OcaUint32 bytesAfterBody)
{
    bytesLeft += bytesAfterBody;
}

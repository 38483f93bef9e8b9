#ifndef OCP1MESSAGEBODY_H
#define OCP1MESSAGEBODY_H

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"

class IOcaReader;

// Framing of the message bodies that open with their own size field
// (commands, responses, notifications). Decoding a body is confined to the
// bytes its size field claims, and those must all be present, so no field of
// a body can make a decode read past its input or into the next body.
class Ocp1MessageBody
{
public:
    // Reads the size field and narrows bytesLeft to the rest of the body.
    // bytesAfterBody receives what lies beyond it, for EndBody. False when the
    // size field is missing, smaller than itself or larger than the input.
    static bool BeginBody(OcaUint32& bytesLeft, const OcaUint8** source,
                          const IOcaReader& reader, OcaUint32& bytesAfterBody);

    // Widens bytesLeft again by what lies beyond the body.
    static void EndBody(OcaUint32& bytesLeft, OcaUint32 bytesAfterBody);
};

#endif // OCP1MESSAGEBODY_H

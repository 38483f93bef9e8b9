#ifndef OCAMESSAGESESSIONID_H
#define OCAMESSAGESESSIONID_H

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

class OcaMessageGeneral;

// One received message with the session it came in on. Whoever receives the
// record owns the message and gives it back to the network it came from
// (IOcaControlNetwork::ReturnMessage).
struct OcaMessageSessionID
{
    OcaMessageSessionID()
        : sessionID(OCA_INVALID_SESSIONID),
          message(nullptr)
    {
    }

    OcaSessionID sessionID;
    // Null when the network had nothing to hand over.
    OcaMessageGeneral* message;
    // The address a message without a session (a datagram) came from, so
    // that lines about it can name their device; empty otherwise.
    std::string sender;
};

#endif // OCAMESSAGESESSIONID_H

#ifndef OCAMESSAGEKEEPALIVE_H
#define OCAMESSAGEKEEPALIVE_H

#include "common/OCA/OCF/Messages/OcaMessageGeneral.h"

// Heartbeat of a connection. The period is held either in seconds or in
// milliseconds: setting one clears the other, and the binding encodes
// whichever is set.
class OcaMessageKeepAlive : public OcaMessageGeneral
{
public:
    OcaMessageKeepAlive();
    virtual ~OcaMessageKeepAlive();

    void WriteParameters(OcaUint16 heartBeatTime);
    void WriteParameters(OcaUint32 heartBeatTimeInMilliseconds);

    OcaUint16 GetHeartBeatTime() const { return m_heartBeatTime; }
    OcaUint32 GetHeartBeatTimeInMilliseconds() const { return m_heartBeatTimeInMilliseconds; }


private:
    OcaUint16 m_heartBeatTime;
    OcaUint32 m_heartBeatTimeInMilliseconds;
};

#endif // OCAMESSAGEKEEPALIVE_H

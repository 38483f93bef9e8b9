/*
 * Holds the heartbeat period in exactly one of two units. Each WriteParameters overload sets its
 * own field and zeroes the other.
 */
#include "common/OCA/OCF/Messages/OcaMessageKeepAlive.h"

OcaMessageKeepAlive::OcaMessageKeepAlive()
    : OcaMessageGeneral(OcaHeader::OCA_MSG_KEEP_ALIVE),
      m_heartBeatTime(0),
      m_heartBeatTimeInMilliseconds(0)
{
}

OcaMessageKeepAlive::~OcaMessageKeepAlive()
{
}

void OcaMessageKeepAlive::WriteParameters(OcaUint16 heartBeatTime)
{
    m_heartBeatTime = heartBeatTime;
    m_heartBeatTimeInMilliseconds = 0;
}

void OcaMessageKeepAlive::WriteParameters(OcaUint32 heartBeatTimeInMilliseconds)
{
    // Zeroing the seconds field leaves only the millisecond value non-zero.
    m_heartBeatTime = 0;
    m_heartBeatTimeInMilliseconds = heartBeatTimeInMilliseconds;
}

/*
 * Records, per thread, which message is being handled. Under a mutex it limits device-caused log
 * lines per kind, session and sender.
 */
#include "common/OCA/OCF/OcaDeviceLogLimit.h"

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"

namespace
{
// The message the current thread handles, if any.
thread_local const OcaDeviceLogLimit::Scope* t_handling(nullptr);
} // namespace

OcaDeviceLogLimit::Scope::Scope(OcaDeviceLogLimit& limit, OcaSessionID sessionID, const std::string& sender)
    : m_limit(limit), m_sessionID(sessionID), m_sender(sender), m_outer(t_handling)
{
    t_handling = this;
}

OcaDeviceLogLimit::Scope::~Scope()
{
    // Restores the outer scope, so nested handling on one thread unwinds correctly.
    t_handling = m_outer;
}

bool OcaDeviceLogLimit::Admit(const char* kind, UINT32& leftOut)
{
    leftOut = 0;
    const Scope* scope(t_handling);
    // Without a scope the line is admitted and nothing is counted.
    return (nullptr == scope) || scope->m_limit.AdmitFrom(*scope, kind, leftOut);
}

bool OcaDeviceLogLimit::AdmitFrom(const Scope& scope, const char* kind, UINT32& leftOut)
{
    // A session names its device; the sender only a datagram's.
    const std::string& sender((OCA_INVALID_SESSIONID == scope.m_sessionID) ? scope.m_sender : std::string());
    // One limiter is shared by all handling threads, so it is guarded.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines.Admit(Key(reinterpret_cast<std::uintptr_t>(kind), scope.m_sessionID, sender),
                         IOcfTimer::GetTimerTickCount(), leftOut);
}

/*
 * Handles a lost session. It disconnects the session, then under the administration mutex erases
 * its service entry and its name, address and session entries from the controller and device maps.
 * It calls the matching host disconnect callback after the mutex is released. A session with no
 * service entry yet is kept in UnregisteredLosses, a bounded first-in-first-out list that Record
 * and the established delegate check and clear.
 */
#include "RazAvevivAdudovurov/runtime/QuentaConnectionLostDelegate.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "RazAvevivAdudovurov/runtime/ApplicationMutexLock.h"
#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/DeviceClassification.h"

void UnregisteredLosses::Remember(OcaSessionID session)
{
    m_sessions.push_back(session);
    // With CAPACITY 64, the 65th entry pushes out the oldest; duplicates are kept as separate
    // entries.
    if (m_sessions.size() > CAPACITY)
    {
        m_sessions.pop_front();
    }
}

bool UnregisteredLosses::Take(OcaSessionID session)
{
    // Only the first matching entry is removed.
    const std::deque<OcaSessionID>::iterator entry(std::find(m_sessions.begin(), m_sessions.end(), session));
    if (m_sessions.end() == entry)
    {
        return false;
    }
    m_sessions.erase(entry);
    return true;
}

QuentaConnectionLostDelegate::QuentaConnectionLostDelegate(ServicesMap& services, IOcfMutex& administrationLock,
                                                           UnregisteredLosses& losses)
    : m_services(services), m_administrationLock(administrationLock), m_losses(losses)
{
}

namespace
{
// Erases the session from a session-keyed map and its name from the
// name-keyed one, the name only while it still belongs to this session (a
// second service of the same name never took it over). True when the name
// was erased: only then has the host lost a peer of that name.
bool Unregister(OcaSessionID session, SessionNameMap& names, SessionNameMap& addresses, NameSessionMap& sessions,
                std::string& name)
{
    const SessionNameMap::iterator entry(names.find(session));
    if (names.end() == entry)
    {
        return false;
    }
    name = entry->second;
    names.erase(entry);
    addresses.erase(session);
    const NameSessionMap::iterator byName(sessions.find(name));
    // Example: names[5] is "X" but sessions["X"] is 9. The entry for 5 is erased and name becomes
    // "X", but false leaves the name with 9.
    if ((sessions.end() == byName) || (session != byName->second))
    {
        return false;
    }
    sessions.erase(byName);
    return true;
}
} // namespace

void QuentaConnectionLostDelegate::OnConnectionLost(OcaSessionID sessionID)
{
    std::printf("Connection lost for session %u\n", static_cast<unsigned>(sessionID));
    std::fflush(stdout);
    // Runs before the mutex is taken and its result is ignored, so a refused mutex still
    // disconnects.
    static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(sessionID));
    ApplicationMutexLock lock(&m_administrationLock,
                              "\n*** Mutex could not be taken, connection lost not processed ***");
    if (!lock)
    {
        return;
    }
    // The map is keyed by full name, so the session is found by scanning its values.
    const ServicesMap::iterator service(
        std::find_if(m_services.begin(), m_services.end(),
                     [sessionID](const ServicesMap::value_type& entry) { return sessionID == entry.second; }));
    if (m_services.end() == service)
    {
        // A connection thread may hold it between Connect and its record.
        m_losses.Remember(sessionID);
        return;
    }
    // With the full name gone, TakeService accepts the next advertisement of this service again.
    m_services.erase(service);
    std::string controller;
    const bool controllerLost(
        Unregister(sessionID, sessionCtrlrDvcMap, sessionCtrlrIpMap, sessionCtrlrMap2, controller));
    std::string device;
    const bool deviceLost(Unregister(sessionID, sessionDvcMap, sessionIpAdressMap, sessionMap2, device));
    // The callbacks run without the mutex. The names were copied out, so their text outlives the
    // erased map entries.
    lock.Release();

    if (controllerLost)
    {
        const OcaNameCB callback(ctrlrDisconPtr.load());
        if (nullptr != callback)
        {
            callback(controller.c_str());
        }
    }
    if (deviceLost)
    {
        OcaNameCB callback(nullptr);
        // A name of unknown class gets no callback.
        switch (ClassifyDevice(device.c_str()))
        {
        case DeviceClass::Endpoint:
            callback = epDisconPtr.load();
            break;
        case DeviceClass::Pds:
            callback = pdsDisconPtr.load();
            break;
        case DeviceClass::Gateway:
            callback = gwyDisconPtr.load();
            break;
        case DeviceClass::Unknown:
        default:
            break;
        }
        if (nullptr != callback)
        {
            callback(device.c_str());
        }
    }
}

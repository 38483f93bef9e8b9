/*
 * Defines the controller's process-wide registries, run flags, browser pointers and role default
 * that the rest of the runtime reads and writes. AssignedDeviceList keeps each name twice: a
 * vector holds the order of addition, and a hash set answers membership and decides whether Add or
 * Remove changes anything. The vector only follows a change the set has already accepted. The
 * controller's own name and address sit behind a mutex of their own, and each read returns a copy
 * taken under that lock.
 */
#include "RazAvevivAdudovurov/runtime/ControllerState.h"

#include <algorithm>
#include <mutex>

NameSessionMap sessionMap2;
SessionNameMap sessionDvcMap;
SessionNameMap sessionIpAdressMap;
NameSessionMap sessionCtrlrMap2;
SessionNameMap sessionCtrlrDvcMap;
SessionNameMap sessionCtrlrIpMap;
AssignedDeviceList assignedDevices;

std::atomic<OcaUint16> controllerPortID(0);
std::atomic<OcaUint16> udp_Port_Num(0);

// Starts true, so code that checks it before any start sees a running state.
std::atomic<bool> bRunning(true);
std::atomic<bool> progEnded(false);
std::atomic<bool> sendMetering(true);
std::atomic<bool> stOcaCalledFromMain(false);

IOcfMutex* bpt_cmd_mutex = nullptr;
IOcp1ServiceBrowser* gs_tcpInsecureBrowser = nullptr;
IOcp1ServiceBrowser* gs_tcpSecureBrowser = nullptr;
IOcp1ServiceBrowser* gs_udpInsecureBrowser = nullptr;

const char* const defaultInitCtrlrRole = "MASTER";

bool AssignedDeviceList::Add(const std::string& name)
{
    // The set rejects a duplicate (second is false), so the vector never receives a name twice.
    if (!m_index.insert(name).second)
    {
        return false;
    }
    m_names.push_back(name);
    return true;
}

bool AssignedDeviceList::Remove(const std::string& name)
{
    if (0 == m_index.erase(name))
    {
        return false;
    }
    // The set held the name, and the vector always holds the same names, so find here always
    // locates an element.
    m_names.erase(std::find(m_names.begin(), m_names.end(), name));
    return true;
}

void AssignedDeviceList::Clear()
{
    m_names.clear();
    m_index.clear();
}

namespace
{
std::mutex gs_identityMutex;
OcaString gs_controllerName;
OcaString gs_controllerIPaddress;

OcaString ReadIdentity(const OcaString& field)
{
    std::lock_guard<std::mutex> lock(gs_identityMutex);
    // The copy is made while the lock is held, so a concurrent write never produces a half-updated
    // string.
    return field;
}

void WriteIdentity(OcaString& field, const OcaString& value)
{
    std::lock_guard<std::mutex> lock(gs_identityMutex);
    field = value;
}
} // namespace

OcaString GetControllerName()
{
    return ReadIdentity(gs_controllerName);
}

void SetControllerName(const OcaString& name)
{
    WriteIdentity(gs_controllerName, name);
}

OcaString GetControllerIPaddress()
{
    return ReadIdentity(gs_controllerIPaddress);
}

void SetControllerIPaddress(const OcaString& address)
{
    WriteIdentity(gs_controllerIPaddress, address);
}

#ifndef RAZAVEVIVADUDOVUROV_CONTROLLERSTATE_H
#define RAZAVEVIVADUDOVUROV_CONTROLLERSTATE_H

#include <atomic>
#include <list>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCF/OcaSessionList.h"

class IOcfMutex;
class IOcp1Service;
class IOcp1ServiceBrowser;

// The controller's process-wide state. The registry maps and the assigned
// devices are guarded by the application mutex (bpt_cmd_mutex), which
// exists only while the controller runs; exported functions reach it only
// through the call gate (ExportedCall.h).

typedef std::map<std::string, OcaSessionID> NameSessionMap;
typedef std::map<OcaSessionID, std::string> SessionNameMap;

// The endpoints whose events reach the host: names compared as exact byte
// strings, kept in the order they were added and without duplicates. Every
// endpoint notification asks whether its device is here, so the names are
// also hashed: one lookup, whatever the number of assigned devices.
class AssignedDeviceList
{
public:
    // Appends the name unless it is there already; true when appended.
    bool Add(const std::string& name);
    // Removes the name; true when it was there.
    bool Remove(const std::string& name);
    bool Contains(const std::string& name) const { return 0 != m_index.count(name); }
    void Clear();
    // In the order added.
    const std::vector<std::string>& Names() const { return m_names; }

private:
    std::vector<std::string> m_names;
    std::unordered_set<std::string> m_index;
};

// Devices (endpoints, gateways, power distribution units).
extern NameSessionMap sessionMap2;
extern SessionNameMap sessionDvcMap;
extern SessionNameMap sessionIpAdressMap;
// Controllers, this one included once it has met its own advertisement.
extern NameSessionMap sessionCtrlrMap2;
extern SessionNameMap sessionCtrlrDvcMap;
extern SessionNameMap sessionCtrlrIpMap;
extern AssignedDeviceList assignedDevices;

extern std::atomic<OcaUint16> controllerPortID;
extern std::atomic<OcaUint16> udp_Port_Num;

extern std::atomic<bool> bRunning;
extern std::atomic<bool> progEnded;
extern std::atomic<bool> sendMetering;
extern std::atomic<bool> stOcaCalledFromMain;

extern IOcfMutex* bpt_cmd_mutex;
extern IOcp1ServiceBrowser* gs_tcpInsecureBrowser;
extern IOcp1ServiceBrowser* gs_tcpSecureBrowser;
extern IOcp1ServiceBrowser* gs_udpInsecureBrowser;

extern const char* const defaultInitCtrlrRole;

// The run-time state that the start owns while the controller runs.
typedef std::map<std::string, OcaSessionID> ServicesMap;
typedef std::list<IOcp1Service*> ServicesList;

// This controller's own service name and address: written by one thread,
// read by the log writer (also while the application mutex is held) and by
// every metadata setter, so they have a lock of their own.
OcaString GetControllerName();
void SetControllerName(const OcaString& name);
OcaString GetControllerIPaddress();
void SetControllerIPaddress(const OcaString& address);

#endif // RAZAVEVIVADUDOVUROV_CONTROLLERSTATE_H

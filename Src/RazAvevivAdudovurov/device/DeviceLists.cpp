// The host's view of the registry: device and controller lists, the
// assigned endpoints, addresses and two reads from an endpoint's network
// agent.
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "korvell/KorvellObjectNumbers.h"
#include "korvell/ZavEduziveAgentProxies/KorvellNetworkProxy.h"
#include "RazAvevivAdudovurov/device/DeviceManagement.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"

namespace
{
// One list entry is cut to this many bytes.
const std::size_t MAX_ENTRY_LENGTH = 99;

// Whole entries only: a list never ends in the middle of a name.
void AppendEntry(std::string& text, std::string entry)
{
    // The cut is applied to the entry as the caller built it, separator included, so a 120-byte
    // name plus its comma leaves as 99 bytes of name with no trailing comma.
    if (entry.size() > MAX_ENTRY_LENGTH)
    {
        entry.resize(MAX_ENTRY_LENGTH);
    }
    // Strictly below TEXT_SIZE_LIST: an entry that would reach the limit is skipped, but the loop
    // goes on, so a later, shorter entry can still be appended after it.
    if (text.size() + entry.size() < TEXT_SIZE_LIST)
    {
        text += entry;
    }
}

void ListNames(const char* functionName, char** list, Registry registry, bool withSession)
{
    char* buffer(ExportedCall::HandOutText(list, TEXT_SIZE_LIST));
    ExportedCall frame(functionName);
    std::string text;
    // Only the map walk runs inside Locked; the copy to the caller's buffer happens afterwards,
    // outside the lambda.
    static_cast<void>(frame.Locked([&]() {
        // Registry::Devices selects sessionMap2; any other registry value selects the controller
        // map.
        const NameSessionMap& map((Registry::Devices == registry) ? sessionMap2 : sessionCtrlrMap2);
        for (const NameSessionMap::value_type& entry : map)
        {
            // Entries follow the map's iteration order and each ends in a comma; for a name "amp1"
            // with session 7 the entry is "amp1:7," with sessions and "amp1," without.
            AppendEntry(text, withSession ? (entry.first + ":" + std::to_string(entry.second) + ",")
                                          : (entry.first + ","));
        }
    }));
    ExportedCall::CopyText(buffer, TEXT_SIZE_LIST, text);
}

// 1 when the name is registered and, if required, an address is recorded.
int AddressOf(const char* functionName, const char* name, char** address, Registry registry,
              bool addressRequired)
{
    char* buffer(ExportedCall::HandOutText(address, TEXT_SIZE_NAME));
    ExportedCall frame(functionName);
    // A null name returns 0 before CopyText, so nothing is copied into the buffer.
    if (nullptr == name)
    {
        return 0;
    }
    const std::string key(name);
    bool registered(false);
    bool recorded(false);
    std::string text;
    // One critical section: the name and its address belong together.
    static_cast<void>(frame.Locked([&]() {
        const NameSessionMap& names((Registry::Devices == registry) ? sessionMap2 : sessionCtrlrMap2);
        const NameSessionMap::const_iterator session(names.find(key));
        // When the name is unknown, the lambda stops here and text stays empty; the result is then
        // 0 whatever addressRequired says.
        registered = (names.end() != session);
        if (!registered)
        {
            return;
        }
        const SessionNameMap& addresses((Registry::Devices == registry) ? sessionIpAdressMap : sessionCtrlrIpMap);
        // The address map is keyed by the session found under the name, not by the name itself.
        const SessionNameMap::const_iterator entry(addresses.find(session->second));
        recorded = (addresses.end() != entry);
        if (recorded)
        {
            text = entry->second;
        }
    }));
    ExportedCall::CopyText(buffer, TEXT_SIZE_NAME, text);
    // For a registered name that has no recorded address, getIPaddress (addressRequired false)
    // returns 1 and copies the empty text, while getCtrlrIP (true) returns 0.
    return (registered && (recorded || !addressRequired)) ? 1 : 0;
}

// One 32-bit read from the endpoint's network agent through its proxy.
template <class Read>
int ReadNetworkAgentInt(const char* functionName, const char* name, const Read& read, int* value)
{
    // The lambda's status goes back to RemoteByName, which produces the int result.
    return RemoteByName(functionName, Registry::Devices, name, [&](OcaSessionID session) {
        OcaInt32 result(0);
        const OcaStatus status(read(session, ONO_NETWORK_AGENT, result));
        // *value is written only on OCASTATUS_OK and a non-null pointer; on any other status the
        // caller's int is left as it was.
        if ((OCASTATUS_OK == status) && (nullptr != value))
        {
            *value = result;
        }
        return status;
    });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API void getAllDeviceList(char** list)
{
    // Device entries carry their session number; the controller list below carries names only.
    ListNames("getAllDeviceList", list, Registry::Devices, true);
}

OCA_CONTROLLER_API void getAllCtrlrList(char** list)
{
    ListNames("getAllCtrlrList", list, Registry::Controllers, false);
}

OCA_CONTROLLER_API void addToAssignedDvcList(const char* name)
{
    ExportedCall frame("addToAssignedDvcList");
    if (nullptr != name)
    {
        const std::string device(name);
        // The result of Add is dropped, so the caller cannot tell whether the name was added; a
        // null name does nothing.
        static_cast<void>(frame.Locked([&]() { static_cast<void>(assignedDevices.Add(device)); }));
    }
}

OCA_CONTROLLER_API void removeFromAssignedDvcList(const char* name)
{
    ExportedCall frame("removeFromAssignedDvcList");
    if (nullptr != name)
    {
        const std::string device(name);
        static_cast<void>(frame.Locked([&]() { static_cast<void>(assignedDevices.Remove(device)); }));
    }
}

OCA_CONTROLLER_API void getThisCtrlrName(char** name)
{
    char* buffer(ExportedCall::HandOutText(name, TEXT_SIZE_NAME));
    ExportedCall frame("getThisCtrlrName");
    // The name is read and copied without entering Locked.
    ExportedCall::CopyText(buffer, TEXT_SIZE_NAME, GetControllerName().GetString());
}

OCA_CONTROLLER_API int getIPaddress(const char* name, char** address)
{
    return AddressOf("getIPaddress", name, address, Registry::Devices, false);
}

OCA_CONTROLLER_API int getCtrlrIP(const char* name, char** address)
{
    // Unlike getIPaddress, this returns 0 for a registered controller that has no recorded
    // address.
    return AddressOf("getCtrlrIP", name, address, Registry::Controllers, true);
}

OCA_CONTROLLER_API int getLanStatus(const char* name, int* status)
{
    return ReadNetworkAgentInt("getLanStatus", name, KorvellNetworkProxy::GetLanStatInfo, status);
}

OCA_CONTROLLER_API int getNumOutputChannels(const char* name, int* count)
{
    return ReadNetworkAgentInt("getNumOutputChannels", name, KorvellNetworkProxy::GetNumOutputChannels, count);
}

} // extern "C"

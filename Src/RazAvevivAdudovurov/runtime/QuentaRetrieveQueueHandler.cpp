/*
 * Drains the shared retrieve queue one session per pass on the polling thread. For each session it
 * runs a fixed sequence of device-manager reads and writes and prints each step with its status.
 * RunPass holds the administration mutex only while it pops the session and releases it before any
 * remote call. Helpers in the unnamed namespace format the results, draw a fresh reset key for
 * each run and stamp the message with the local time.
 */
#include "RazAvevivAdudovurov/runtime/QuentaRetrieveQueueHandler.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxy.h"
#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "RazAvevivAdudovurov/runtime/ApplicationMutexLock.h"

namespace
{
// Reset datagrams would come from this address (a documentation address:
// nothing real ever sends from it).
const char* const DIAGNOSTIC_RESET_ADDRESS = "192.0.2.1";
const OcaUint16 DIAGNOSTIC_RESET_PORT = 9999;
const char* const DIAGNOSTIC_INVENTORY_CODE = "Controller diagnostic";
const char* const DIAGNOSTIC_MESSAGE = "Controller diagnostic message ";

std::string StatusName(OcaStatus status)
{
    return ValueToString(status).GetString();
}

// Prints the value whatever the status, so a failed read shows the variable's initial value, for
// example false for GetLockable.
template <class Value>
void ShowRead(const char* step, OcaStatus status, const Value& value)
{
    std::printf("%s returned %s (status = %s)\n", step, ValueToString(value).GetString().c_str(),
                StatusName(status).c_str());
}

void ShowWrite(const char* step, OcaStatus status)
{
    std::printf("%s returned (status = %s)\n", step, StatusName(status).c_str());
}

// Drawn for each run of the sequence; never a constant of the program.
OcaBlobFixedLen<16> RandomResetKey()
{
    // Each draw is cut to its low byte, and sixteen draws fill the sixteen-byte key.
    std::random_device random;
    std::array<OcaUint8, 16> key{};
    for (OcaUint8& byte : key)
    {
        byte = static_cast<OcaUint8>(random());
    }
    return OcaBlobFixedLen<16>(key.data());
}

// Gives an empty text when the local time can't be found or doesn't fit the 32-byte buffer; the
// message then ends at its fixed prefix.
std::string LocalTime()
{
    const std::time_t now(std::time(nullptr));
    std::tm local{};
    char text[32] = {0};
    // localtime_r fills the local tm rather than shared static storage, which matters because this
    // runs on the retrieve thread.
    if ((nullptr != ::localtime_r(&now, &local)) &&
        (0 != std::strftime(text, sizeof(text), "%m/%d/%Y %H:%M:%S", &local)))
    {
        return text;
    }
    return std::string();
}
} // namespace

QuentaRetrieveQueueHandler::QuentaRetrieveQueueHandler(OcaSessionList& retrieveQueue,
                                                       std::atomic<bool>& retrieveRunning,
                                                       IOcfMutex& administrationLock)
    : QuentaPollingThread(retrieveRunning), m_retrieveQueue(retrieveQueue), m_administrationLock(administrationLock)
{
}

// Takes at most one session per pass, so with the 5 ms sleep a queue of three sessions needs at
// least three passes, about 15 ms.
void QuentaRetrieveQueueHandler::RunPass()
{
    OcaSessionID session(OCA_INVALID_SESSIONID);
    {
        const ApplicationMutexLock lock(&m_administrationLock,
                                        "Mutex could not be taken, communication with remote object not done");
        // A lock that can't be taken ends the pass just as an empty queue does, and the next pass
        // tries again.
        if (!lock || m_retrieveQueue.empty())
        {
            return;
        }
        session = m_retrieveQueue.front();
        // The session is removed before the lock is released, so no other holder of the mutex can
        // take the same session.
        m_retrieveQueue.erase(m_retrieveQueue.begin());
    }
    // Called after the lock's scope has ended, so none of the remote calls hold the administration
    // mutex.
    RunDiagnostics(session);
}

// Every step runs even if an earlier one fails. Device name, role and enabled are written back as
// they were read, so a fully successful run leaves them unchanged, while the inventory code, reset
// key and message are overwritten.
void QuentaRetrieveQueueHandler::RunDiagnostics(OcaSessionID session)
{
    const OcaONo deviceManager(OcaDeviceManager::OBJECT_NUMBER);
    OcaClassIdentification classIdentification;
    ShowRead("GetClassIdentification",
             OcaRootProxy::GetClassIdentification(session, deviceManager, classIdentification), classIdentification);
    OcaBoolean lockable(false);
    ShowRead("GetLockable", OcaRootProxy::GetLockable(session, deviceManager, lockable), lockable);
    // Lock then Unlock at once, so both calls are exercised and the object isn't left locked.
    ShowWrite("Lock", OcaRootProxy::Lock(session, deviceManager));
    ShowWrite("Unlock", OcaRootProxy::Unlock(session, deviceManager));
    OcaString role;
    ShowRead("GetRole", OcaRootProxy::GetRole(session, deviceManager, role), role);

    OcaUint16 version(0);
    ShowRead("GetOcaVersion", OcaDeviceManagerProxy::GetOcaVersion(session, version), version);
    OcaModelGUID guid;
    ShowRead("GetModelGUID", OcaDeviceManagerProxy::GetModelGUID(session, guid), guid);
    OcaString serialNumber;
    ShowRead("GetSerialNumber", OcaDeviceManagerProxy::GetSerialNumber(session, serialNumber), serialNumber);
    OcaString deviceName;
    ShowRead("GetDeviceName", OcaDeviceManagerProxy::GetDeviceName(session, deviceName), deviceName);
    ShowWrite("SetDeviceName", OcaDeviceManagerProxy::SetDeviceName(session, deviceName));
    OcaModelDescription description;
    ShowRead("GetModelDescription", OcaDeviceManagerProxy::GetModelDescription(session, description), description);
    OcaString deviceRole;
    ShowRead("GetDeviceRole", OcaDeviceManagerProxy::GetDeviceRole(session, deviceRole), deviceRole);
    ShowWrite("SetDeviceRole", OcaDeviceManagerProxy::SetDeviceRole(session, deviceRole));
    OcaString inventoryCode;
    ShowRead("GetUserInventoryCode", OcaDeviceManagerProxy::GetUserInventoryCode(session, inventoryCode),
             inventoryCode);
    ShowWrite("SetUserInventoryCode",
              OcaDeviceManagerProxy::SetUserInventoryCode(session, OcaString(DIAGNOSTIC_INVENTORY_CODE)));
    OcaBoolean enabled(false);
    ShowRead("GetEnabled", OcaDeviceManagerProxy::GetEnabled(session, enabled), enabled);
    ShowWrite("SetEnabled", OcaDeviceManagerProxy::SetEnabled(session, enabled));
    // Starts at zero so that a failed read prints as 0.
    OcaDeviceState state(static_cast<OcaDeviceState>(0));
    ShowRead("GetState", OcaDeviceManagerProxy::GetState(session, state), state);
    const Ocp1NetworkAddress resetAddress(OcaString(DIAGNOSTIC_RESET_ADDRESS), DIAGNOSTIC_RESET_PORT);
    // A new key for each run, paired with the documentation address that never sends.
    ShowWrite("SetResetKey", OcaDeviceManagerProxy::SetResetKey(session, RandomResetKey(), resetAddress));
    OcaResetCause resetCause(OCARESETCAUSE_POWER_ON);
    ShowRead("GetResetCause", OcaDeviceManagerProxy::GetResetCause(session, resetCause), resetCause);
    ShowWrite("ClearResetCause", OcaDeviceManagerProxy::ClearResetCause(session));
    OcaString message;
    ShowRead("GetMessage", OcaDeviceManagerProxy::GetMessage(session, message), message);
    // The fixed prefix followed directly by the timestamp, or the prefix alone when the time is
    // unavailable.
    ShowWrite("SetMessage",
              OcaDeviceManagerProxy::SetMessage(session, OcaString(std::string(DIAGNOSTIC_MESSAGE) + LocalTime())));
    OcaList<OcaManagerDescriptor> managers;
    const OcaStatus managersStatus(OcaDeviceManagerProxy::GetManagers(session, managers));
    // Cast to unsigned to match %u; the count is printed even when the call failed.
    std::printf("GetManagers returned %u managers (status = %s)\n", static_cast<unsigned>(managers.GetCount()),
                StatusName(managersStatus).c_str());
    for (OcaUint16 i(0); i < managers.GetCount(); ++i)
    {
        std::printf("  - %s\n", ValueToString(managers.GetItem(i)).GetString().c_str());
    }
    // Flushed so the whole report appears at once even when stdout is buffered, for example when
    // redirected to a file.
    std::fflush(stdout);
}

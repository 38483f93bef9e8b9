/*
 * Process-wide admission for exported calls: one mutex guards an accepting flag, a count of calls
 * in flight and the thread that opened the gate. Each ExportedCall enters the gate on construction
 * and, when admitted, leaves it on destruction, while Close clears the flag and pumps the main
 * loop until the count drops to zero. Lookup reads a registry map under the application mutex
 * through Locked. Remote runs a blocking call only for an admitted frame that is not on the
 * main-loop thread, and RemoteByName chains the two.
 */
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ApplicationMutexLock.h"
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"

namespace
{
std::mutex gs_gateMutex;
std::condition_variable gs_gateIdle;
bool gs_accepting(false);
unsigned gs_inFlight(0);
std::thread::id gs_eventThread;

const NameSessionMap& MapOf(Registry registry)
{
    return (Registry::Controllers == registry) ? sessionCtrlrMap2 : sessionMap2;
}
} // namespace

void ControllerCallGate::Open()
{
    std::lock_guard<std::mutex> lock(gs_gateMutex);
    gs_eventThread = std::this_thread::get_id();
    gs_accepting = true;
}

void ControllerCallGate::Close(const std::function<void()>& pump)
{
    std::unique_lock<std::mutex> lock(gs_gateMutex);
    gs_accepting = false;
    // The mutex is dropped around pump so that the pump and calls finishing on other threads can
    // reach Leave. wait_for returns at Leave's notify or after 1 ms, and then the count is checked
    // again.
    while (0 != gs_inFlight)
    {
        lock.unlock();
        pump();
        lock.lock();
        static_cast<void>(gs_gateIdle.wait_for(lock, std::chrono::milliseconds(1)));
    }
}

// A refused call is not counted, so only admitted frames may call Leave.
bool ControllerCallGate::Enter()
{
    std::lock_guard<std::mutex> lock(gs_gateMutex);
    if (gs_accepting)
    {
        ++gs_inFlight;
    }
    return gs_accepting;
}

void ControllerCallGate::Leave()
{
    std::lock_guard<std::mutex> lock(gs_gateMutex);
    --gs_inFlight;
    // Wakes a Close that is waiting for the count to reach zero.
    gs_gateIdle.notify_all();
}

bool ControllerCallGate::IsEventThread()
{
    std::lock_guard<std::mutex> lock(gs_gateMutex);
    // False once the gate is closed, even on the thread that opened it.
    return gs_accepting && (std::this_thread::get_id() == gs_eventThread);
}

bool ControllerCallGate::Accepting()
{
    std::lock_guard<std::mutex> lock(gs_gateMutex);
    return gs_accepting;
}

ExportedCall::ExportedCall(const char* functionName) : m_name(functionName), m_admitted(false)
{
    // The entry trace comes before admission, so refused calls are traced too.
    PrintAndLog("\n+++ " + m_name + " +++", "+++ " + m_name + " +++");
    m_admitted = ControllerCallGate::Enter();
}

ExportedCall::~ExportedCall()
{
    // The exit line is part of the call: a stop waiting for the call goes on
    // only after it.
    PrintAndLog("\n--- " + m_name + " ---", "--- " + m_name + " ---");
    if (m_admitted)
    {
        ControllerCallGate::Leave();
    }
}

char* ExportedCall::HandOutText(char** out, std::size_t size)
{
    if (nullptr == out)
    {
        return nullptr;
    }
    // A failed allocation stores null through out and returns it.
    char* buffer(static_cast<char*>(std::calloc(size, 1)));
    *out = buffer;
    return buffer;
}

void ExportedCall::CopyText(char* buffer, std::size_t size, const std::string& text)
{
    if ((nullptr == buffer) || (0 == size))
    {
        return;
    }
    // Example: 120 bytes of text into a 100-byte buffer copies 99 bytes and puts the terminator at
    // index 99.
    const std::size_t length(std::min(text.size(), size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

bool ExportedCall::Locked(const std::function<void()>& body)
{
    // The admission keeps the application mutex alive until Leave.
    if (!m_admitted)
    {
        // For a refused call, neither the mutex nor body is touched.
        return false;
    }
    const ApplicationMutexLock lock(bpt_cmd_mutex);
    if (!lock)
    {
        return false;
    }
    body();
    return true;
}

OcaSessionID ExportedCall::Lookup(Registry registry, const char* name)
{
    OcaSessionID session(OCA_INVALID_SESSIONID);
    if (nullptr != name)
    {
        // session stays invalid when the name is absent, the call was refused or the mutex could
        // not be taken.
        const std::string key(name);
        static_cast<void>(Locked([&]() {
            const NameSessionMap& map(MapOf(registry));
            const NameSessionMap::const_iterator entry(map.find(key));
            if (map.end() != entry)
            {
                session = entry->second;
            }
        }));
    }
    return session;
}

OcaStatus ExportedCall::Remote(const std::function<OcaStatus()>& call)
{
    if (!m_admitted)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // The main loop would have to deliver the answer that this call waits for.
    if (ControllerCallGate::IsEventThread())
    {
        printToLogFile("remote call from the event thread refused");
        return OCASTATUS_PROCESSING_FAILED;
    }
    return call();
}

int RemoteByName(const char* functionName, Registry registry, const char* name,
                 const std::function<OcaStatus(OcaSessionID)>& call)
{
    ExportedCall frame(functionName);
    const OcaSessionID session(frame.Lookup(registry, name));
    if (OCA_INVALID_SESSIONID == session)
    {
        // An unknown name, a refused call or a failed mutex all end here without a remote call.
        return 0;
    }
    // The frame is destroyed after the result is computed, so the exit trace follows the remote
    // call.
    return (OCASTATUS_OK == frame.Remote([&]() { return call(session); })) ? 1 : 0;
}

extern "C" OCA_CONTROLLER_API void clearPointer(char* text)
{
    // Releases a buffer from HandOutText; free on null does nothing.
    std::free(text);
}

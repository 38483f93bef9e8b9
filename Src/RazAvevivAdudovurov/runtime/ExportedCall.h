#ifndef RAZAVEVIVADUDOVUROV_EXPORTEDCALL_H
#define RAZAVEVIVADUDOVUROV_EXPORTEDCALL_H

#include <cstddef>
#include <functional>
#include <string>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"

// Admission of exported calls. The stack exists only between the start and
// the stop; the gate lets a call reach the application mutex, the registry
// and the stack only while the controller accepts calls, and the stop waits
// for the calls in flight before it tears anything down.
class ControllerCallGate
{
public:
    // The start: the application mutex exists; calls are accepted from now
    // on. The calling thread is the one that runs the main loop.
    static void Open();
    // The stop: refuses new calls, then waits for the ones in flight,
    // running pump between checks (their answers come from the main loop).
    static void Close(const std::function<void()>& pump);
    // True (and counted in flight) while calls are accepted.
    static bool Enter();
    static void Leave();
    // Whether the calling thread runs the main loop (and the host callbacks).
    static bool IsEventThread();
    // Whether calls are accepted now.
    static bool Accepting();
};

// Which name-keyed registry map a function looks in.
enum class Registry
{
    Devices,
    Controllers
};

// Heap text results of the exported functions, in bytes.
constexpr std::size_t TEXT_SIZE_NAME = 100;
constexpr std::size_t TEXT_SIZE_PEER_INFO = 250;
constexpr std::size_t TEXT_SIZE_LIST = 2000;

// The frame of one exported function: the entry trace at construction, the
// admission, the registry look-up under the application mutex, the remote
// step, and the exit trace at destruction.
class ExportedCall
{
public:
    explicit ExportedCall(const char* functionName);
    ~ExportedCall();

    // A zero-filled heap buffer of size bytes, stored through out first (a
    // null out gets nothing); released by the host with clearPointer.
    static char* HandOutText(char** out, std::size_t size);
    // Copies at most size - 1 bytes of text; the buffer stays terminated.
    static void CopyText(char* buffer, std::size_t size, const std::string& text);

    // The session registered under the name, 0 when the name is unknown
    // (or null), the call was not admitted or the mutex failed.
    OcaSessionID Lookup(Registry registry, const char* name);
    // Runs body under the application mutex; false when it could not.
    bool Locked(const std::function<void()>& body);
    // Runs a blocking remote call. On the main-loop thread it would wait
    // for answers that only that thread receives: refused at once.
    OcaStatus Remote(const std::function<OcaStatus()>& call);

private:
    ExportedCall(const ExportedCall&) = delete;
    ExportedCall& operator=(const ExportedCall&) = delete;

    std::string m_name;
    bool m_admitted;
};

// The common shape of a getter that asks a device: look the name up and,
// when it is known, run the remote call; 1 when it returned status 0.
int RemoteByName(const char* functionName, Registry registry, const char* name,
                 const std::function<OcaStatus(OcaSessionID)>& call);

#endif // RAZAVEVIVADUDOVUROV_EXPORTEDCALL_H

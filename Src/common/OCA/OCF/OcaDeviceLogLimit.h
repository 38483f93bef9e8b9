#ifndef OCADEVICELOGLIMIT_H
#define OCADEVICELOGLIMIT_H

#include <cstdint>
#include <mutex>
#include <string>
#include <tuple>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/Utilities/LogRateLimiter.h"

// Lines that a device's messages cause, which a device could repeat on every
// message it sends. While the command handler handles a message from a
// device (a Scope on the handling thread), each kind of such line is written
// once per device, then at most once per interval with the number left out
// before it; the device is the message's session or, for a datagram
// (session 0), the address it came from. Outside such handling (a local
// call) every line is written.
class OcaDeviceLogLimit
{
public:
    // Marks the current thread as handling a message of the session (for a
    // datagram, of the sender) while it lasts.
    class Scope
    {
    public:
        Scope(OcaDeviceLogLimit& limit, OcaSessionID sessionID, const std::string& sender);
        ~Scope();

    private:
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        friend class OcaDeviceLogLimit;
        OcaDeviceLogLimit& m_limit;
        OcaSessionID m_sessionID;
        const std::string& m_sender;
        const Scope* m_outer;
    };

    OcaDeviceLogLimit() = default;

    // Whether a line of the kind (its format text) is to be written now;
    // leftOut: the lines of the kind from the same device left out since the
    // last one written.
    static bool Admit(const char* kind, UINT32& leftOut);

private:
    OcaDeviceLogLimit(const OcaDeviceLogLimit&) = delete;
    OcaDeviceLogLimit& operator=(const OcaDeviceLogLimit&) = delete;

    bool AdmitFrom(const Scope& scope, const char* kind, UINT32& leftOut);

    // The kind (where its format text lies), the session, the sender.
    typedef std::tuple<std::uintptr_t, OcaSessionID, std::string> Key;
    std::mutex m_mutex;
    KeyedLogRateLimiter<Key> m_lines;
};

// A line that a device's message causes, limited as above.
#define OCA_LOG_FROM_DEVICE_(level, header, msg, ...)                                              \
    do                                                                                             \
    {                                                                                              \
        UINT32 ocaLinesLeftOut_(0);                                                                \
        if (OcaDeviceLogLimit::Admit(msg, ocaLinesLeftOut_))                                       \
        {                                                                                          \
            OCA_LOG_ADMITTED_PARAMS_(level, header, ocaLinesLeftOut_, msg, ##__VA_ARGS__);         \
        }                                                                                          \
    } while (false)
#define OCA_LOG_ERROR_FROM_DEVICE(msg, ...)                                                        \
    OCA_LOG_FROM_DEVICE_(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, msg, ##__VA_ARGS__)
#define OCA_LOG_WARNING_FROM_DEVICE(msg, ...)                                                      \
    OCA_LOG_FROM_DEVICE_(OCA_LOG_LVL_WARNING, OCA_WARNING_MESSAGE_HEADER, msg, ##__VA_ARGS__)

#endif // OCADEVICELOGLIMIT_H

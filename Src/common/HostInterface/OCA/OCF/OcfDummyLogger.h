#ifndef OCF_DUMMY_LOGGER_H
#define OCF_DUMMY_LOGGER_H

#include <atomic>

#include "common/HostInterface/OCA/OCF/IOcfLog.h"

// Fallback logger used while the host interface holds no logger: prints to
// standard output, takes no lock and has no sinks.
class OcfDummyLogger : public IOcfLog
{
public:
    static OcfDummyLogger& GetInstance();
    static void FreeInstance();

    void LogMessage(UINT8 logLevel, const char* type, const char* file, UINT32 lineNumber,
                    const char* message, ...) override __attribute__((format(printf, 6, 7)));
    void SetLogLevel(UINT8 logLevel) override;
    bool AddLogger(IOcfLogger& logger) override;
    bool RemoveLogger(IOcfLogger& logger) override;

private:
    OcfDummyLogger();
    ~OcfDummyLogger() override;
    OcfDummyLogger(const OcfDummyLogger&) = delete;
    OcfDummyLogger& operator=(const OcfDummyLogger&) = delete;

    std::atomic<UINT8> m_maxLogLevel;
};

#endif // OCF_DUMMY_LOGGER_H

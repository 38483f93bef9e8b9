#ifndef LINUX_OCF_LOGGER_H
#define LINUX_OCF_LOGGER_H

#include <atomic>
#include <pthread.h>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfLog.h"

// The logger of the stack: filters by level, formats one time-stamped line
// and hands it to every sink, one line at a time.
class LinuxOcfLogger : public IOcfLog
{
public:
    LinuxOcfLogger();
    ~LinuxOcfLogger() override;

    void LogMessage(UINT8 logLevel, const char* type, const char* file, UINT32 lineNumber,
                    const char* message, ...) override __attribute__((format(printf, 6, 7)));
    void SetLogLevel(UINT8 logLevel) override;
    bool AddLogger(IOcfLogger& logger) override;
    bool RemoveLogger(IOcfLogger& logger) override;

    static const std::size_t MAX_MESSAGE_SIZE = 1024;
    static const std::size_t MAX_OCA_LOG_MESSAGE_HEADER_SIZE = 512;

private:
    LinuxOcfLogger(const LinuxOcfLogger&) = delete;
    LinuxOcfLogger& operator=(const LinuxOcfLogger&) = delete;

    typedef std::vector<IOcfLogger*> LoggerList;
    static const std::size_t INITIAL_LOGGER_LIST_SIZE = 16;

    char m_message[MAX_MESSAGE_SIZE];
    char m_fullLogMessage[MAX_MESSAGE_SIZE + MAX_OCA_LOG_MESSAGE_HEADER_SIZE];
    // Read by every log call without the mutex.
    std::atomic<UINT8> m_logLevel;
    LoggerList m_loggerList;
    pthread_mutex_t m_mutex;
    bool m_mutexInitialized;
};

#endif // LINUX_OCF_LOGGER_H

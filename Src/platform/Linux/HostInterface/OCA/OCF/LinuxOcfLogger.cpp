/*
 * Filters log calls by a level read without locking. It then takes one mutex, formats the text and
 * a time-stamped header into two member buffers, and passes the line to each registered sink in
 * order. The mutex guards both buffers and the sink list, so AddLogger and RemoveLogger wait for a
 * line in progress. Sinks are held as pointers and never deleted here; the caller keeps each one
 * alive until it is removed. Failures of the logger itself go to standard output, because logging
 * them would recurse.
 */
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfLogger.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/Linux/HostInterface/OCA/OCF/LinuxCancellationGuard.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfClockSource.h"

LinuxOcfLogger::LinuxOcfLogger()
    : m_message(), m_fullLogMessage(), m_logLevel(OCA_LOG_LVL_ERROR), m_loggerList(), m_mutex(),
      m_mutexInitialized(false)
{
    m_loggerList.reserve(INITIAL_LOGGER_LIST_SIZE);
    int result = ::pthread_mutex_init(&m_mutex, nullptr);
    if (0 != result)
    {
        std::printf("Could not create mutex for the logger, errorcode=%d", result);
        return;
    }
    m_mutexInitialized = true;
}

LinuxOcfLogger::~LinuxOcfLogger()
{
    if (m_mutexInitialized)
    {
        int result = ::pthread_mutex_destroy(&m_mutex);
        if (0 != result)
        {
            std::printf("Mutex object close handle failure, errorcode=%d", result);
        }
    }
    m_loggerList.clear();
}

void LinuxOcfLogger::LogMessage(UINT8 logLevel, const char* type, const char* file, UINT32 lineNumber,
                                const char* message, ...)
{
    // A message is dropped when its level number exceeds the current one, which starts at
    // OCA_LOG_LVL_ERROR.
    if (logLevel > m_logLevel.load(std::memory_order_relaxed))
    {
        return;
    }
    if (!m_mutexInitialized)
    {
        std::printf("The logger mutex is not initialized\n");
        return;
    }
    // Sinks may reach cancellation points; a cancel must never leave the
    // logger mutex taken.
    LinuxCancellationGuard noCancel;
    int result = ::pthread_mutex_lock(&m_mutex);
    if (0 != result)
    {
        std::printf("Could not take the logger mutex, errorcode=%d\n", result);
        return;
    }

    va_list args;
    va_start(args, message);
    // Text longer than MAX_MESSAGE_SIZE minus one characters is cut off; only a formatting failure
    // empties it.
    int formatted = std::vsnprintf(m_message, sizeof(m_message), message, args);
    va_end(args);
    if (formatted < 0)
    {
        m_message[0] = '\0';
    }

    UINT64 seconds = 0;
    UINT32 nanoSeconds = 0;
    static_cast<void>(LinuxOcfClockSource::GetCurrent().GetRealTime(seconds, nanoSeconds));
    const time_t calendarSeconds = static_cast<time_t>(seconds);
    struct tm local;
    if (nullptr == ::localtime_r(&calendarSeconds, &local))
    {
        // If the conversion fails, the zeroed fields print as 1900-01-00T00:00:00.
        local = tm();
    }
    // Converts nanoseconds to whole milliseconds: for example, 123456789 becomes 123.
    const unsigned milliSeconds = static_cast<unsigned>((nanoSeconds / 1000u) / 1000u);

    errno = 0;
    int length = std::snprintf(m_fullLogMessage, sizeof(m_fullLogMessage),
                               "%04d-%02d-%02dT%02d:%02d:%02d.%03d %s%s(%u) %s", local.tm_year + 1900,
                               local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                               static_cast<int>(milliSeconds), type, file, static_cast<unsigned>(lineNumber),
                               m_message);
    if (length < 0)
    {
        std::printf("Formatting the full log message failed, errorcode=%d\n", errno);
    }
    else
    {
        // Each sink gets its own string and runs with the mutex held, so a sink must not log
        // through this logger or change the sink list.
        for (IOcfLogger* pSink : m_loggerList)
        {
            pSink->LogInternal(logLevel, std::string(m_fullLogMessage));
        }
    }

    result = ::pthread_mutex_unlock(&m_mutex);
    if (0 != result)
    {
        std::printf("Could not release the logger mutex, errorcode=%d\n", result);
    }
}

void LinuxOcfLogger::SetLogLevel(UINT8 logLevel)
{
    m_logLevel.store(logLevel, std::memory_order_relaxed);
}

bool LinuxOcfLogger::AddLogger(IOcfLogger& logger)
{
    LinuxCancellationGuard noCancel;
    ::pthread_mutex_lock(&m_mutex);
    // There is no duplicate check: a sink added twice receives each line twice, and RemoveLogger
    // takes out one entry per call.
    m_loggerList.push_back(&logger);
    ::pthread_mutex_unlock(&m_mutex);
    return true;
}

bool LinuxOcfLogger::RemoveLogger(IOcfLogger& logger)
{
    LinuxCancellationGuard noCancel;
    ::pthread_mutex_lock(&m_mutex);
    LoggerList::iterator found = std::find(m_loggerList.begin(), m_loggerList.end(), &logger);
    if (m_loggerList.end() != found)
    {
        m_loggerList.erase(found);
    }
    ::pthread_mutex_unlock(&m_mutex);
    return true;
}

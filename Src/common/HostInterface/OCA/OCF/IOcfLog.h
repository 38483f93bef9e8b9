#ifndef IOCF_LOG_H
#define IOCF_LOG_H

#include <string>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Levels: a message is delivered when its level is at most the logger's level.
static const UINT8 OCA_LOG_LVL_NONE = 0;
static const UINT8 OCA_LOG_LVL_ERROR = 10;
static const UINT8 OCA_LOG_LVL_WARNING = 20;
static const UINT8 OCA_LOG_LVL_INFO = 30;
static const UINT8 OCA_LOG_LVL_TRACE = 40;

#define OCA_ERROR_MESSAGE_HEADER "Error:"
#define OCA_WARNING_MESSAGE_HEADER "Warning:"
#define OCA_INFO_MESSAGE_HEADER "Info:"
#define OCA_TRACE_MESSAGE_HEADER "Trace:"

// The logger of the stack: filters by level, formats one line and hands it to
// its sinks.
class IOcfLog
{
public:
    // A sink receives every delivered line (without line end). Sinks are not
    // owned by the logger and must not log through the logger that calls them.
    class IOcfLogger
    {
    public:
        virtual void LogInternal(UINT8 logLevel, const std::string& message) = 0;
        virtual ~IOcfLogger() {}
    };

    virtual ~IOcfLog() {}

    virtual void LogMessage(UINT8 logLevel, const char* type, const char* file, UINT32 lineNumber,
                            const char* message, ...) __attribute__((format(printf, 6, 7))) = 0;
    virtual void SetLogLevel(UINT8 logLevel) = 0;
    virtual bool AddLogger(IOcfLogger& logger) = 0;
    virtual bool RemoveLogger(IOcfLogger& logger) = 0;
};

#endif // IOCF_LOG_H

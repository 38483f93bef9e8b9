#ifndef OCF_LOG_H
#define OCF_LOG_H

#include "common/HostInterface/OCA/OCF/IOcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"

// Logging forms of the stack: level, prefix, source file and line are filled
// in here. The plain forms log a fixed text; the _PARAMS forms take a printf
// format and its arguments.
#define OCA_LOG_MESSAGE_(level, header, msg)                                                       \
    OcfHostInterface::GetLogger().LogMessage((level), header, __FILE__,                           \
                                             static_cast<UINT32>(__LINE__), "%s",                 \
                                             static_cast<const char*>(msg))
#define OCA_LOG_MESSAGE_PARAMS_(level, header, msg, ...)                                           \
    OcfHostInterface::GetLogger().LogMessage((level), header, __FILE__,                           \
                                             static_cast<UINT32>(__LINE__), msg, ##__VA_ARGS__)

#define OCA_LOG_ERROR(msg) OCA_LOG_MESSAGE_(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, msg)
#define OCA_LOG_WARNING(msg) OCA_LOG_MESSAGE_(OCA_LOG_LVL_WARNING, OCA_WARNING_MESSAGE_HEADER, msg)
#define OCA_LOG_INFO(msg) OCA_LOG_MESSAGE_(OCA_LOG_LVL_INFO, OCA_INFO_MESSAGE_HEADER, msg)
#define OCA_LOG_TRACE(msg) OCA_LOG_MESSAGE_(OCA_LOG_LVL_TRACE, OCA_TRACE_MESSAGE_HEADER, msg)

#define OCA_LOG_ERROR_PARAMS(msg, ...)                                                             \
    OCA_LOG_MESSAGE_PARAMS_(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, msg, ##__VA_ARGS__)
#define OCA_LOG_WARNING_PARAMS(msg, ...)                                                           \
    OCA_LOG_MESSAGE_PARAMS_(OCA_LOG_LVL_WARNING, OCA_WARNING_MESSAGE_HEADER, msg, ##__VA_ARGS__)
#define OCA_LOG_INFO_PARAMS(msg, ...)                                                              \
    OCA_LOG_MESSAGE_PARAMS_(OCA_LOG_LVL_INFO, OCA_INFO_MESSAGE_HEADER, msg, ##__VA_ARGS__)
#define OCA_LOG_TRACE_PARAMS(msg, ...)                                                             \
    OCA_LOG_MESSAGE_PARAMS_(OCA_LOG_LVL_TRACE, OCA_TRACE_MESSAGE_HEADER, msg, ##__VA_ARGS__)

// A line that a rate limiter (LogRateLimiter) admitted: as it stands when
// none like it was left out before it, else with their number.
#define OCA_LOG_ADMITTED_PARAMS_(level, header, leftOut, msg, ...)                                 \
    ((0 == (leftOut)) ? OCA_LOG_MESSAGE_PARAMS_(level, header, msg, ##__VA_ARGS__)                 \
                      : OCA_LOG_MESSAGE_PARAMS_(level, header, msg " (%u similar lines not logged)", \
                                                ##__VA_ARGS__, static_cast<unsigned int>(leftOut)))
#define OCA_LOG_ERROR_ADMITTED(leftOut, msg, ...)                                                  \
    OCA_LOG_ADMITTED_PARAMS_(OCA_LOG_LVL_ERROR, OCA_ERROR_MESSAGE_HEADER, leftOut, msg, ##__VA_ARGS__)
#define OCA_LOG_WARNING_ADMITTED(leftOut, msg, ...)                                                \
    OCA_LOG_ADMITTED_PARAMS_(OCA_LOG_LVL_WARNING, OCA_WARNING_MESSAGE_HEADER, leftOut, msg, ##__VA_ARGS__)

#endif // OCF_LOG_H

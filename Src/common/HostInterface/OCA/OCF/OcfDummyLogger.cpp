/*
 * Prints log lines to standard output through a lazily made singleton. FreeInstance deletes it,
 * and a later GetInstance makes a fresh one that starts again at the default level.
 */
#include "common/HostInterface/OCA/OCF/OcfDummyLogger.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace
{
// Logging may start from any thread before anything else exists, so the
// singleton is made under a lock.
std::mutex gs_instanceMutex;
OcfDummyLogger* gs_pInstance = nullptr;
}

OcfDummyLogger& OcfDummyLogger::GetInstance()
{
    std::lock_guard<std::mutex> lock(gs_instanceMutex);
    if (nullptr == gs_pInstance)
    {
        gs_pInstance = new OcfDummyLogger();
    }
    return *gs_pInstance;
}

void OcfDummyLogger::FreeInstance()
{
    std::lock_guard<std::mutex> lock(gs_instanceMutex);
    delete gs_pInstance;
    gs_pInstance = nullptr;
}

// Starts at the trace level, so every level up to 40 is printed until SetLogLevel lowers it.
OcfDummyLogger::OcfDummyLogger() : m_maxLogLevel(OCA_LOG_LVL_TRACE)
{
}

OcfDummyLogger::~OcfDummyLogger()
{
}

void OcfDummyLogger::LogMessage(UINT8 logLevel, const char* type, const char* file,
                                UINT32 lineNumber, const char* message, ...)
{
    if (logLevel <= m_maxLogLevel.load())
    {
        std::printf("%s%s(%u) ", type, file, static_cast<unsigned>(lineNumber));
        va_list args;
        va_start(args, message);
        std::vprintf(message, args);
        va_end(args);
        std::printf("\n");
        std::fflush(stdout);
    }
}

void OcfDummyLogger::SetLogLevel(UINT8 logLevel)
{
    m_maxLogLevel.store(logLevel);
}

bool OcfDummyLogger::AddLogger(IOcfLogger& /*logger*/)
{
    // No sinks are kept, so adding or removing one always reports failure.
    return false;
}

bool OcfDummyLogger::RemoveLogger(IOcfLogger& /*logger*/)
{
    return false;
}

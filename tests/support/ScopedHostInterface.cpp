/*
 * Sets up the host interface singleton for one test in the constructor and undoes it in the
 * destructor, routing its logger into the owned sink.
 */
#include "support/ScopedHostInterface.h"

// Members initialise in declaration order: the directory before the config path, and the path
// before the factory that takes it.
ScopedHostInterface::ScopedHostInterface(UINT8 logLevel, UINT16 nrTimers, UINT16 nrSemaphores, UINT16 nrMutexes,
                                         UINT16 nrThreads)
    : m_directory(), m_configFile(m_directory.File("OcfConfig.ini")), m_factory(m_configFile), m_sink(),
      m_initialized(false)
{
    OcfHostInterface& hostInterface = OcfHostInterface::GetInstance();
    // The result is only stored; construction goes on when it is false, and Initialized reports
    // it.
    m_initialized = hostInterface.Initialize(m_factory, nrTimers, nrSemaphores, nrMutexes, nrThreads);
    OcfHostInterface::GetLogger().SetLogLevel(logLevel);
    OcfHostInterface::GetLogger().AddLogger(m_sink);
}

ScopedHostInterface::~ScopedHostInterface()
{
    // The sink is removed first because it is a member destroyed right after this body.
    OcfHostInterface::GetLogger().RemoveLogger(m_sink);
    OcfHostInterface::GetInstance().Terminate();
    OcfHostInterface::FreeInstance();
}

OcfHostInterface& ScopedHostInterface::HostInterface()
{
    return OcfHostInterface::GetInstance();
}

RecordingLogSink& ScopedHostInterface::Sink()
{
    return m_sink;
}

const std::string& ScopedHostInterface::ConfigFile() const
{
    return m_configFile;
}

bool ScopedHostInterface::Initialized() const
{
    return m_initialized;
}

#ifndef TESTS_SUPPORT_SCOPEDHOSTINTERFACE_H
#define TESTS_SUPPORT_SCOPEDHOSTINTERFACE_H

#include <string>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "platform/Linux/HostInterface/OCA/OCF/OcfHostInterfaceLinuxFactory.h"
#include "support/RecordingLogSink.h"
#include "support/TemporaryDirectory.h"

// The OCF host interface, initialised for one test: the configuration file
// lives in a temporary directory, every log line up to the given level goes
// to a recording sink, and everything is terminated and freed at the end.
// Pool capacities default to on-demand.
class ScopedHostInterface
{
public:
    explicit ScopedHostInterface(UINT8 logLevel = OCA_LOG_LVL_TRACE, UINT16 nrTimers = 0, UINT16 nrSemaphores = 0,
                                 UINT16 nrMutexes = 0, UINT16 nrThreads = 0);
    ~ScopedHostInterface();

    OcfHostInterface& HostInterface();
    RecordingLogSink& Sink();
    // Full path of the configuration file.
    const std::string& ConfigFile() const;
    // Result of OcfHostInterface::Initialize.
    bool Initialized() const;

private:
    ScopedHostInterface(const ScopedHostInterface&) = delete;
    ScopedHostInterface& operator=(const ScopedHostInterface&) = delete;

    TemporaryDirectory m_directory;
    std::string m_configFile;
    OcfHostInterfaceLinuxFactory m_factory;
    RecordingLogSink m_sink;
    bool m_initialized;
};

#endif

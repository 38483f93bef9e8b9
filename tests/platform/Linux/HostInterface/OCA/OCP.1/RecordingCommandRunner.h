#ifndef TESTS_RECORDING_COMMAND_RUNNER_H
#define TESTS_RECORDING_COMMAND_RUNNER_H

#include <string>
#include <vector>

#include "platform/Linux/HostInterface/OCA/OCP.1/ISystemCommandRunner.h"

// Records every command instead of running it, and answers a chosen status.
class RecordingCommandRunner : public ISystemCommandRunner
{
public:
    int Run(const std::vector<std::string>& arguments) override
    {
        m_calls.push_back(arguments);
        return m_status;
    }

    std::vector<std::vector<std::string>> m_calls;
    int m_status = 0;
};

#endif

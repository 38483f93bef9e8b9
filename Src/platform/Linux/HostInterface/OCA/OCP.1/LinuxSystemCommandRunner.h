#ifndef LINUX_SYSTEM_COMMAND_RUNNER_H
#define LINUX_SYSTEM_COMMAND_RUNNER_H

#include "platform/Linux/HostInterface/OCA/OCP.1/ISystemCommandRunner.h"

// Starts the program with posix_spawn and waits for its exit.
class LinuxSystemCommandRunner : public ISystemCommandRunner
{
public:
    int Run(const std::vector<std::string>& arguments) override;
};

#endif // LINUX_SYSTEM_COMMAND_RUNNER_H

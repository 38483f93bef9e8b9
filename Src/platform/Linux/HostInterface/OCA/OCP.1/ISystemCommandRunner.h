#ifndef ISYSTEM_COMMAND_RUNNER_H
#define ISYSTEM_COMMAND_RUNNER_H

#include <string>
#include <vector>

// Runs a system program with a fixed argument vector (the first entry is the
// program's full path) and waits for it. Never through a shell, so no text of
// the arguments can change what is run.
class ISystemCommandRunner
{
public:
    virtual ~ISystemCommandRunner() {}

    // The program's exit status; -1 when it could not be run or did not exit
    // normally.
    virtual int Run(const std::vector<std::string>& arguments) = 0;
};

#endif // ISYSTEM_COMMAND_RUNNER_H

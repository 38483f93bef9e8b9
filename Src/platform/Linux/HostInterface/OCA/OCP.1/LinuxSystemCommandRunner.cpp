/*
 * Runs an external program and blocks until it ends. The first argument is both the program's path
 * and its own first argument, because posix_spawn does no PATH search. The child inherits this
 * process's environment. The result is the child's exit code, or -1 when the list is empty, the
 * spawn or the wait fails, or the child did not exit normally.
 */
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxSystemCommandRunner.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

#include "common/HostInterface/OCA/OCF/OcfLog.h"

extern char** environ;

int LinuxSystemCommandRunner::Run(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
    {
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
    {
        // posix_spawn takes non-const pointers but does not write through them. The strings stay
        // alive because the caller's vector outlives the spawn.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // The argument vector must end with a null pointer.
    argv.push_back(nullptr);

    pid_t child = 0;
    int rc = ::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (0 != rc)
    {
        OCA_LOG_ERROR_PARAMS("Unable to run %s, errorcode=%d", argv[0], rc);
        return -1;
    }
    int status = 0;
    pid_t waited = 0;
    // Retrying on EINTR keeps a signal from abandoning the wait and leaving a zombie.
    do
    {
        waited = ::waitpid(child, &status, 0);
    } while ((-1 == waited) && (EINTR == errno));
    if (-1 == waited)
    {
        OCA_LOG_ERROR_PARAMS("Waiting for %s failed, errorcode=%d", argv[0], errno);
        return -1;
    }
    // A child killed by a signal gives -1, the same as a failed spawn.
    if (!WIFEXITED(status))
    {
        return -1;
    }
    return WEXITSTATUS(status);
}

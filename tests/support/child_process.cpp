/*
 * Forks, runs the body in the child and waits for its exit code.
 */
#include "support/child_process.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

int RunInChildProcess(const std::function<int()> &body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        std::_Exit(body()); // no test framework teardown in the child
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    // Only the low eight bits of the body's result arrive, so 256 would read as 0.
    return WEXITSTATUS(status);
}

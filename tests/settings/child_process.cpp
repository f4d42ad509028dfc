/*
 * Forks a child for a test step and reduces its end to one number. The second function belongs
 * inside such a child, since its change of user cannot be undone.
 */
#include "child_process.h"

#include <cstdlib>
#include <grp.h>
#include <sys/stat.h>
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
    // Only the low eight bits of body's result survive: 256 would come back as 0.
    return WEXITSTATUS(status);
}

bool TakeNoNewFileIn(const std::string &folder, const std::string &file)
{
    if (geteuid() == 0) {
        const uid_t nobody = 65534;
        // Owners and groups are changed first, because after setuid the process no longer has the
        // right to change them.
        if (chown(folder.c_str(), nobody, nobody) != 0 || chown(file.c_str(), nobody, nobody) != 0 ||
            setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            return false;
    }
    return chmod(folder.c_str(), 0500) == 0 && access(file.c_str(), R_OK | W_OK) == 0;
}

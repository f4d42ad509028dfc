/*
 * Stages failing settings writes in a child process, whose lowered limits and changed user end
 * with it, and turns its exit code into a result, or into none for kCannotStage.
 */
#include "settings_helpers.h"

#include "core/settings.h"
#include "platform/ini_file.h"

#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

std::string WriteError(const std::string &path, std::uint8_t language, std::int32_t tocWidth)
{
    try {
        WriteSettings(path, language, tocWidth);
    } catch (const EIniFileException &e) {
        return e.what();
    }
    return "no error";
}

bool LimitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
    const rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

namespace {

bool takeNoNewFileIn(const std::string &folder, const std::string &file)
{
    if (geteuid() == 0) {
        const uid_t nobody = 65534;
        // The user changes last: after setuid the child is no longer root and could neither give
        // the folder and file away nor drop its groups.
        if (chown(folder.c_str(), nobody, nobody) != 0 ||
            chown(file.c_str(), nobody, nobody) != 0 || setgroups(0, nullptr) != 0 ||
            setgid(nobody) != 0 || setuid(nobody) != 0)
            return false;
    }
    // Mode 0500 lets the owner list and enter the folder but create nothing in it.
    return chmod(folder.c_str(), 0500) == 0 && access(file.c_str(), R_OK | W_OK) == 0;
}

} // namespace

std::optional<int> RunWithNoNewFileIn(const std::string &folder, const std::string &file,
                                      const std::function<int()> &body)
{
    const int result = RunInChildProcess([&] {
        if (!takeNoNewFileIn(folder, file))
            return kCannotStage;
        return body();
    });
    // The mode belongs to the folder and outlives the child, so the parent puts it back even when
    // staging failed.
    chmod(folder.c_str(), 0700);
    if (result == kCannotStage)
        return std::nullopt;
    return result;
}

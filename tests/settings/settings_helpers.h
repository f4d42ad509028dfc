#pragma once
// Writing the settings under failures staged in a child process (see RunInChildProcess).

#include "support/child_process.h"

#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

// Calls WriteSettings and returns the message of the EIniFileException it raised, or "no error".
std::string WriteError(const std::string &path, std::uint8_t language, std::int32_t tocWidth);

// In a child: no file may grow beyond bytes, and a write past that fails instead of killing the
// process. The limit binds root too. False when it cannot be set.
bool LimitFileSize(rlim_t bytes);

// What a body run by RunWithNoNewFileIn returns when a failure it needs cannot be staged here.
constexpr int kCannotStage = 77;

// Runs body in a child in which folder takes no new file while file, inside it, stays readable
// and writable; afterwards the folder gets its rights back. Permissions do not stop root, so as
// root the child becomes the unprivileged user "nobody", owner of both. Returns body's result, or
// nothing when this cannot be staged here (e.g. a folder above is closed to "nobody") or body
// returned kCannotStage.
std::optional<int> RunWithNoNewFileIn(const std::string &folder, const std::string &file,
                                      const std::function<int()> &body);

// Runs body in a child with a small file system of its own (tmpfs, bytes in size) mounted over
// folder, in a mount namespace of the child's: nothing stays mounted, whatever body does. Returns
// body's result, or nothing when mounting is not allowed here (it needs root) or body returned
// kCannotStage.
std::optional<int> RunOnSmallFileSystem(const std::string &folder, std::size_t bytes,
                                        const std::function<int()> &body);

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
  public:
    ~ScopedEnvironment()
    {
        for (const auto &[name, value] : m_saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    void set(const std::string &name, const char *value)
    {
        if (m_saved.count(name) == 0) {
            const char *old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? ::setenv(name.c_str(), value, 1) : ::unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

#include "platform/shader_cache.h"

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

// Mesa's index: a header and 65,536 keys of 20 bytes (1,310,728 bytes), rounded up.
constexpr std::uint64_t IndexBytes = 2ull * 1024 * 1024;
// Beside the index, room for the shaders it writes as files of their own while the program runs.
constexpr std::uint64_t RoomToWork = 32ull * 1024 * 1024;

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder()
{
    // As the driver does: the password database, not $HOME.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return variable("HOME");
}

bool switchedOn(const std::string &value)
{
    return value == "1" || value == "true" || value == "TRUE" || value == "True" ||
           value == "yes" || value == "y" || value == "Y";
}

// The folder itself, or the nearest folder above it that exists: where a new one would be made.
std::string nearestExisting(std::string path)
{
    struct stat info {};
    while (!path.empty() && ::stat(path.c_str(), &info) != 0) {
        const std::size_t slash = path.find_last_of('/');
        path = slash == std::string::npos ? std::string() : path.substr(0, slash);
        if (path.empty() && slash == 0)
            path = "/";
    }
    return path.empty() ? "." : path;
}

} // namespace

std::string DriverShaderCacheFolder()
{
    std::string base = variable("MESA_SHADER_CACHE_DIR");
    if (base.empty())
        base = variable("MESA_GLSL_CACHE_DIR");
    if (base.empty())
        base = variable("XDG_CACHE_HOME");
    if (base.empty())
        base = homeFolder() + "/.cache";
    return base + "/mesa_shader_cache";
}

bool DriverShaderCacheHasRoom(const std::string &folder, std::uint64_t minFreeBytes)
{
    struct stat index {};
    const std::string indexPath = folder + "/index";
    if (::lstat(indexPath.c_str(), &index) == 0 && S_ISREG(index.st_mode) &&
        static_cast<std::uint64_t>(index.st_blocks) * 512 >=
            static_cast<std::uint64_t>(index.st_size) &&
        ::access(indexPath.c_str(), R_OK | W_OK) == 0)
        return true; // every page of the mapping already has its place on the disk
    const std::string existing = nearestExisting(folder);
    struct statvfs disk {};
    if (::statvfs(existing.c_str(), &disk) != 0 || (disk.f_flag & ST_RDONLY) ||
        ::access(existing.c_str(), W_OK | X_OK) != 0)
        return false;
    const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
    return free >= IndexBytes + minFreeBytes;
}

bool KeepDriverShaderCacheOffFullDisks()
{
    if (switchedOn(variable("MESA_SHADER_CACHE_DISABLE")))
        return false;
    if (DriverShaderCacheHasRoom(DriverShaderCacheFolder(), RoomToWork))
        return false;
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    return true;
}

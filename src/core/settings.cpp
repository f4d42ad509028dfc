#include "core/settings.h"

#include "core/support_unit.h"
#include "platform/ini_file.h"

#include <QCryptographicHash>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {
constexpr const char *kSection = "Main";
constexpr const char *kLanguageKey = "language";
constexpr const char *kTocWidthKey = "toc_width";
constexpr const char *kViewSection = "View";
constexpr const char *kZoomKey = "zoom";
constexpr const char *kWindowSection = "Window";
constexpr const char *kWindowKeys[] = {"left", "top", "width", "height", "maximized"};

// $XDG_CONFIG_HOME (or $XDG_DATA_HOME), which the base-directory rules take only when it is an
// absolute path, or ~/.config (~/.local/share); the home folder from the password database when
// HOME is not set.
std::string userFolder(const char *variable, const char *underHome)
{
    const char *config = std::getenv(variable);
    if (config != nullptr && config[0] == '/')
        return config;
    const char *home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd *user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : "";
    }
    std::string folder = home;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + underHome;
}

std::string userConfigFolder()
{
    return userFolder("XDG_CONFIG_HOME", ".config");
}

// Each missing folder on the way to path, private to the user as the base-directory rules ask; a
// failure shows when the file itself cannot be written.
void makeFoldersOf(const std::string &path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return;
    }
}
} // namespace

bool SettingsInUserFolder()
{
    // The disk's own answer: tests stand in for FileExists to hold the loader's document tests.
    struct stat info {};
    return ::stat((AppPath + UserSettingsMarker).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string SettingsFilePath()
{
    if (SettingsInUserFolder())
        return userConfigFolder() + "/orvik/orvik.ini";
    return AppPath + "orvik.ini";
}

void MakeSettingsFolder()
{
    if (SettingsInUserFolder())
        makeFoldersOf(SettingsFilePath());
}

std::string BookmarksFilePath(const std::string &contentFolder)
{
    const std::string folder =
        SettingsInUserFolder() ? userFolder("XDG_DATA_HOME", ".local/share") + "/orvik/" : AppPath;
    // The same collection by whichever way its folder was named.
    const auto canonical = [](const std::string &path) {
        const std::unique_ptr<char, void (*)(void *)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
        return real ? std::string(real.get()) : path;
    };
    const std::string name = canonical(contentFolder);
    if (contentFolder == AppPath + "data/" || name == canonical(AppPath + "data/"))
        return folder + "bookmarks.txt";
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(name), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return folder + "bookmarks-" + hash.toStdString() + ".txt";
}

void MakeBookmarksFolder(const std::string &contentFolder)
{
    if (SettingsInUserFolder())
        makeFoldersOf(BookmarksFilePath(contentFolder));
}

ViewerSettings ReadSettings(const std::string &iniPath)
{
    const TIniFile ini(iniPath);
    ViewerSettings settings;
    settings.language = ini.ReadInteger(kSection, kLanguageKey, DefaultLanguageSetting);
    settings.tocWidth = ini.ReadInteger(kSection, kTocWidthKey, DefaultTocWidth);
    settings.zoomPercent = ini.ReadInteger(kViewSection, kZoomKey, 100);
    return settings;
}

void WriteSettings(const std::string &iniPath, std::uint8_t language, std::int32_t tocWidth)
{
    TIniFile ini(iniPath);
    ini.WriteInteger(kSection, kLanguageKey, language); // throws before toc_width is tried
    ini.WriteInteger(kSection, kTocWidthKey, tocWidth);
}

void WriteZoomSetting(const std::string &iniPath, std::int32_t zoomPercent)
{
    TIniFile(iniPath).WriteInteger(kViewSection, kZoomKey, zoomPercent);
}

std::optional<WindowPlacement> ReadWindowPlacement(const std::string &iniPath)
{
    const TIniFile ini(iniPath);
    std::int32_t values[5];
    // A value no whole number can be comes out of every key as itself: nothing is missing then.
    constexpr std::int32_t missing = INT32_MIN;
    for (int i = 0; i < 5; ++i) {
        values[i] = ini.ReadInteger(kWindowSection, kWindowKeys[i], missing);
        if (values[i] == missing)
            return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return WindowPlacement{values[0], values[1], values[2], values[3], values[4] != 0};
}

void WriteWindowPlacement(const std::string &iniPath, const WindowPlacement &placement)
{
    TIniFile ini(iniPath);
    const std::int32_t values[5] = {placement.left, placement.top, placement.width,
                                    placement.height, placement.maximized ? 1 : 0};
    for (int i = 0; i < 5; ++i)
        ini.WriteInteger(kWindowSection, kWindowKeys[i], values[i]);
}

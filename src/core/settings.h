#pragma once
// The viewer's settings file, orvik.ini beside the program (or, where the program folder is
// installed read-only for everyone, in the user's configuration folder): read once at start-up,
// written once at exit.

#include <cstdint>
#include <optional>
#include <string>

constexpr std::int32_t DefaultLanguageSetting = 1;
constexpr std::int32_t DefaultTocWidth = 333;

struct ViewerSettings {
    std::int32_t language =
        DefaultLanguageSetting;              // the whole value; Language takes its low 8 bits
    std::int32_t tocWidth = DefaultTocWidth; // applied unchanged, no range check
    std::int32_t zoomPercent = 100; // section "View", only there once the reader has zoomed
};

// A file of this name beside the program (the system layout installs it) moves the settings to
// the user's configuration folder; its content does not matter.
inline constexpr const char *UserSettingsMarker = "user-settings";

// True when the marker lies in AppPath.
bool SettingsInUserFolder();

// AppPath followed by "orvik.ini"; with the marker, orvik/orvik.ini in $XDG_CONFIG_HOME (an
// absolute path) or else in ~/.config. The same format, keys and rules in both places.
std::string SettingsFilePath();

// Makes the folders of the settings file in the user's configuration folder, those that are
// missing; nothing beside the program, where the folder is there. Called before the writes,
// which do not make folders themselves.
void MakeSettingsFolder();

// The main window's place on the screen, in a section of its own ("Window"): the frame's top left
// corner, the size inside the frame, and whether it is maximized (the size and place are then
// those it has when restored).
struct WindowPlacement {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool maximized = true;

    bool operator==(const WindowPlacement &) const = default;
};
// Nothing unless every key is a whole number and the size is more than nothing: the window then
// starts as it always did, maximized.
std::optional<WindowPlacement> ReadWindowPlacement(const std::string &iniPath);
// Throws as WriteSettings does; written only when the reader changed it.
void WriteWindowPlacement(const std::string &iniPath, const WindowPlacement &placement);

// The reader's bookmarks of the collection in contentFolder: beside the settings file in the
// portable layout, in the reader's data folder (orvik/ in $XDG_DATA_HOME or ~/.local/share) in the
// system layout. "bookmarks.txt" for the collection beside the program; another collection's have
// a name of their own, from its folder ("bookmarks-1f3a….txt").
std::string BookmarksFilePath(const std::string &contentFolder);
// Makes the folders of the bookmarks file that are missing, as MakeSettingsFolder does.
void MakeBookmarksFolder(const std::string &contentFolder);

// Missing file, section or key, or a value that is no whole number, gives the default.
ViewerSettings ReadSettings(const std::string &iniPath);

// "language" first, then "toc_width"; throws EIniFileException ("Unable to write to <path>")
// on the first failure, in which case "toc_width" is not attempted.
void WriteSettings(const std::string &iniPath, std::uint8_t language, std::int32_t tocWidth);

// The document zoom, in a section of its own ("View", key "zoom"), written only when the reader
// changed it, so that a file without it stays as the two keys above leave it. Throws as
// WriteSettings does.
void WriteZoomSetting(const std::string &iniPath, std::int32_t zoomPercent);

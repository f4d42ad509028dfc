#pragma once
// The viewer's settings file, orvik.ini beside the program: read once at start-up, written once
// at exit.

#include <cstdint>
#include <string>

constexpr std::int32_t DefaultLanguageSetting = 1;
constexpr std::int32_t DefaultTocWidth = 333;

struct ViewerSettings {
    std::int32_t language =
        DefaultLanguageSetting;              // the whole value; Language takes its low 8 bits
    std::int32_t tocWidth = DefaultTocWidth; // applied unchanged, no range check
    std::int32_t zoomPercent = 100; // section "View", only there once the reader has zoomed
};

// AppPath followed by "orvik.ini".
std::string SettingsFilePath();

// Missing file, section or key, or a value that is no whole number, gives the default.
ViewerSettings ReadSettings(const std::string &iniPath);

// "language" first, then "toc_width"; throws EIniFileException ("Unable to write to <path>")
// on the first failure, in which case "toc_width" is not attempted.
void WriteSettings(const std::string &iniPath, std::uint8_t language, std::int32_t tocWidth);

// The document zoom, in a section of its own ("View", key "zoom"), written only when the reader
// changed it, so that a file without it stays as the two keys above leave it. Throws as
// WriteSettings does.
void WriteZoomSetting(const std::string &iniPath, std::int32_t zoomPercent);

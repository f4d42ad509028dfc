#include "core/settings.h"

#include "core/support_unit.h"
#include "platform/ini_file.h"

namespace {
constexpr const char *kSection = "Main";
constexpr const char *kLanguageKey = "language";
constexpr const char *kTocWidthKey = "toc_width";
constexpr const char *kViewSection = "View";
constexpr const char *kZoomKey = "zoom";
} // namespace

std::string SettingsFilePath()
{
    return AppPath + "orvik.ini";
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

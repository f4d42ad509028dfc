/*
 * Settles the command line before RunProgram is called, and either prints one text and ends or
 * hands on the collection folder and the place. The executable's own path comes first, because
 * both the language lookup and the version string are given it.
 */
#include "app/start_options.h"
#include "core/settings.h"
#include "core/support_unit.h"
#include "core/useful_routines_version.h"
#include "windows/program.h"

#include <QString>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string programPath()
{
    char path[4096];
    // readlink writes no terminator, so the length it returns bounds the string.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// What the command line says is said in the language the reader chose, as the windows are.
std::uint8_t settingsLanguage(const std::string &program)
{
    // "/opt/orvik/orvik" gives "/opt/orvik/"; with an empty path npos + 1 wraps to 0 and AppPath
    // is empty.
    AppPath = program.substr(0, program.rfind('/') + 1);
    return static_cast<std::uint8_t>(ReadSettings(SettingsFilePath()).language);
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    const std::string program = programPath();
    const StartOptions options = ReadStartOptions(
        arguments, settingsLanguage(program), QString::fromStdString(GetVersionString(program)));
    if (!options.run) {
        const QByteArray text = options.output.toUtf8();
        std::fputs(text.constData(), options.exitCode == 0 ? stdout : stderr);
        return options.exitCode;
    }
    return RunProgram(argc, argv, options.collection, options.open);
}

#pragma once
// The command line: --collection, --open, --help and --version, read before anything is shown.
// The master access code stays what it always was, the first argument; other arguments that are
// no options are ignored, as they always were.

#include "viewer/place.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct StartOptions {
    bool run = true;        // false: print output and end with exitCode
    int exitCode = 0;       // 2 for a bad option or place
    QString output;         // for standard output with exit code 0, else for standard error
    std::string collection; // the content folder, ending in '/'; empty: data/ beside the program
    std::optional<Place> open;
};

// arguments as the system gave them, the program first, in its bytes. Texts are in language
// (Czech for 0, English for any other value); version is what --version tells.
StartOptions ReadStartOptions(const std::vector<std::string> &arguments, std::uint8_t language,
                              const QString &version);

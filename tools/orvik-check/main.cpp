// orvik-check: checks a content folder the way the viewer will read it, or prints its tree.

#include "orvik-check/check_run.h"

#include "core/support_unit.h"
#include "platform/whole_number.h"

#include <iostream>
#include <string>

namespace {

// Returns the exit code for a run that could not begin, so that a caller can print the text and
// leave in one statement.
int usage()
{
    std::cerr
        << "usage: orvik-check [--format text|json] FOLDER\n"
           "       orvik-check --tree [--language N] FOLDER\n"
           "  (no mode)     check the collection in FOLDER and list every problem found;\n"
           "                exit 0 without errors, 1 with errors, 2 when FOLDER cannot be checked\n"
           "  --format F    text (default): one finding per line; json: for other tools\n"
           "  --tree        print the topic tree the viewer builds from FOLDER/toc.txt\n"
           "  --language N  language under which --tree counts description pages\n"
           "                (0 Czech, 1 English; 0 to 255, default 1)\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    bool tree = false;
    // Kept apart from the value, because "--language 1" equals the default and must still be
    // refused without --tree.
    bool languageGiven = false;
    int language = lang_EN;
    bool formatGiven = false;
    ReportFormat format = ReportFormat::Text;
    std::string folder;
    // An option that needs a value but stands last fails its "i + 1 < argc" test, falls through to
    // the branch for unknown options and ends in the usage text.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tree") {
            tree = true;
        } else if (arg == "--language" && i + 1 < argc) {
            // Stepping i here consumes the value, so the loop does not take it for the folder. The
            // range test is what lets the value be narrowed to eight bits later without change.
            const auto value = ParseWholeNumber(argv[++i]);
            if (!value || *value < 0 || *value > 255) {
                std::cerr << "orvik-check: --language takes a number from 0 to 255\n";
                return 2;
            }
            languageGiven = true;
            language = *value;
        } else if (arg == "--format" && i + 1 < argc) {
            const std::string value = argv[++i];
            if (value != "text" && value != "json") {
                std::cerr << "orvik-check: --format takes text or json\n";
                return 2;
            }
            formatGiven = true;
            format = value == "json" ? ReportFormat::Json : ReportFormat::Text;
        } else if (arg == "--help" || arg == "-h") {
            // The text is the same as for a wrong call, but help that was asked for is a success,
            // so the returned 2 is dropped.
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else if (folder.empty()) {
            // An empty argument leaves folder empty, which the test after the loop turns into a
            // usage error.
            folder = arg;
        } else {
            return usage();
        }
    }
    // A check looks at both languages; --format shapes findings, which --tree has none of.
    if (folder.empty() || (tree && formatGiven) || (!tree && languageGiven))
        return usage();
    if (tree)
        return RunTreeDump(folder, static_cast<std::uint8_t>(language), std::cout, std::cerr);
    return RunCheck(folder, format, std::cout, std::cerr);
}

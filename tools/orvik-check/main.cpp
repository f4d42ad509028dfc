// orvik-check: looks at a content folder the way the viewer will.

#include "tree_dump.h"

#include "catalogue/doc_paths.h"
#include "catalogue/toc_loader.h"
#include "core/support_unit.h"
#include "platform/whole_number.h"

#include <iostream>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: orvik-check --tree [--language N] FOLDER\n"
                 "  --tree        print the topic tree the viewer builds from FOLDER/toc.txt\n"
                 "  --language N  language under which description pages are counted\n"
                 "                (0 Czech, 1 English; 0 to 255, default 1)\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    bool tree = false;
    int language = lang_EN;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tree") {
            tree = true;
        } else if (arg == "--language" && i + 1 < argc) {
            const auto value = ParseWholeNumber(argv[++i]);
            if (!value || *value < 0 || *value > 255) {
                std::cerr << "orvik-check: --language takes a number from 0 to 255\n";
                return 2;
            }
            language = *value;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else if (folder.empty()) {
            folder = arg;
        } else {
            return usage();
        }
    }
    if (!tree || folder.empty())
        return usage();

    Language = static_cast<std::uint8_t>(language);
    SetContentFolder(folder);
    ContentTree contentTree;
    const std::string tocPath = ContentFolder() + TocFile;
    if (!LoadTOC(contentTree, tocPath)) {
        std::cerr << "orvik-check: cannot read " << tocPath << "\n";
        return 1;
    }
    DumpTree(contentTree, std::cout);
    return 0;
}

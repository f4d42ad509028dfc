/*
 * Keeps the fixed list of files that belong to the collection itself, and tells whether a path is
 * one of them. The comparison is exact, so "Title.html" is not taken for "title.html".
 */
#include "orvik-check/own_files.h"

#include "core/support_unit.h"

#include <algorithm>

const std::vector<OwnFile> &OwnFiles()
{
    // Made on first use: TocFile is a global of another unit.
    static const std::vector<OwnFile> files = {
        {TocFile, {}},
        {"title.html", "missing: the viewer shows this page at start"},
        {"orvik_cz.pdf", "missing: the Czech manual, which Help opens"},
        {"orvik_en.pdf", "missing: the English manual, which Help opens"},
    };
    return files;
}

bool IsOwnFile(std::string_view path)
{
    const std::vector<OwnFile> &files = OwnFiles();
    return std::any_of(files.begin(), files.end(),
                       [&](const OwnFile &file) { return file.name == path; });
}

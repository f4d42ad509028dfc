#pragma once
// The files of a collection that belong to no topic: the table of contents, the title page and the
// manuals that Help opens.

#include <string>
#include <string_view>
#include <vector>

struct OwnFile {
    std::string name;    // relative to the content folder
    std::string missing; // the error when it is absent; empty for the table of contents, without
                         // which nothing is checked at all
};

const std::vector<OwnFile> &OwnFiles();

bool IsOwnFile(std::string_view path);

#pragma once
// The files of the content folder, read once per folder rather than probed name by name, so that
// a collection of any size is checked in linear time. Subfolders are read only when an index name
// leads into them.

#include <string>
#include <vector>

class FolderListing {
public:
    // root ends in '/'.
    explicit FolderListing(std::string root) : m_root(std::move(root)) {}

    // Adds the files of the folder at relative ("" for the content folder itself); false when it
    // cannot be read. Folders, and links that lead nowhere, are no files. Each folder is read once
    // by the caller: a second read would list its files twice.
    bool read(const std::string &relative);

    // Paths relative to the content folder, with '/', in the order read.
    const std::vector<std::string> &files() const { return m_files; }

private:
    std::string m_root;
    std::vector<std::string> m_files;
};

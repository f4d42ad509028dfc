#pragma once
// The files of the content folder, read once per folder rather than probed name by name, so that
// a collection of any size is checked in linear time. Subfolders are read only when an index name
// leads into them.

#include <set>
#include <string>
#include <vector>

class FolderListing {
public:
    // root ends in '/'.
    explicit FolderListing(std::string root) : m_root(std::move(root)) {}

    // Reads the files of the folder at relative ("" for the content folder itself), once; false
    // when it cannot be read. Folders, and links that lead nowhere, are no files.
    bool read(const std::string &relative);

    // Paths relative to the content folder, with '/', in the order read.
    const std::vector<std::string> &files() const { return m_files; }

private:
    std::string m_root;
    std::set<std::string> m_read;
    std::vector<std::string> m_files;
};

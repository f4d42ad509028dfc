#pragma once
// The files of the content folder, read once per folder and handed on one by one, neither kept
// nor probed name by name, so that a collection of any size is checked in linear time and little
// memory. Subfolders are read only when an index name leads into them.

#include <functional>
#include <string>
#include <string_view>

// Calls file with the path, relative to the content folder root and with '/', of everything in
// the folder root + relative ("" for the content folder itself) that the viewer counts as a
// document: something that exists and is not a folder (a link by what it leads to). False when
// the folder cannot be read.
bool ListFolder(const std::string &root, const std::string &relative,
                const std::function<void(std::string_view path)> &file);

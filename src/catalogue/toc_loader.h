#pragma once
// Builds the content tree from the table-of-contents file, and releases it at exit.

#include "catalogue/content_tree.h"

#include <string>

// Reads the file at path into tree. False when no file is there (the tree is left untouched) or
// reading failed part-way (the nodes placed so far stay). On success clears TocNotLoaded.
// Description pages are counted in the Language in force now.
bool LoadTOC(ContentTree &tree, const std::string &path);

// Releases every topic record and resets State.
void FreeNodeData(ContentTree &tree);

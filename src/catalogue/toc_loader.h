#pragma once
// Builds the content tree from the table-of-contents file, and releases it at exit.

#include "catalogue/content_tree.h"
#include "catalogue/toc_line.h"
#include "catalogue/toc_placer.h"
#include "platform/text_lines.h"

#include <cstddef>
#include <string>
#include <string_view>

// Watches a load line by line, for a tool that checks a collection; the viewer passes none.
class TocLoadObserver : public LineSplitterObserver {
  public:
    // Every line read, numbered from 1, as it was classified; placement is null for a line that
    // did not become a node. A node's document counts are filled in only at the end of the load.
    virtual void tocLine(int number, std::string_view text, const TocLine &line,
                         const TocPlacement *placement) = 0;
};

// Reads the file at path into tree, on every processor (TocLoad), or line by line for an
// observer. False when no file is there (the tree is left untouched) or reading failed part-way
// (the nodes placed so far stay). On success clears TocNotLoaded. Description pages are counted
// in the Language in force now.
bool LoadTOC(ContentTree &tree, const std::string &path, TocLoadObserver *observer = nullptr);

// The same for a table of contents already in memory, read stretch bytes at a time on the calling
// thread (see LoadTocStretches); it always reads to the end.
void LoadTOCFromBytes(ContentTree &tree, std::string_view bytes, std::size_t stretch = 64 * 1024);

// Releases every topic record and resets State.
void FreeNodeData(ContentTree &tree);

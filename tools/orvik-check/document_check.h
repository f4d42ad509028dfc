#pragma once
// The documents of every topic against the files of the folder: missing first description pages,
// series that stop at a gap or hold more than the viewer can show, files that differ from a
// document's name only in letter case, and files that no topic reaches.

#include "orvik-check/finding.h"
#include "orvik-check/folder_listing.h"
#include "orvik-check/toc_check.h"

#include <vector>

// topics come from a load in Czech, so that each record's DocsD counts the Czech pages. The
// listing must hold every folder that an index name leads into.
void CheckDocuments(const std::vector<TopicLine> &topics, const FolderListing &listing,
                    Findings &findings);

// Folders, relative to the content folder, that the index names of topics lead into: each once,
// and never the content folder itself.
std::vector<std::string> TopicFolders(const std::vector<TopicLine> &topics);

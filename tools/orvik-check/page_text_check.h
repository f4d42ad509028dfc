#pragma once
// The pages as the search index reads them: pages it skips (unreadable, not parsed), pages it
// reads only in part (cut at its size limits) and pages whose declared charset nobody knows (read
// as Windows-1250), each as a note.

#include "orvik-check/finding.h"
#include "search/search_topic.h"

#include <string>

// The pages of the topics whose index names indexNames holds, one a line, in folder (the content
// folder, ending in '/'). An index name never holds a line end: the table of contents ends its
// lines there.
void CheckPageTexts(const std::string &indexNames, const std::string &folder, Findings &findings);

#pragma once
// The pages as the reader meets them: every topic's pages, the title page and every page and
// stylesheet of the collection they lead to, each read once. Each page gets the checks of
// page_check.h and the notes of the search index: pages it skips (unreadable, not parsed), pages
// it reads only in part (cut at its size limits) and pages whose declared charset nobody knows
// (read as Windows-1250).

#include "orvik-check/finding.h"

#include <string>
#include <vector>

// The pages of the topics whose index names indexNames holds, one a line, in folder (the content
// folder, ending in '/'), and what they lead to. An index name never holds a line end: the table
// of contents ends its lines there.
// otherPages are the collection's further pages that the folders hold: those no page links to
// are checked last, their errors only warnings, since no reader meets them.
void CheckPages(const std::string &indexNames, const std::string &folder,
                const std::vector<std::string> &otherPages, Findings &findings);

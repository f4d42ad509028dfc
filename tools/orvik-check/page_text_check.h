#pragma once
// The pages as the search index reads them: pages it skips (unreadable, not parsed), pages it
// reads only in part (cut at its size limits) and pages whose declared charset nobody knows (read
// as Windows-1250), each as a note.

#include "orvik-check/finding.h"
#include "search/search_topic.h"

#include <string>
#include <vector>

// The pages of the topics of indexNames in folder, the content folder ending in '/'.
void CheckPageTexts(std::vector<std::string> indexNames, const std::string &folder,
                    Findings &findings);

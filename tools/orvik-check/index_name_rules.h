#pragma once
// What an index name may hold: it becomes the stem of file names inside the content folder.

#include "orvik-check/finding.h"

#include <string>
#include <string_view>
#include <vector>

// True for a name whose documents would lie outside the content folder, where the viewer opens
// none: it starts with "/" or "\", or has a ".." folder segment. A last segment ".." is no folder:
// it only begins the file name ("..CZ0.html").
bool ReachesOutside(std::string_view indexName);

struct IndexNameProblem {
    Severity severity;
    std::string message;
};

// The problems of the index name of a topic line; none for "none" itself.
std::vector<IndexNameProblem> IndexNameProblems(std::string_view indexName);

#pragma once
// A check's findings for people (one line each, then a summary) and for other tools (JSON).

#include "orvik-check/collection_check.h"

#include <iosfwd>
#include <string>

// "12 topics checked: 1 error, 2 warnings, 0 notes"
std::string Summary(const CheckReport &report);

// Files named with the folder as the user gave it (PathAsGiven).
void WriteText(const CheckReport &report, const std::string &folder, std::ostream &out);

// {"folder", "topics", "errors", "warnings", "notes", "findings": [{"file" (inside the
// collection), "path" (with the folder as given), "line" and "column" (where known),
// "severity", "message"}]}
void WriteJson(const CheckReport &report, const std::string &folder, std::ostream &out);

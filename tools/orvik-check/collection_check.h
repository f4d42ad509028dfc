#pragma once
// Checks a whole content folder the way the viewer will read it, in one run.

#include "orvik-check/finding.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

struct CheckReport {
    int topics = 0; // lines that became topics
    std::deque<Finding> findings;

    int count(Severity severity) const;
    int exitCode() const { return count(Severity::Error) > 0 ? 1 : 0; }
};

// Checks the collection in folder. Nothing when the folder cannot be checked at all (it is no
// folder, holds no table of contents, or cannot be read); failure then says why. Sets the
// content folder of the viewer's path code to folder.
std::optional<CheckReport> CheckCollection(const std::string &folder, std::string &failure);

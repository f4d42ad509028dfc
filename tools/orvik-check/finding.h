#pragma once
// One problem the checker found, in the form compilers use: where, how bad, what.

#include <deque>
#include <string>
#include <vector>

enum class Severity {
    Error,   // the reader will see something broken
    Warning, // probably not what the author meant
    Note,
};

const char *SeverityName(Severity severity); // "error", "warning", "note"

struct Finding {
    std::string file; // relative to the content folder, with '/'
    int line = 0;     // from 1 in the table of contents; 0 for a finding about a whole file
    Severity severity = Severity::Note;
    std::string message; // UTF-8

    bool operator==(const Finding &) const = default;
};

// "toc.txt:12: warning: message", or "name.html: error: message" without a line.
std::string FormatFinding(const Finding &finding);

// Collects findings as the checks run, each check adding its own.
class Findings {
  public:
    void atLine(int line, Severity severity, std::string message);
    void onFile(std::string file, Severity severity, std::string message);

    // The table of contents first, in line order, then the other files by name; findings of one
    // place keep the order in which they were made. Sorted where they are, without a copy.
    std::deque<Finding> sorted() &&;

  private:
    std::deque<Finding> m_findings; // grows without copying: a large collection makes a million
};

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
    int line = 0;     // from 1; 0 for a finding about a whole file
    Severity severity = Severity::Note;
    std::string message; // UTF-8
    int column = 0;      // from 1, in characters; 0 where it is not known

    bool operator==(const Finding &) const = default;
};

// The folder as the user typed it, joined to a file of it: "data" and "toc.txt" give
// "data/toc.txt", "./data/" gives "./data/toc.txt". An empty folder leaves the file as it is.
std::string PathAsGiven(const std::string &folder, const std::string &file);

// "FOLDER/toc.txt:12:5: warning: message", "FOLDER/name.html: error: message" without a line,
// with the folder as given (PathAsGiven), so that an editor opens the file from where the
// checker ran.
std::string FormatFinding(const Finding &finding, const std::string &folder = {});

// Collects findings as the checks run, each check adding its own.
class Findings {
  public:
    void atLine(int line, Severity severity, std::string message, int column = 0);
    void onFile(std::string file, Severity severity, std::string message);
    void add(Finding finding);

    // The table of contents first, in line order, then the other files by name and line;
    // findings of one place keep the order in which they were made. Sorted where they are,
    // without a copy.
    std::deque<Finding> sorted() &&;

  private:
    std::deque<Finding> m_findings; // grows without copying: a large collection makes a million
};

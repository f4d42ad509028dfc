#pragma once
// The checks of one page as the reader meets it: every address it refers to against the files
// of the collection and what the viewer refuses, its declared encoding against its bytes, and
// markup left open that hides the rest of it.

#include "orvik-check/file_probe.h"
#include "orvik-check/finding.h"
#include "orvik-check/page_scan.h"

#include <string>
#include <string_view>
#include <vector>

struct ParsedPage;

// Whether the viewer shows a file of that name as a page: .html, .htm, .xhtml, .xht.
bool IsPageName(std::string_view path);

// The stems of the topics' documents (NormalStem of each index name), sorted, each once: a
// link to a topic's document is judged by what the tree reaches.
using TopicStems = std::vector<std::string_view>;

// What checking a page (or a stylesheet) yields: its findings, and the further pages and
// stylesheets of the collection it leads the reader to, which are to be checked in turn.
struct PageOutcome {
    std::vector<Finding> findings;
    std::vector<std::string> pages;
    std::vector<std::string> stylesheets;
    // Findings of missing files whose folder may hold the name in other letter case: the folder
    // is read once for all of them at the end (CaseMatches), rather than once per page.
    struct Missing {
        std::size_t finding; // in findings
        std::string path;    // inside the collection
    };
    std::vector<Missing> missing;
};

// For findings of missing files: adds to each, where the file's folder holds a name that differs
// from it only in letter case, that name, written relative to the finding's file. Each folder is
// read once.
void NameCaseMatches(const std::string &root,
                     std::vector<std::pair<Finding, std::string>> &missing);

class PageCheck {
  public:
    PageCheck(const TopicStems &stems, FileProbe &probe) : m_stems(stems), m_probe(probe) {}

    // The page at name (inside the collection) as parsed.
    void page(const ParsedPage &page, const std::string &name, PageOutcome &out);
    // The stylesheet at name, read from the probe's collection.
    void stylesheet(const std::string &name, PageOutcome &out);

  private:
    struct Where {
        const std::string &file;
        int line;
        int column;
    };
    void reference(std::string_view url, ReferenceUse use, Where where, PageOutcome &out);
    // For a file the tree could reach as a topic's document: empty when it does, else why not.
    std::string unreachableDocument(const std::string &path);

    const TopicStems &m_stems;
    FileProbe &m_probe;
};

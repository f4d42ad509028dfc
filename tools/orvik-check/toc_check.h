#pragma once
// Watches the viewer's own load of the table of contents and turns what it sees into findings:
// the line findings, lone CRs and Ctrl-Z, placement, and the list of topics for the document
// checks that follow.

#include "catalogue/toc_loader.h"
#include "orvik-check/finding.h"
#include "orvik-check/placement_check.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct TopicLine {
    int line = 0;
    const ContentNode *node = nullptr; // carries the record, with the counts the loader found
};

class TocCheck : public TocLoadObserver {
  public:
    explicit TocCheck(Findings &findings) : m_findings(findings) {}

    void tocLine(int number, std::string_view text, const TocLine &line,
                 const TocPlacement *placement) override;
    void loneCR(int line, std::size_t column) override;
    void ctrlZ(int line, bool endsFile, std::uint64_t offset) override;

    // After the load: reports what an early Ctrl-Z left unread of the file at tocPath.
    void finish(const std::string &tocPath);

    const std::deque<TopicLine> &topics() const { return m_topics; }
    std::deque<TopicLine> takeTopics() { return std::move(m_topics); }

  private:
    // The splitter reports a line's dropped bytes before the line itself, one line at a time.
    struct LoneCRs {
        int line = 0;
        int count = 0;
        std::size_t firstColumn = 0;
    };
    void reportLoneCRs(std::size_t length);

    Findings &m_findings;
    PlacementCheck m_placement;
    std::deque<TopicLine> m_topics; // no copying as it grows, a million of them
    LoneCRs m_loneCRs;
    int m_cutLine = 0;
    std::optional<std::pair<int, std::uint64_t>>
        m_end; // line and offset of a Ctrl-Z ending the file
};

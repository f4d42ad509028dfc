#pragma once
// The documents of every topic against the files of the folder: missing first description pages,
// series that stop at a gap or hold more than the viewer can show, files that differ from a
// document's name only in letter case, and files that no topic reaches.

#include "orvik-check/document_name.h"
#include "orvik-check/finding.h"
#include "orvik-check/toc_check.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class DocumentCheck {
  public:
    // Takes what it needs of the topics, letting each go in turn; they come from a load in Czech,
    // so that each record's DocsD counts the Czech pages. The tree may go once this returns.
    DocumentCheck(std::deque<TopicLine> topics, Findings &findings);

    // Folders, relative to the content folder, that the index names lead into: each once, and
    // never the content folder itself. Every one of them is to be listed.
    const std::vector<std::string> &folders() const { return m_folders; }
    // Each file of the folders, in any order.
    void file(std::string_view path);
    // The same for a batch of them: their lookups are started together, so that stems far apart
    // in memory cost one wait for the whole batch rather than one for each.
    void files(const std::vector<std::string_view> &paths);
    // The findings of every topic, once every file has been seen.
    void checkTopics();
    // The pages among the files that no topic names and nothing above was said of: pages of the
    // author's own, which only a link can reach.
    std::vector<std::string> takeOtherPages() { return std::move(m_otherPages); }

  private:
    struct Text {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    // One stem, shared by every topic line that uses it.
    struct Stem {
        Text name; // the index name as the first topic with this stem writes it
        Text stem; // its NormalStem
        int line = 0;
    };
    // What the folder holds for a stem, series by series.
    struct StemFiles {
        std::array<std::uint64_t, 4> ranks{};  // bit r: the document of rank r exists
        std::array<std::uint16_t, 4> others{}; // further files named for the series (at most)
    };
    static constexpr std::uint32_t NoName = 0xFFFFFFFF;
    struct Topic {
        int line = 0;
        std::uint32_t stem = 0;         // NoStem for a topic without documents
        std::uint32_t ownName = NoName; // its index name, where it is not the stem's (rare)
        std::int8_t counts[3] = {};     // DocsD (Czech), DocsI, DocsV as the viewer counted them
    };
    // Stems by their text, exactly or ignoring letter case: open addressing over stem numbers + 1,
    // sized for every topic at the start.
    struct StemTable {
        explicit StemTable(bool lowered) : ignoringCase(lowered) {}
        bool ignoringCase;
        std::vector<std::uint32_t> cells;
    };
    static constexpr std::uint32_t NoStem = 0xFFFFFFFF;

    std::string_view text(Text t) const { return std::string_view(m_text).substr(t.at, t.size); }
    Text keep(std::string_view text);
    std::uint32_t find(const StemTable &table, std::string_view stem) const;
    // The stem of that text in the table, or added (whose text is stem) when there is none.
    std::uint32_t findOrAdd(StemTable &table, std::string_view stem, std::uint32_t added);
    void named(std::string_view path, Series series, std::string_view rank, std::uint32_t stem);
    void checkTopic(const Topic &topic);
    void checkSeries(const Topic &topic, std::uint32_t stem, Series series, int count);

    Findings &m_findings;
    std::string m_text; // every index name and stem kept, one after another
    std::vector<Stem> m_stems;
    std::vector<StemFiles> m_files; // made at the first file, when the tree has gone
    std::vector<Topic> m_topics;
    std::vector<Text> m_ownNames;
    StemTable m_byStem{false};
    StemTable m_byLowerStem{true};
    std::vector<std::string> m_folders;
    std::vector<DocumentNameReading> m_readings; // of the file in hand
    std::vector<std::uint32_t> m_ahead;          // the cells a batch's names are looked up in
    std::vector<std::string> m_otherPages;
};

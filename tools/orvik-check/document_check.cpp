/*
 * Matches the files of a content folder with the index names of its topics and reports documents
 * that are missing, unreachable or misnamed. The constructor turns the topics into one block of
 * text, a list of distinct stems and two hash tables over it. Each file is then recorded under the
 * stem it belongs to, as one bit for its rank, and checkTopics() compares these bits with the
 * counts loaded for the topics. All files must therefore be handed over before checkTopics() runs.
 */
#include "orvik-check/document_check.h"

#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "orvik-check/ascii.h"
#include "orvik-check/document_name.h"
#include "orvik-check/index_name_rules.h"
#include "orvik-check/own_files.h"
#include "orvik-check/page_check.h"
#include "orvik-check/shown_text.h"

#include <bit>
#include <limits>
#include <set>
#include <stdexcept>

namespace {

constexpr int kVideoButtons = 2; // the viewer shows the first two videos only

// A topic for which this is false gets no stem, so no file is matched to it and checkTopics()
// passes over it.
bool hasDocuments(const std::string &indexName)
{
    return indexName != "none" && !ReachesOutside(indexName);
}

// "x is unreachable", "x and 2 more are unreachable"
std::string andMore(const std::string &first, int more, const char *what)
{
    if (more == 0)
        return first + " is " + what;
    return first + " and " + std::to_string(more) + " more are " + what;
}

// Hashing must fold letter case exactly when the comparison in find() does; otherwise equal stems
// would start at different cells and miss each other.
std::uint64_t hashOf(std::string_view text, bool ignoringCase)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(ignoringCase ? LowerAscii(c) : c)) *
               1099511628211ull;
    return hash;
}

// Whether path is the name DocumentFileName gives the stem's document, without building it: the
// stem (already in normal form), the series' mark, the rank character and the extension.
bool isDocumentName(std::string_view path, std::string_view stem, Series series, int rank)
{
    // Indexed by the numeric value of Series, so the order must follow the enum.
    static constexpr std::string_view marks[] = {"CZ", "EN", "I", "V"};
    const std::string_view mark = marks[static_cast<std::size_t>(series)];
    const std::string_view extension = series == Series::Video ? ".avi" : ".html";
    // The length comes first because it keeps the later reads inside path and leaves no character
    // unchecked: stem "ab" with "CZ", one rank character and ".html" makes 10.
    return path.size() == stem.size() + mark.size() + 1 + extension.size() &&
           path.substr(0, stem.size()) == stem && path.substr(stem.size(), mark.size()) == mark &&
           path[stem.size() + mark.size()] == RankChars[rank] &&
           path.substr(path.size() - extension.size()) == extension;
}

} // namespace

// The nodes behind topics must stay alive until the constructor returns. Afterwards only copies of
// their names and counts are used, so the tree can be freed.
DocumentCheck::DocumentCheck(std::deque<TopicLine> topics, Findings &findings)
    : m_findings(findings)
{
    // Everything sized once ahead, so that nothing grows by copying while the tree still lives.
    std::size_t nameBytes = 0;
    for (const TopicLine &line : topics)
        if (hasDocuments(line.node->Data()->IndexName))
            nameBytes += line.node->Data()->IndexName.size();
    m_text.reserve(nameBytes);
    m_topics.reserve(topics.size());
    m_stems.reserve(topics.size());
    // A power of two lets a mask replace the remainder, and the spare room guarantees the empty
    // cell that ends each search: 100 topics ask for 202 cells and get 256. A cell of 0 is empty.
    for (StemTable *table : {&m_byStem, &m_byLowerStem})
        table->cells.assign(std::bit_ceil(std::max<std::size_t>(64, 2 * topics.size() + 2)), 0);

    std::set<std::string> folders;
    for (; !topics.empty(); topics.pop_front()) {
        const TopicLine &line = topics.front();
        const TNodeRecord &record = *line.node->Data();
        Topic &topic = m_topics.emplace_back();
        topic.line = line.line;
        topic.stem = NoStem;
        // DocsD counts the descriptions of the language the tree was loaded in, here Czech. The
        // English count has no place in this array; checkTopic() works it out from the files.
        topic.counts[0] = static_cast<std::int8_t>(record.DocsD);
        topic.counts[1] = static_cast<std::int8_t>(record.DocsI);
        topic.counts[2] = static_cast<std::int8_t>(record.DocsV);
        if (!hasDocuments(record.IndexName))
            continue;
        const std::string stem = NormalStem(record.IndexName);
        // Kept ahead as the stem to be added; dropped again when the stem is known already.
        const std::uint32_t added = static_cast<std::uint32_t>(m_stems.size());
        const std::size_t textBefore = m_text.size();
        const Text name = keep(record.IndexName);
        m_stems.push_back({name, stem == record.IndexName ? name : keep(stem), line.line});
        topic.stem = findOrAdd(m_byStem, stem, added);
        // An older index means another topic already has this stem. No cell refers to the entry
        // just added, so it and its text can be taken back.
        if (topic.stem != added) {
            m_stems.pop_back();
            m_text.resize(textBefore);
        } else {
            // Of stems that differ only in letter case, the first keeps the cell and is the one
            // later found, so the result is not needed.
            findOrAdd(m_byLowerStem, stem, added);
            // The stem "a/b/c" gives the folder "a/b"; a stem without a slash lies in the top
            // folder and adds nothing.
            if (const std::size_t slash = stem.rfind('/'); slash != std::string::npos)
                folders.insert(stem.substr(0, slash));
        }
        // Different names can share one normal form. The stem keeps the first spelling, and a
        // topic that spells it otherwise remembers its own for the messages.
        if (text(m_stems[topic.stem].name) != record.IndexName) {
            topic.ownName = static_cast<std::uint32_t>(m_ownNames.size());
            m_ownNames.push_back(keep(record.IndexName));
        }
    }
    m_folders.assign(folders.begin(), folders.end());
}

DocumentCheck::Text DocumentCheck::keep(std::string_view text)
{
    // Offsets and lengths have 32 bits. The test comes before the text is added, so a failure
    // leaves the block as it was. Offsets, unlike pointers, stay right when the block grows.
    if (m_text.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("index names beyond 4 GB");
    const Text kept{static_cast<std::uint32_t>(m_text.size()),
                    static_cast<std::uint32_t>(text.size())};
    m_text += text;
    return kept;
}

std::uint32_t DocumentCheck::find(const StemTable &table, std::string_view stem) const
{
    // With no cells the mask would wrap round to all ones and the first read would fall outside
    // the table.
    if (table.cells.empty())
        return NoStem;
    const std::size_t mask = table.cells.size() - 1;
    // Linear probing: from the cell of the hash onwards, wrapping at the end, until the stem or an
    // empty cell turns up. Stems are never taken out of a table, so an empty cell proves the stem
    // is absent.
    for (std::size_t at = hashOf(stem, table.ignoringCase) & mask;; at = (at + 1) & mask) {
        const std::uint32_t slot = table.cells[at];
        if (slot == 0)
            return NoStem;
        const std::string_view there = text(m_stems[slot - 1].stem);
        if (table.ignoringCase ? EqualsIgnoringCase(there, stem) : there == stem)
            return slot - 1;
    }
}

std::uint32_t DocumentCheck::findOrAdd(StemTable &table, std::string_view stem, std::uint32_t added)
{
    // Kept at most half full; the first stem of a text (or of a lowered text) stays.
    const std::size_t mask = table.cells.size() - 1;
    for (std::size_t at = hashOf(stem, table.ignoringCase) & mask;; at = (at + 1) & mask) {
        const std::uint32_t cell = table.cells[at];
        if (cell == 0) {
            // Stored one higher than the index, because 0 marks an empty cell.
            table.cells[at] = added + 1;
            return added;
        }
        const std::string_view there = text(m_stems[cell - 1].stem);
        if (table.ignoringCase ? EqualsIgnoringCase(there, stem) : there == stem)
            return cell - 1;
    }
}

void DocumentCheck::file(std::string_view path)
{
    // One record for each stem, at the same index; named() writes to it, so the size must be right
    // before any match.
    if (m_files.size() != m_stems.size())
        m_files.resize(m_stems.size());
    if (IsOwnFile(path))
        return;
    ReadDocumentName(path, m_readings);
    const std::vector<DocumentNameReading> &readings = m_readings;
    // A topic's exact stem wins; then "none", which no topic's documents use; then a topic's stem
    // in other letter case.
    for (const StemTable *table : {&m_byStem, &m_byLowerStem}) {
        // All readings are tried in one table before the next table, so an exact match of a later
        // reading beats a match of an earlier one that differs in letter case.
        for (const DocumentNameReading &reading : readings) {
            if (const std::uint32_t stem = find(*table, reading.stem); stem != NoStem) {
                named(path, reading.series, reading.rank, stem);
                return;
            }
        }
        // The test for "none" belongs between the two tables and must not run again after the
        // second.
        if (table == &m_byLowerStem)
            break;
        for (const DocumentNameReading &reading : readings) {
            if (reading.stem == "none") {
                m_findings.onFile(std::string(path), Severity::Warning,
                                  "named for the index name \"none\", which marks topics without "
                                  "documents: the viewer never opens it");
                return;
            }
        }
    }
    // No topic claims the file. It is reported only if its name has the exact form of a document;
    // other names go on to the test for pages.
    for (const DocumentNameReading &reading : readings) {
        const int rank = RankOf(reading.rank);
        if (rank >= 0 && isDocumentName(path, reading.stem, reading.series, rank)) {
            m_findings.onFile(std::string(path), Severity::Warning,
                              "no topic reaches it: no topic has the index name " +
                                  ShownName(reading.stem));
            return;
        }
    }
    if (IsPageName(path))
        m_otherPages.emplace_back(path);
}

void DocumentCheck::files(const std::vector<std::string_view> &paths)
{
    if (m_files.size() != m_stems.size())
        m_files.resize(m_stems.size());
    // Each step asks the memory for what the next one reads, for every name of the batch.
    const std::size_t mask = m_byStem.cells.size() - 1;
    m_ahead.clear();
    for (const std::string_view path : paths) {
        ReadDocumentName(path, m_readings);
        // Only a guess at where file() will look: the first reading, in the exact table, without
        // probing further. A wrong guess costs time but changes no result, since file() does the
        // whole lookup itself.
        const std::size_t cell =
            m_readings.empty() ? 0 : hashOf(m_readings.front().stem, false) & mask;
        __builtin_prefetch(&m_byStem.cells[cell]);
        m_ahead.push_back(static_cast<std::uint32_t>(cell));
    }
    // From here m_ahead holds the contents of the cells instead of their positions: 0 for an empty
    // one, otherwise a stem's index plus one.
    for (std::uint32_t &cell : m_ahead) {
        cell = m_byStem.cells[cell];
        if (cell != 0) {
            __builtin_prefetch(&m_stems[cell - 1]);
            __builtin_prefetch(&m_files[cell - 1]);
        }
    }
    for (const std::uint32_t cell : m_ahead)
        if (cell != 0)
            __builtin_prefetch(m_text.data() + m_stems[cell - 1].stem.at);
    for (const std::string_view path : paths)
        file(path);
}

// Records a file whose stem is known. An exact document name sets its rank's bit; any other is
// counted in others and gets a warning.
void DocumentCheck::named(std::string_view path, Series series, std::string_view rankText,
                          std::uint32_t stem)
{
    const std::size_t s = static_cast<std::size_t>(series);
    StemFiles &files = m_files[stem];
    const int rank = RankOf(rankText);
    if (rank >= 0 && isDocumentName(path, text(m_stems[stem].stem), series, rank)) {
        // Rank 0 is the lowest bit, so ranks 0, 1 and 3 make binary 1011, and an unbroken series
        // is a run of ones from the bottom.
        files.ranks[s] |= std::uint64_t{1} << rank;
        return;
    }
    // Stops at the limit, since wrapping round to 0 would make an overfull series look small.
    if (files.others[s] < std::numeric_limits<std::uint16_t>::max())
        ++files.others[s];
    if (rankText.size() > 1) {
        m_findings.onFile(std::string(path), Severity::Warning,
                          "rank " + ShownName(rankText) +
                              " is not one character (0 to 9, then A to Z): no topic reaches it");
        return;
    }
    // The name suggested has the rank in upper case, as RankOf() is given it: "b" becomes B, rank
    // 11.
    const char upper = UpperAscii(rankText.front());
    const std::string meant =
        DocumentFileName(std::string(text(m_stems[stem].name)), series, RankOf({&upper, 1}));
    m_findings.onFile(std::string(path), Severity::Warning,
                      "differs only in letter case from " + Shown(meant) +
                          ", a document of the topic on " + TocFile + ":" +
                          std::to_string(m_stems[stem].line));
}

void DocumentCheck::checkTopics()
{
    // Gives each stem a blank record even if no file was handed over.
    m_files.resize(m_stems.size());
    for (const Topic &topic : m_topics)
        if (topic.stem != NoStem)
            checkTopic(topic);
}

void DocumentCheck::checkTopic(const Topic &topic)
{
    const StemFiles &files = m_files[topic.stem];
    const std::string indexName(
        text(topic.ownName == NoName ? m_stems[topic.stem].name : m_ownNames[topic.ownName]));
    // The load counted in Czech; the English pages are counted from the folder's files, the
    // same unbroken series from rank 0 without a second round of probing.
    const int english =
        std::countr_one(files.ranks[static_cast<std::size_t>(Series::DescriptionEN)]);
    // Ordered by Series, with English second, so the topic's last two counts move up one place.
    // With English ranks 0, 1 and 3 present the count is 2, as countr_one stops at the gap.
    const std::array<int, 4> counts = {topic.counts[0], english, topic.counts[1], topic.counts[2]};
    // Only descriptions are required; the other series may be empty.
    for (const Series s : {Series::DescriptionCZ, Series::DescriptionEN}) {
        if (counts[static_cast<std::size_t>(s)] == 0)
            m_findings.atLine(topic.line, Severity::Error,
                              "no " + SeriesNoun(s) + " " +
                                  Shown(DocumentFileName(indexName, s, 0)) +
                                  ": a click on the topic shows a missing page");
    }
    // Only a note: the two editions of a topic may well differ in length on purpose.
    if (counts[0] > 0 && counts[1] > 0 && counts[0] != counts[1])
        m_findings.atLine(topic.line, Severity::Note,
                          std::to_string(counts[0]) + " Czech description " +
                              (counts[0] == 1 ? "page" : "pages") + " but " +
                              std::to_string(counts[1]) + " English");
    // Topics that share a stem are each checked, so each gets the findings on its own line.
    for (const Series s : AllSeries)
        checkSeries(topic, topic.stem, s, counts[static_cast<std::size_t>(s)]);
}

void DocumentCheck::checkSeries(const Topic &topic, std::uint32_t stem, Series s, int count)
{
    const std::size_t i = static_cast<std::size_t>(s);
    const StemFiles &files = m_files[stem];
    // Shifting by 64 or more is undefined, hence the separate case. After the shift the lowest bit
    // stands for rank count: ranks 0, 1 and 3 with a count of 2 turn 1011 into 10.
    const std::uint64_t beyond = count >= 64 ? 0 : files.ranks[i] >> count;
    const std::uint64_t unreachable = beyond & ~std::uint64_t{1}; // rank count itself is missing
    // Misnamed files count too; correct ranks alone could not pass the 36 a series holds.
    const int total = std::popcount(files.ranks[i]) + files.others[i];
    const bool tooManyVideos = s == Series::Video && count > kVideoButtons;
    if (!unreachable && total <= MaxDocsPerKind && !tooManyVideos)
        return;
    const std::string indexName(text(m_stems[stem].name));
    if (unreachable) {
        // For the bits 10 and a count of 2, one trailing zero gives rank 3: the message names rank
        // 2 as missing and rank 3 as unreachable.
        const int first = count + std::countr_zero(unreachable);
        m_findings.atLine(topic.line, Severity::Warning,
                          SeriesNoun(s, true) + " stop at the missing " +
                              Shown(DocumentFileName(indexName, s, count)) + ": " +
                              andMore(Shown(DocumentFileName(indexName, s, first)),
                                      std::popcount(unreachable) - 1, "unreachable"));
    }
    if (total > MaxDocsPerKind)
        m_findings.atLine(topic.line, Severity::Warning,
                          "more than 36 " + SeriesNoun(s, true) + " (" + std::to_string(total) +
                              "): a series holds 36 at most, ranks 0 to 9, then A to Z");
    // Ranks start at 0, so the first video without a button has rank 2; five videos give that one
    // "and 2 more".
    if (tooManyVideos)
        m_findings.atLine(topic.line, Severity::Warning,
                          std::to_string(count) + " videos, but the viewer has buttons for two: " +
                              andMore(Shown(DocumentFileName(indexName, s, kVideoButtons)),
                                      count - kVideoButtons - 1, "never shown"));
}

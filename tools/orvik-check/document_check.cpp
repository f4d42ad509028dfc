#include "orvik-check/document_check.h"

#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "orvik-check/ascii.h"
#include "orvik-check/document_name.h"
#include "orvik-check/index_name_rules.h"
#include "orvik-check/own_files.h"
#include "orvik-check/shown_text.h"

#include <bit>
#include <set>
#include <unordered_map>

namespace {

constexpr std::size_t kSeries = AllSeries.size();
constexpr int kVideoButtons = 2; // the viewer shows the first two videos only

// What the folder holds for one stem, shared by every topic line that uses it.
struct StemFiles {
    std::string indexName;                      // as the first topic with this stem writes it
    int line = 0;                               // that topic's line
    std::array<std::uint64_t, kSeries> ranks{}; // bit r: the document of rank r exists
    std::array<int, kSeries> others{};          // further files named for the series
};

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

class DocumentCheck {
public:
    DocumentCheck(const std::vector<TopicLine> &topics, Findings &findings) : m_findings(findings)
    {
        for (const TopicLine &topic : topics) {
            const std::string &name = topic.node->Data()->IndexName;
            if (!hasDocuments(name))
                continue;
            const std::string stem = NormalStem(name);
            if (m_byStem.contains(stem))
                continue;
            m_files.push_back({name, topic.line, {}, {}});
            m_byStem.emplace(stem, m_files.size() - 1);
            m_byLowerStem.emplace(LowerAscii(stem), m_files.size() - 1);
        }
    }

    void file(const std::string &path);
    void topic(const TopicLine &topic);

private:
    void named(const std::string &path, const DocumentNameReading &reading, StemFiles &files);
    void series(const TopicLine &topic, const StemFiles &files, Series series, int count);
    StemFiles *find(std::string_view stem, bool ignoringCase);

    Findings &m_findings;
    std::vector<StemFiles> m_files;
    std::unordered_map<std::string, std::size_t> m_byStem;
    std::unordered_map<std::string, std::size_t> m_byLowerStem;
};

StemFiles *DocumentCheck::find(std::string_view stem, bool ignoringCase)
{
    const auto &map = ignoringCase ? m_byLowerStem : m_byStem;
    const auto it = map.find(ignoringCase ? LowerAscii(stem) : std::string(stem));
    return it == map.end() ? nullptr : &m_files[it->second];
}

void DocumentCheck::file(const std::string &path)
{
    if (IsOwnFile(path))
        return;
    const std::vector<DocumentNameReading> readings = ReadDocumentName(path);
    // A topic's exact stem wins; then "none", which no topic's documents use; then a topic's stem
    // in other letter case.
    for (const bool ignoringCase : {false, true}) {
        for (const DocumentNameReading &reading : readings) {
            if (StemFiles *files = find(reading.stem, ignoringCase)) {
                named(path, reading, *files);
                return;
            }
        }
        if (ignoringCase)
            break;
        for (const DocumentNameReading &reading : readings) {
            if (reading.stem == "none") {
                m_findings.onFile(path, Severity::Warning,
                                  "named for the index name \"none\", which marks topics without "
                                  "documents: the viewer never opens it");
                return;
            }
        }
    }
    for (const DocumentNameReading &reading : readings) {
        const int rank = RankOf(reading.rank);
        if (rank >= 0 &&
            DocumentFileName(std::string(reading.stem), reading.series, rank) == path) {
            m_findings.onFile(path, Severity::Warning,
                              "no topic reaches it: no topic has the index name " +
                                  ShownName(reading.stem));
            return;
        }
    }
}

void DocumentCheck::named(const std::string &path, const DocumentNameReading &reading,
                          StemFiles &files)
{
    const std::size_t s = static_cast<std::size_t>(reading.series);
    const int rank = RankOf(reading.rank);
    if (rank >= 0 && DocumentFileName(files.indexName, reading.series, rank) == path) {
        files.ranks[s] |= std::uint64_t{1} << rank;
        return;
    }
    ++files.others[s];
    if (reading.rank.size() > 1) {
        m_findings.onFile(path, Severity::Warning,
                          "rank " + ShownName(reading.rank) +
                              " is not one character (0 to 9, then A to Z): no topic reaches it");
        return;
    }
    const char upper = UpperAscii(reading.rank.front());
    const std::string meant =
        DocumentFileName(files.indexName, reading.series, RankOf({&upper, 1}));
    m_findings.onFile(path, Severity::Warning,
                      "differs only in letter case from " + Shown(meant) +
                          ", a document of the topic on " + TocFile + ":" +
                          std::to_string(files.line));
}

void DocumentCheck::topic(const TopicLine &topic)
{
    const TNodeRecord &record = *topic.node->Data();
    if (!hasDocuments(record.IndexName))
        return;
    const StemFiles &files = *find(NormalStem(record.IndexName), false);
    // The load counted in Czech; the English pages are counted from the folder's files, the
    // same unbroken series from rank 0 without a second round of probing.
    const int english =
        std::countr_one(files.ranks[static_cast<std::size_t>(Series::DescriptionEN)]);
    const std::array<int, kSeries> counts = {record.DocsD, english, record.DocsI, record.DocsV};
    for (const Series s : {Series::DescriptionCZ, Series::DescriptionEN}) {
        if (counts[static_cast<std::size_t>(s)] == 0)
            m_findings.atLine(topic.line, Severity::Error,
                              "no " + SeriesNoun(s) + " " +
                                  Shown(DocumentFileName(record.IndexName, s, 0)) +
                                  ": a click on the topic shows a missing page");
    }
    // Only a note: the two editions of a topic may well differ in length on purpose.
    if (counts[0] > 0 && counts[1] > 0 && counts[0] != counts[1])
        m_findings.atLine(topic.line, Severity::Note,
                          std::to_string(counts[0]) + " Czech description " +
                              (counts[0] == 1 ? "page" : "pages") + " but " +
                              std::to_string(counts[1]) + " English");
    for (const Series s : AllSeries)
        series(topic, files, s, counts[static_cast<std::size_t>(s)]);
}

void DocumentCheck::series(const TopicLine &topic, const StemFiles &files, Series s, int count)
{
    const std::size_t i = static_cast<std::size_t>(s);
    const std::string &indexName = files.indexName;
    const std::uint64_t beyond = count >= 64 ? 0 : files.ranks[i] >> count;
    const std::uint64_t unreachable = beyond & ~std::uint64_t{1}; // rank count itself is missing
    if (unreachable) {
        const int first = count + std::countr_zero(unreachable);
        m_findings.atLine(topic.line, Severity::Warning,
                          SeriesNoun(s, true) + " stop at the missing " +
                              Shown(DocumentFileName(indexName, s, count)) + ": " +
                              andMore(Shown(DocumentFileName(indexName, s, first)),
                                      std::popcount(unreachable) - 1, "unreachable"));
    }
    const int total = std::popcount(files.ranks[i]) + files.others[i];
    if (total > MaxDocsPerKind)
        m_findings.atLine(topic.line, Severity::Warning,
                          "more than 36 " + SeriesNoun(s, true) + " (" + std::to_string(total) +
                              "): a series holds 36 at most, ranks 0 to 9, then A to Z");
    if (s == Series::Video && count > kVideoButtons)
        m_findings.atLine(topic.line, Severity::Warning,
                          std::to_string(count) + " videos, but the viewer has buttons for two: " +
                              andMore(Shown(DocumentFileName(indexName, s, kVideoButtons)),
                                      count - kVideoButtons - 1, "never shown"));
}

} // namespace

void CheckDocuments(const std::vector<TopicLine> &topics, const FolderListing &listing,
                    Findings &findings)
{
    DocumentCheck check(topics, findings);
    for (const std::string &path : listing.files())
        check.file(path);
    for (const TopicLine &topic : topics)
        check.topic(topic);
}

std::vector<std::string> TopicFolders(const std::vector<TopicLine> &topics)
{
    std::set<std::string> folders;
    for (const TopicLine &topic : topics) {
        const std::string &name = topic.node->Data()->IndexName;
        if (!hasDocuments(name))
            continue;
        const std::string stem = NormalStem(name);
        const std::size_t slash = stem.rfind('/');
        if (slash != std::string::npos)
            folders.insert(stem.substr(0, slash));
    }
    return {folders.begin(), folders.end()};
}

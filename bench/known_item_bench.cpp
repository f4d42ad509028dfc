// The known-item benchmark: a real collection and queries that each name the one topic a reader
// is after (bench/known-item/make-manual.py makes both from a real bilingual manual), asked
// through the search engine itself with snippets, as the search window asks. Prints success@1,
// success@5 and the mean reciprocal rank per kind and language, and query times (p50, p99).
//
//   orvik-bench-known-item PROGRAM_FOLDER QUERIES.tsv [REPEATS]
//
// A result's place is its topic's place among the distinct topics of the list, in the order the
// window shows them (topics whose caption matches, then pages): what a reader scans.
// ORVIK_BENCH_MISSES=1 lists the queries whose topic was not among the first five;
// ORVIK_BENCH_INDEX=FOLDER keeps the index there for the next run.

#include "catalogue/content_tree.h"
#include "catalogue/toc_loader.h"
#include "core/support_unit.h"
#include "search/catalogue_topics.h"
#include "search/search_engine.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Query {
    std::uint8_t language;
    std::string kind;
    QString text;
    std::string target; // index name
};

std::vector<Query> readQueries(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(2);
    }
    std::vector<Query> queries;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 4)
            continue;
        queries.push_back({std::uint8_t(fields[0] == "cs" ? 0 : 1), fields[1].toStdString(),
                           QString::fromUtf8(fields[2]), fields[3].toStdString()});
    }
    return queries;
}

// 1 for the first topic of the list, 0 when the target is not in it.
int placeOf(const SearchResults &results, int target)
{
    std::vector<int> seen;
    for (const SearchHit &hit : results.hits) {
        if (std::find(seen.begin(), seen.end(), hit.topic) != seen.end())
            continue;
        seen.push_back(hit.topic);
        if (hit.topic == target)
            return int(seen.size());
    }
    return 0;
}

struct Tally {
    int queries = 0, first = 0, five = 0;
    double reciprocal = 0;
    void count(int place)
    {
        ++queries;
        first += place == 1;
        five += place >= 1 && place <= 5;
        reciprocal += place > 0 ? 1.0 / place : 0;
    }
};

double percentile(std::vector<double> times, double share)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, std::size_t(share * double(times.size())))];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: orvik-bench-known-item PROGRAM_FOLDER QUERIES.tsv [REPEATS]\n");
        return 2;
    }
    AppPath = std::string(argv[1]) + "/";
    const std::string folder = AppPath + "data/";
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    ContentTree tree;
    if (!LoadTOC(tree, folder + TocFile)) {
        std::fprintf(stderr, "cannot load %s\n", folder.c_str());
        return 2;
    }
    const SearchTopics topics = TopicsFromTree(tree);
    std::map<std::string, int> topicOf;
    for (std::size_t i = 0; i < topics.size(); ++i)
        topicOf.emplace(topics[i].indexName, topics[i].topic);
    const std::vector<Query> queries = readQueries(argv[2]);

    // ORVIK_BENCH_INDEX keeps the index in a folder of one's choosing, for the next run.
    QTemporaryDir cache;
    const QString kept = qEnvironmentVariable("ORVIK_BENCH_INDEX");
    const auto built = Clock::now();
    SearchEngine engine(topics);
    engine.openIndex(QString::fromStdString(folder), kept.isEmpty() ? cache.path() : kept);
    const IndexSummary summary = engine.update({}, nullptr, 0);
    std::printf("index: %d pages (%.1f MB of text) in %.2f s, %.1f MB on disk\n", summary.indexed,
                double(summary.textBytes) / 1e6,
                std::chrono::duration<double>(Clock::now() - built).count(),
                double(summary.diskBytes) / 1e6);

    const bool misses = std::getenv("ORVIK_BENCH_MISSES") != nullptr;
    std::map<std::pair<std::string, int>, Tally> tallies;
    std::vector<double> times[2];
    std::map<std::string, std::vector<double>> kindTimes;
    std::vector<std::pair<double, const Query *>> slowest; // of the last round
    for (int round = 0; round < repeats; ++round) {
        for (const Query &query : queries) {
            const auto start = Clock::now();
            const SearchResults results = engine.search(query.text, query.language);
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            times[query.language].push_back(ms);
            kindTimes[query.kind].push_back(ms);
            if (round == repeats - 1)
                slowest.push_back({ms, &query});
            if (round > 0)
                continue;
            const auto target = topicOf.find(query.target);
            const int place = target == topicOf.end() ? 0 : placeOf(results, target->second);
            tallies[{query.kind, query.language}].count(place);
            if (misses && (place == 0 || place > 5))
                std::printf("miss %s %s \"%s\" → %s (place %d)\n", query.language ? "en" : "cs",
                            query.kind.c_str(), query.text.toUtf8().constData(),
                            query.target.c_str(), place);
        }
    }
    std::printf("\n| kind | language | queries | success@1 | success@5 | MRR |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const char *kind : {"heading", "prefix", "phrase", "form"})
        for (int language : {0, 1}) {
            const Tally &t = tallies[{kind, language}];
            if (t.queries == 0)
                continue;
            std::printf("| %s | %s | %d | %.2f | %.2f | %.2f |\n", kind,
                        language == 0 ? "Czech" : "English", t.queries, double(t.first) / t.queries,
                        double(t.five) / t.queries, t.reciprocal / t.queries);
        }
    std::printf("\n| language | query p50 (ms) | p99 (ms) | max (ms) |\n|---|---|---|---|\n");
    for (int language : {0, 1})
        std::printf("| %s | %.2f | %.2f | %.2f |\n", language == 0 ? "Czech" : "English",
                    percentile(times[language], 0.5), percentile(times[language], 0.99),
                    percentile(times[language], 1.0));
    std::printf("\n| kind | query p50 (ms) | p99 (ms) |\n|---|---|---|\n");
    for (const auto &[kind, kindTime] : kindTimes)
        std::printf("| %s | %.2f | %.2f |\n", kind.c_str(), percentile(kindTime, 0.5),
                    percentile(kindTime, 0.99));
    std::sort(slowest.begin(), slowest.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    std::printf("\nslowest:");
    for (std::size_t i = 0; i < std::min<std::size_t>(5, slowest.size()); ++i)
        std::printf(" \"%s\" %.1f ms;", slowest[i].second->text.toUtf8().constData(),
                    slowest[i].first);
    std::printf("\n");
    return 0;
}

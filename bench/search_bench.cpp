// Search over the synthetic collections: building the page index on every core against the floor
// of reading and parsing the same pages on as many threads without any index, the index's size
// per page beside the pages' text, and the time one query takes over a fixed list of queries.
// Prints "figure,value" lines (CSV) for scripts/bench; no Google Benchmark here, since a build is
// one long run and the query figures are percentiles.

#include "bench_collections.h"

#include "catalogue/content_tree.h"
#include "catalogue/toc_loader.h"
#include "core/support_unit.h"
#include "search/catalogue_topics.h"
#include "search/page_text.h"
#include "search/search_engine.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Typed as a reader types: whole words and their starts, with and without diacritics, in both
// languages, one and two words, caption words and page words. Each is asked in Czech and in
// English: 200 queries.
const char *const Queries[] = {
    "horní",       "horni",        "hor",      "ho",      "dolní",       "dol",        "malý",
    "maly",        "mal",          "velký",    "vel",     "zelený",      "zel",        "černý",
    "cerny",       "čer",          "bílý",     "bil",     "stříbrný",    "stribr",     "žluťoučký",
    "zlutoucky",   "žlu",          "ďábelský", "dabel",   "louka",       "lou",        "hora",
    "řeka",        "reka",         "řek",      "les",     "údolí",       "udoli",      "úd",
    "jezero",      "jez",          "potok",    "pot",     "skála",       "skala",      "kůň",
    "kun",         "žleb",         "zleb",     "oddíl",   "oddil",       "odd",        "upper",
    "up",          "lower",        "meadow",   "mead",    "mountain",    "mount",      "river",
    "riv",         "forest",       "for",      "valley",  "val",         "lake",       "brook",
    "rock",        "horse",        "gully",    "section", "sec",         "oblaka",     "oblaků",
    "oblaku",      "obl",          "déšť",     "dest",    "sníh",        "snih",       "vítr",
    "bouřka",      "bour",         "mlha",     "clouds",  "cloud",       "rain",       "snow",
    "storm",       "fog",          "12",       "č. 345",  "horní louka", "zelený les", "bílý kůň",
    "oblaka déšť", "upper meadow", "malý 12",  "koza",    "děce",        "ko",         "ba",
    "vodo",        "tuza",
};
static_assert(std::size(Queries) == 100);

struct Collection {
    std::string folder; // content folder, ending in '/'
    SearchTopics topics;
};

Collection load(int topics)
{
    Collection c;
    AppPath = BenchProgramFolder(topics);
    Language = lang_CZ;
    c.folder = AppPath + "data/";
    ContentTree tree;
    if (!LoadTOC(tree, c.folder + TocFile)) {
        std::fprintf(stderr, "cannot load %s\n", c.folder.c_str());
        std::exit(1);
    }
    c.topics = TopicsFromTree(tree);
    return c;
}

// Resident memory of this process in MB, now (VmRSS) or at its peak so far (VmHWM).
double residentMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)))
                       .trimmed()
                       .split(' ')
                       .value(0)
                       .toDouble() /
                   1024;
    return 0;
}

// CPU time of this process so far (every thread, user and system), in seconds: on a machine
// that is busy with other work too, CPU time per page moves less than wall time.
double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int threads()
{
    if (const char *forced = std::getenv("ORVIK_BENCH_THREADS"))
        return std::max(1, std::atoi(forced));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// The floor: every page read and parsed into its text, on as many threads as the build uses.
double floorSeconds(const std::vector<PageFile> &pages, const std::string &folder,
                    qint64 &htmlBytes)
{
    std::atomic<std::size_t> next{0};
    std::atomic<qint64> bytes{0};
    std::atomic<qint64> checksum{0}; // keeps the text from being optimised away
    const auto start = Clock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads(); ++t)
        pool.emplace_back([&] {
            qint64 mine = 0;
            for (std::size_t i = next++; i < pages.size(); i = next++) {
                qint64 size = 0;
                const PageText text = ReadPageText(folder + pages[i].name, &size);
                mine += size;
                checksum += text.body.size();
            }
            bytes += mine;
        });
    for (std::thread &t : pool)
        t.join();
    htmlBytes = bytes;
    return secondsSince(start);
}

// With ORVIK_BENCH_DUMP set, every answer is written to that file (one line per query: the hits
// as kind, topic and rank), to compare the answers of two builds of the index.
void dump(std::FILE *out, const char *name, const char *query, std::uint8_t language,
          const SearchResults &results)
{
    std::fprintf(out, "%s %d %s:", name, language, query);
    for (const SearchHit &hit : results.hits)
        std::fprintf(out, " %c%d.%d", "TDI"[int(hit.kind)], hit.topic, hit.rank);
    std::fprintf(out, "%s\n", results.manyPages ? " +" : "");
}

void queries(const char *name, const SearchEngine &engine)
{
    std::vector<double> ms;
    int hits = 0;
    static std::FILE *const out = [] {
        const char *path = std::getenv("ORVIK_BENCH_DUMP");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    for (std::uint8_t language : {std::uint8_t(lang_CZ), std::uint8_t(lang_EN)}) {
        for (const char *query : Queries) {
            const auto start = Clock::now();
            const SearchResults results = engine.search(QString::fromUtf8(query), language);
            ms.push_back(secondsSince(start) * 1000);
            if (std::getenv("ORVIK_BENCH_SLOW") &&
                ms.back() > std::atof(std::getenv("ORVIK_BENCH_SLOW")))
                std::fprintf(stderr, "%s %d: %.1f ms, %d hits\n", query, language, ms.back(),
                             int(results.hits.size()));
            hits += int(results.hits.size());
            if (out)
                dump(out, name, query, language, results);
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s-median-ms,%.3f\n", name, ms[ms.size() / 2]);
    std::printf("%s-p99-ms,%.3f\n", name, ms[(ms.size() * 99) / 100 - 1]);
    std::printf("%s-max-ms,%.3f\n", name, ms.back());
    std::printf("%s-hits,%d\n", name, hits);
    if (out)
        std::fflush(out);
}

void run(int topics, bool build)
{
    const Collection c = load(topics);
    const std::string n = std::to_string(topics);
    QTemporaryDir temporary;
    const char *kept = std::getenv("ORVIK_BENCH_INDEX_FOLDER"); // to look into the index after
    const QString cache = kept ? QString::fromUtf8(kept) : temporary.path();
    SearchEngine engine(c.topics);
    queries(("captions-" + n).c_str(), engine); // before any index: captions only
    engine.openIndex(QString::fromStdString(c.folder), cache);
    if (const char *pages = std::getenv("ORVIK_BENCH_SHARD_PAGES"))
        engine.setBatchPages(std::atoi(pages));
    const double before = residentMb("VmRSS:");
    const double cpuBefore = cpuSeconds();
    const IndexSummary summary = engine.update({}, nullptr, threads());
    const double buildCpu = cpuSeconds() - cpuBefore;
    const double peak = residentMb("VmHWM:");
    if (!summary.failure.isEmpty() || summary.indexed != summary.pages) {
        std::fprintf(stderr, "index of %d topics failed: %s\n", topics,
                     qPrintable(summary.failure));
        std::exit(1);
    }
    if (build) {
        const std::vector<PageFile> pages = FindPageFiles(c.topics, c.folder, threads());
        qint64 htmlBytes = 0;
        const double floorCpuBefore = cpuSeconds();
        const double floor = floorSeconds(pages, c.folder, htmlBytes);
        const double floorCpu = cpuSeconds() - floorCpuBefore;
        std::printf("index-%s-pages,%d\n", n.c_str(), summary.pages);
        std::printf("index-%s-pages-per-s,%.0f\n", n.c_str(), summary.pages / summary.seconds);
        std::printf("floor-%s-pages-per-s,%.0f\n", n.c_str(), double(pages.size()) / floor);
        std::printf("index-%s-cpu-us-per-page,%.1f\n", n.c_str(), buildCpu / summary.pages * 1e6);
        std::printf("floor-%s-cpu-us-per-page,%.1f\n", n.c_str(),
                    floorCpu / double(pages.size()) * 1e6);
        std::printf("index-%s-bytes-per-page,%.0f\n", n.c_str(),
                    double(summary.diskBytes) / summary.pages);
        std::printf("text-%s-bytes-per-page,%.0f\n", n.c_str(),
                    double(summary.textBytes) / summary.pages);
        std::printf("html-%s-bytes-per-page,%.0f\n", n.c_str(), double(htmlBytes) / summary.pages);
        std::printf("index-%s-shards,%d\n", n.c_str(), engine.store()->shardCount());
        std::printf("index-%s-rss-before-mb,%.0f\n", n.c_str(), before);
        std::printf("index-%s-peak-rss-mb,%.0f\n", n.c_str(), peak);
        // Nothing changed: what a start costs once the index is there.
        const auto again = Clock::now();
        const IndexSummary unchanged = engine.update({}, nullptr, threads());
        std::printf("update-%s-unchanged-ms,%.1f\n", n.c_str(), secondsSince(again) * 1000);
        if (unchanged.unchanged != summary.pages)
            std::fprintf(stderr, "second update found changes\n");
    }
    queries(("query-" + n).c_str(), engine);
}

} // namespace

int main(int argc, char **argv)
{
    // orvik-bench-search [TOPICS...]: by default 10,000 (queries) and 100,000 (build and queries).
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000};
    for (int topics : sizes)
        run(topics, topics == sizes.back());
    std::fflush(stdout);
    return 0;
}

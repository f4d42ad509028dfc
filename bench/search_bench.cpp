// Search over the synthetic collections: building the page index on every core against the floor
// of reading and parsing the same pages on as many threads without any index, the index's size
// per page beside the pages' text, and the time one query takes over a fixed list of queries.
// Prints "figure,value" lines (CSV) for scripts/bench; no Google Benchmark here, since a build is
// one long run and the query figures are percentiles.

#include "bench_collections.h"

#include "catalogue/content_tree.h"
#include "catalogue/toc_loader.h"
#include "catalogue/topic_counts.h"
#include "core/support_unit.h"
#include "search/catalogue_topics.h"
#include "search/page_text.h"
#include "search/search_engine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
    std::string folder;                // content folder, ending in '/'
    std::unique_ptr<ContentTree> tree; // the topics point at its records, as the viewer's do
    SearchTopics topics;
};

Collection load(int topics)
{
    Collection c;
    AppPath = BenchProgramFolder(topics);
    Language = lang_CZ;
    c.folder = AppPath + "data/";
    c.tree = std::make_unique<ContentTree>();
    if (!LoadTOC(*c.tree, c.folder + TocFile)) {
        std::fprintf(stderr, "cannot load %s\n", c.folder.c_str());
        std::exit(1);
    }
    c.topics = TopicsFromTree(*c.tree);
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

// The load average as /proc/loadavg gives it, for the log.
std::string loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().left(15).toStdString() + "\n" : "?\n";
}

int threads()
{
    if (const char *forced = std::getenv("ORVIK_BENCH_THREADS"))
        return std::max(1, std::atoi(forced));
    return UsableProcessors();
}

// The floor: every page read and parsed into its text, on as many threads as the build uses.
double floorSeconds(const std::vector<PageFile> &pages, const std::string &folder,
                    qint64 &htmlBytes)
{
    std::atomic<std::size_t> next{0};
    std::atomic<qint64> bytes{0};
    std::atomic<qint64> checksum{0}; // keeps the text from being optimised away
    const CollectionFolder collection(folder);
    const auto start = Clock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads(); ++t)
        pool.emplace_back([&] {
            qint64 mine = 0;
            for (std::size_t i = next++; i < pages.size(); i = next++) {
                qint64 size = 0;
                const PageText text = ReadPageText(collection, pages[i].name, &size);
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Sets the peak resident memory back to what is resident now, so that VmHWM tells the peak of
// what follows (Linux's clear_refs).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// One build of the index from nothing, in a folder of its own, with its CPU time and the peak
// resident memory above what was resident before.
struct Build {
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<SearchEngine> engine;
    IndexSummary summary;
    double cpuSeconds = 0;
    double peakMb = 0, beforeMb = 0;
};

Build build(const Collection &c, int topics)
{
    Build b;
    b.folder = std::make_unique<QTemporaryDir>();
    const char *kept = std::getenv("ORVIK_BENCH_INDEX_FOLDER"); // to look into the index after
    if (kept)
        QDir(QString::fromUtf8(kept)).removeRecursively();
    b.engine = std::make_unique<SearchEngine>(c.topics);
    b.engine->openIndex(QString::fromStdString(c.folder),
                        kept ? QString::fromUtf8(kept) : b.folder->path());
    if (const char *pages = std::getenv("ORVIK_BENCH_SHARD_PAGES"))
        b.engine->setBatchPages(std::atoi(pages));
    resetPeak();
    b.beforeMb = residentMb("VmRSS:");
    const double cpuBefore = cpuSeconds();
    b.summary = b.engine->update({}, nullptr, threads());
    b.cpuSeconds = cpuSeconds() - cpuBefore;
    b.peakMb = residentMb("VmHWM:");
    if (!b.summary.failure.isEmpty() || b.summary.indexed != b.summary.pages) {
        std::fprintf(stderr, "index of %d topics failed: %s\n", topics,
                     qPrintable(b.summary.failure));
        std::exit(1);
    }
    return b;
}

void run(int topics, bool measureBuild)
{
    const Collection c = load(topics);
    const std::string n = std::to_string(topics);
    {
        const auto folding = Clock::now();
        const SearchEngine captions(c.topics);
        std::printf("captions-%s-build-ms,%.1f\n", n.c_str(), secondsSince(folding) * 1000);
        queries(("captions-" + n).c_str(), captions); // before any index: captions only
    }
    if (std::getenv("ORVIK_BENCH_CAPTIONS_ONLY"))
        return;
    Build last;
    if (!measureBuild) {
        last = build(c, topics);
        queries(("query-" + n).c_str(), *last.engine);
        return;
    }
    // Builds and floors by turns, each build next to its floor: on a machine that other work
    // shares, the load moves between runs, and the median of the ratios moves less than either.
    const std::vector<PageFile> pages = FindPageFiles(c.topics, c.folder, threads());
    const int runs = std::max(1, std::getenv("ORVIK_BENCH_SEARCH_RUNS")
                                     ? std::atoi(std::getenv("ORVIK_BENCH_SEARCH_RUNS"))
                                     : 3);
    std::vector<double> rates, floors, ratios, cpu, floorCpu, peaks;
    qint64 htmlBytes = 0;
    for (int r = 0; r < runs; ++r) {
        last = Build();
        const double floorCpuBefore = cpuSeconds();
        const double floor = double(pages.size()) / floorSeconds(pages, c.folder, htmlBytes);
        floorCpu.push_back((cpuSeconds() - floorCpuBefore) / double(pages.size()) * 1e6);
        last = build(c, topics);
        const double rate = last.summary.pages / last.summary.seconds;
        rates.push_back(rate);
        floors.push_back(floor);
        ratios.push_back(rate / floor);
        cpu.push_back(last.cpuSeconds / last.summary.pages * 1e6);
        peaks.push_back(last.peakMb - last.beforeMb);
        std::fprintf(stderr, "run %d: %.0f pages/s, floor %.0f, ratio %.2f, load %s", r + 1, rate,
                     floor, rate / floor, loadAverage().c_str());
    }
    const IndexSummary &summary = last.summary;
    std::printf("index-%s-pages,%d\n", n.c_str(), summary.pages);
    std::printf("index-%s-pages-per-s,%.0f\n", n.c_str(), median(rates));
    std::printf("floor-%s-pages-per-s,%.0f\n", n.c_str(), median(floors));
    std::printf("index-%s-ratio,%.3f\n", n.c_str(), median(ratios));
    std::printf("index-%s-cpu-us-per-page,%.1f\n", n.c_str(), median(cpu));
    std::printf("floor-%s-cpu-us-per-page,%.1f\n", n.c_str(), median(floorCpu));
    std::printf("index-%s-bytes-per-page,%.0f\n", n.c_str(),
                double(summary.diskBytes) / summary.pages);
    std::printf("text-%s-bytes-per-page,%.0f\n", n.c_str(),
                double(summary.textBytes) / summary.pages);
    std::printf("html-%s-bytes-per-page,%.0f\n", n.c_str(), double(htmlBytes) / summary.pages);
    std::printf("index-%s-shards,%d\n", n.c_str(), last.engine->store()->shardCount());
    std::printf("index-%s-build-mb,%.0f\n", n.c_str(),
                *std::max_element(peaks.begin(), peaks.end()));
    std::printf("index-%s-peak-rss-mb,%.0f\n", n.c_str(), last.peakMb);
    // Nothing changed: what a start costs once the index is there.
    const auto again = Clock::now();
    const IndexSummary unchanged = last.engine->update({}, nullptr, threads());
    std::printf("update-%s-unchanged-ms,%.1f\n", n.c_str(), secondsSince(again) * 1000);
    if (unchanged.unchanged != summary.pages)
        std::fprintf(stderr, "second update found changes\n");
    queries(("query-" + n).c_str(), *last.engine);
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

// Loading the table of contents with its counting, against the floor: reading the same file and
// making the same existence tests in a plain loop. Everything the loader adds to the floor (cutting
// lines, decoding captions, building paths and the tree) is the difference of the two.

#include "bench_collections.h"

#include "catalogue/content_tree.h"
#include "catalogue/toc_loader.h"
#include "core/support_unit.h"
#include "platform/file_exists.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct LoadCase {
    std::string programFolder;
    std::string tocPath;
    std::vector<std::string> tested; // every path the loader tests, in its order
};

bool statIsFile(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

const LoadCase &loadCase(int topics)
{
    static std::map<int, LoadCase> cases;
    const auto known = cases.find(topics);
    if (known != cases.end())
        return known->second;
    LoadCase made;
    made.programFolder = BenchProgramFolder(topics);
    made.tocPath = made.programFolder + "data/" + TocFile;
    AppPath = made.programFolder;
    Language = lang_CZ;
    // One load that records what it tests, for the floor to test the same.
    SetFileExistsHook([&made](const std::string &path) {
        made.tested.push_back(path);
        return statIsFile(path);
    });
    ContentTree tree;
    const bool loaded = LoadTOC(tree, made.tocPath);
    SetFileExistsHook({});
    if (!loaded)
        throw std::runtime_error("cannot load " + made.tocPath);
    return cases[topics] = std::move(made);
}

void BM_LoadTOC(benchmark::State &state)
{
    const LoadCase &load = loadCase(static_cast<int>(state.range(0)));
    AppPath = load.programFolder;
    Language = lang_CZ;
    for (auto _ : state) {
        auto tree = std::make_unique<ContentTree>();
        if (!LoadTOC(*tree, load.tocPath))
            state.SkipWithError("LoadTOC failed");
        benchmark::DoNotOptimize(tree->Count());
        state.PauseTiming(); // releasing the tree is the end of the run, not part of loading
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["tests"] = static_cast<double>(load.tested.size());
}

void BM_LoadFloor(benchmark::State &state)
{
    const LoadCase &load = loadCase(static_cast<int>(state.range(0)));
    std::string bytes;
    for (auto _ : state) {
        const int fd = ::open(load.tocPath.c_str(), O_RDONLY);
        struct stat info {};
        ::fstat(fd, &info);
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        for (ssize_t n = 1; n > 0 && done < bytes.size(); done += static_cast<std::size_t>(n))
            n = ::read(fd, bytes.data() + done, bytes.size() - done);
        ::close(fd);
        int found = 0;
        for (const std::string &path : load.tested)
            found += statIsFile(path);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["tests"] = static_cast<double>(load.tested.size());
}

} // namespace

BENCHMARK(BM_LoadTOC)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LoadFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();

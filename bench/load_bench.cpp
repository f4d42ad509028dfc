// Loading the table of contents with its counting, against the floor: reading the same file and
// making the same existence tests, spread over as many threads as the loader uses. Everything the
// loader adds to the floor (cutting lines, decoding captions, building paths and the tree, and
// what its threads wait for) is the difference of the two.

#include "bench_collections.h"

#include "catalogue/content_tree.h"
#include "catalogue/toc_loader.h"
#include "catalogue/topic_counts.h"
#include "core/support_unit.h"
#include "platform/file_exists.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct LoadCase {
    std::string programFolder;
    std::string tocPath;
    std::vector<std::string> tested; // every path the loader tests below the content folder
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
    // One load that records what it tests, for the floor to test the same, as the loader does:
    // relative to an open handle of the content folder.
    const std::string folder = made.programFolder + "data/";
    SetFileExistsHook([&made, &folder](const std::string &path) {
        if (path.compare(0, folder.size(), folder) == 0)
            made.tested.push_back(path.substr(folder.size()));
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
    state.counters["threads"] = UsableProcessors();
}

void BM_LoadFloor(benchmark::State &state)
{
    const LoadCase &load = loadCase(static_cast<int>(state.range(0)));
    const int threads = UsableProcessors();
    constexpr std::size_t TestsPerTake = 256;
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
        benchmark::DoNotOptimize(bytes.data());

        const std::string folderPath = load.programFolder + "data/";
        std::atomic<std::size_t> next{0};
        std::atomic<int> found{0};
        const auto work = [&] {
            // A handle of the folder per thread, as the loader's threads have.
            const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY);
            int mine = 0;
            for (;;) {
                const std::size_t begin = next.fetch_add(TestsPerTake);
                if (begin >= load.tested.size())
                    break;
                const std::size_t end = std::min(load.tested.size(), begin + TestsPerTake);
                for (std::size_t i = begin; i < end; ++i) {
                    struct stat file {};
                    mine += ::fstatat(folder, load.tested[i].c_str(), &file, 0) == 0 &&
                            !S_ISDIR(file.st_mode);
                }
            }
            ::close(folder);
            found += mine;
        };
        {
            std::vector<std::jthread> helpers;
            for (int i = 1; i < threads; ++i)
                helpers.emplace_back(work);
            work();
        }
        benchmark::DoNotOptimize(found.load());
    }
    state.counters["tests"] = static_cast<double>(load.tested.size());
    state.counters["threads"] = threads;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const int topics : BenchSizes()) {
        benchmark::RegisterBenchmark("BM_LoadTOC", BM_LoadTOC)
            ->Arg(topics)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_LoadFloor", BM_LoadFloor)
            ->Arg(topics)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

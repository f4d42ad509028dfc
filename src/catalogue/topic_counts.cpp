#include "catalogue/topic_counts.h"

#include "platform/file_exists.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Below this many topics a thread costs more than it saves.
constexpr std::size_t MinTopicsForThreads = 256;
constexpr std::size_t TopicsPerTake = 64;

} // namespace

void CountTopicDocs(TNodeRecord &record, const DocPathBase &base, const FolderLookup &lookup)
{
    if (record.IndexName == "none")
        return;
    const DocCounts counts = CountAllDocs(base, lookup, record.IndexName);
    record.DocsD = counts.descriptions;
    record.DocsI = counts.images;
    record.DocsV = counts.videos;
}

int UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

void CountTopicDocs(const std::vector<TNodeRecord *> &records, const DocPathBase &base)
{
    const FolderLookup lookup(base.folder); // every document test is in the content folder
    const int threads =
        records.size() < MinTopicsForThreads || FileExistsHooked() ? 1 : UsableProcessors();
    if (threads < 2) {
        for (TNodeRecord *record : records)
            CountTopicDocs(*record, base, lookup);
        return;
    }

    // Each thread takes the next run of topics until none is left; topics share nothing.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (;;) {
            const std::size_t begin = next.fetch_add(TopicsPerTake, std::memory_order_relaxed);
            if (begin >= records.size())
                return;
            const std::size_t end = std::min(records.size(), begin + TopicsPerTake);
            for (std::size_t i = begin; i < end; ++i)
                CountTopicDocs(*records[i], base, lookup);
        }
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    try {
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error &) {
        // No more threads to be had: the ones started and this one finish the work.
    }
    work();
}

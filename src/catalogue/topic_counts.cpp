#include "catalogue/topic_counts.h"

#include "catalogue/doc_paths.h"
#include "platform/file_exists.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Below this many topics a thread costs more than it saves.
constexpr std::size_t MinTopicsForThreads = 256;
constexpr std::size_t TopicsPerTake = 64;
constexpr int MaxThreads = 8;

void countOne(TNodeRecord &record)
{
    record.DocsD = CountDocs(record.IndexName, mode_description);
    record.DocsI = CountDocs(record.IndexName, mode_image);
    record.DocsV = CountDocs(record.IndexName, mode_video);
}

// The processors this process may run on, not all the machine has.
int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

} // namespace

void CountTopicDocs(const std::vector<TNodeRecord *> &records)
{
    const int threads = records.size() < MinTopicsForThreads || FileExistsHooked()
                            ? 1
                            : std::min(usableProcessors(), MaxThreads);
    if (threads < 2) {
        for (TNodeRecord *record : records)
            countOne(*record);
        return;
    }

    // Each thread takes the next run of topics until none is left; topics share nothing.
    std::atomic<std::size_t> next{0};
    const auto work = [&records, &next] {
        for (;;) {
            const std::size_t begin = next.fetch_add(TopicsPerTake, std::memory_order_relaxed);
            if (begin >= records.size())
                return;
            const std::size_t end = std::min(records.size(), begin + TopicsPerTake);
            for (std::size_t i = begin; i < end; ++i)
                countOne(*records[i]);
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

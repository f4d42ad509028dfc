#include "search/shard_pipeline.h"

#include "search/index_shard.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

std::vector<ShardRun> PlanShardRuns(std::size_t jobs, int workers, int maxPages, int minPages)
{
    std::vector<ShardRun> runs;
    if (jobs == 0)
        return runs;
    const std::size_t most = std::size_t(std::max(1, maxPages));
    const std::size_t least = std::min(most, std::size_t(std::max(1, minPages)));
    const std::size_t threads = std::size_t(std::max(1, workers));
    // Every worker gets the same number of runs of the same length, so that they all end
    // together: at least two each, more when runs would be longer than most pages.
    const std::size_t rounds =
        std::max<std::size_t>(2, (jobs + threads * most - 1) / (threads * most));
    const std::size_t size =
        std::clamp((jobs + threads * rounds - 1) / (threads * rounds), least, most);
    for (std::size_t begin = 0; begin < jobs; begin += size)
        runs.push_back({begin, std::min(jobs, begin + size)});
    return runs;
}

namespace {

// Finished shards on their way to the calling thread.
class Finished {
  public:
    explicit Finished(std::size_t capacity) : m_capacity(capacity) {}

    // False when the pipeline stops before there is room.
    bool push(std::size_t run, std::unique_ptr<ShardBuilder> shard, const std::atomic<bool> &stop)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_shards.size() < m_capacity || stop; });
        if (stop)
            return false;
        m_shards.emplace_back(run, std::move(shard));
        m_changed.notify_all();
        return true;
    }
    // False once every worker is done and nothing is left, or the pipeline stops.
    bool pop(std::size_t &run, std::unique_ptr<ShardBuilder> &shard, const std::atomic<bool> &stop)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_shards.empty() || m_workers == 0 || stop; });
        if (stop || m_shards.empty())
            return false;
        run = m_shards.front().first;
        shard = std::move(m_shards.front().second);
        m_shards.pop_front();
        m_changed.notify_all();
        return true;
    }
    void workers(int count)
    {
        std::lock_guard lock(m_mutex);
        m_workers = count;
    }
    void workerDone()
    {
        std::lock_guard lock(m_mutex);
        --m_workers;
        m_changed.notify_all();
    }
    // Wakes everyone up to look at the stop flag.
    void wake()
    {
        std::lock_guard lock(m_mutex);
        m_changed.notify_all();
    }
    // Shards that nobody takes any more, freed on the calling thread.
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_shards.clear();
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<std::size_t, std::unique_ptr<ShardBuilder>>> m_shards;
    std::size_t m_capacity;
    int m_workers = 0;
};

} // namespace

void BuildShards(std::size_t runs, int workers, const FillShard &fill, const TakeShard &take)
{
    if (runs == 0)
        return;
    workers = std::clamp(workers, 1, int(runs));
    // Room for a whole round of shards: the workers finish theirs at about the same time.
    Finished finished(std::size_t(workers) + 1);
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto fail = [&](std::exception_ptr error) {
        {
            std::lock_guard lock(failureMutex);
            if (!failure)
                failure = error;
        }
        stop = true;
        finished.wake();
    };
    finished.workers(workers);
    std::vector<std::thread> pool;
    for (int i = 0; i < workers; ++i)
        pool.emplace_back([&] {
            try {
                for (std::size_t run = next++; run < runs && !stop; run = next++) {
                    auto shard = std::make_unique<ShardBuilder>();
                    if (!fill(run, *shard, stop))
                        break;
                    shard->finish();
                    if (!finished.push(run, std::move(shard), stop))
                        break;
                }
            } catch (...) {
                fail(std::current_exception());
            }
            finished.workerDone();
        });
    try {
        std::size_t run = 0;
        std::unique_ptr<ShardBuilder> shard;
        while (finished.pop(run, shard, stop)) {
            take(run, *shard);
            shard.reset();
        }
    } catch (...) {
        fail(std::current_exception());
    }
    for (std::thread &thread : pool)
        thread.join();
    finished.clear();
    if (failure)
        std::rethrow_exception(failure);
}

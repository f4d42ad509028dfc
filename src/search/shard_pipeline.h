#pragma once
// A large build on every core: worker threads each fill shards of their own (reading, parsing and
// putting in the pages of one run), and the calling thread hands each finished one to the index
// file as it comes. Only the copy into the file is done one at a time.

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

class ShardBuilder;

// Splits jobs jobs, in their order, into runs for workers threads: runs of one length, at most
// maxPages and (unless fewer jobs are left) at least minPages, as many for each worker where
// that keeps them that long (at least two each), so that the workers end close together. Each
// run is [begin, end) of the jobs.
struct ShardRun {
    std::size_t begin = 0, end = 0;
};
std::vector<ShardRun> PlanShardRuns(std::size_t jobs, int workers, int maxPages, int minPages);

// fill(run, shard, stop) puts a run's pages into shard on a worker thread; it returns false to
// have the shard thrown away (stop set, or cancelled). take(run, shard) is called on the calling
// thread for each finished shard, in the order they finish. An exception from either stops every
// worker at its next page, and comes out of here once they all stopped.
using FillShard =
    std::function<bool(std::size_t run, ShardBuilder &shard, const std::atomic<bool> &stop)>;
using TakeShard = std::function<void(std::size_t run, ShardBuilder &shard)>;
void BuildShards(std::size_t runs, int workers, const FillShard &fill, const TakeShard &take);

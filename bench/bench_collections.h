#pragma once
// Program folders whose data folder holds a synthetic collection of a given size, shared by the
// benchmarks of one run.

#include <string>
#include <vector>

// The program folder (with a trailing '/') of a collection of `topics` topics. With
// ORVIK_BENCH_COLLECTIONS set, the collections are looked for there as <topics>/data (scripts/bench
// makes them ahead) and made there when missing; otherwise they are made in a temporary folder that
// is removed when the program ends.
std::string BenchProgramFolder(int topics);

// The sizes every benchmark runs at: 1,000, 10,000 and 100,000 topics, and 1,000,000 as well with
// ORVIK_BENCH_LARGE set (scripts/bench --large).
std::vector<int> BenchSizes();

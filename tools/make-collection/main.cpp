// orvik-make-collection FOLDER TOPICS [SEED]: writes a synthetic content folder of TOPICS topics,
// for measuring the viewer on large collections.

#include "make-collection/collection_writer.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

// Exits with 2 when the number of arguments is wrong, with 1 when anything below throws, and with
// 0 once the summary line is printed.
int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr,
                     "usage: %s FOLDER TOPICS [SEED]\n"
                     "Writes toc.txt, title.html and the documents of TOPICS topics into "
                     "FOLDER, which must be missing or empty.\n",
                     argv[0]);
        return 2;
    }
    try {
        // std::stoi and std::stoull throw when the text has no number at its start or one too
        // large for the type. Both exceptions derive from std::exception, so they end in the
        // handler below with status 1, before anything is written.
        const int topics = std::stoi(argv[2]);
        const std::uint64_t seed = argc == 4 ? std::stoull(argv[3]) : 1;
        if (topics < 0)
            throw std::invalid_argument("TOPICS must not be negative");
        // A steady clock is not moved by changes of the system time, so the difference is the time
        // really spent.
        const auto start = std::chrono::steady_clock::now();
        const CollectionSummary made = WriteCollection(argv[1], topics, seed);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%s: %d topics (levels 1-5: %d %d %d %d %d; %d without documents), "
                    "%ld files, %.2f s\n",
                    argv[1], made.topics, made.perLevel[1], made.perLevel[2], made.perLevel[3],
                    made.perLevel[4], made.perLevel[5], made.noneTopics, made.files, took.count());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}

#pragma once
// Writes a synthetic collection: a table of contents of any number of topics on levels 1 to 5,
// with their documents and a title page, for measuring the viewer on collections of any size.

#include <array>
#include <cstdint>
#include <string>

struct CollectionSummary {
    int topics = 0;
    int noneTopics = 0;
    std::array<int, 6> perLevel{}; // index 1..5
    long files = 0;                // documents and the title page, without toc.txt
};

// Writes toc.txt, title.html and the documents into folder, which must not exist yet or be empty;
// throws std::runtime_error otherwise or when writing fails. The same seed gives the same bytes.
CollectionSummary WriteCollection(const std::string &folder, int topics, std::uint64_t seed = 1);

#pragma once
// One line of the table of contents, cut into its fields.

#include <cstdint>
#include <string>
#include <string_view>

enum class TocLineKind {
    Topic,
    Empty,
    Comment,          // first character '%'
    TooFewTabs,       // fewer than three TABs
    InvalidLevelCode, // no whole number
    LevelOutOfRange,  // a whole number whose tens are not 1 to 5
};

struct TocLine {
    TocLineKind kind = TocLineKind::Empty;
    std::int32_t levelCode = 0;
    int level = 0; // 1 to 5 for a topic
    std::string_view levelField;
    std::string_view indexName;
    std::string_view captionCZ;
    std::string_view captionEN; // everything after the third TAB, further TABs included
};

// Classifies a line (without its line end); the views point into line.
TocLine ParseTocLine(std::string_view line);

constexpr int MaxTocLevel = 5;

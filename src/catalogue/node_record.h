#pragma once
// What the catalogue knows of one topic, fixed when the table of contents is loaded.

#include <QString>
#include <cstdint>
#include <string>

struct TNodeRecord {
    std::string IndexName; // bytes as written: the stem of the topic's document file names
    QString CaptionCZ;     // decoded from Windows-1250
    QString CaptionEN;
    std::int32_t DocsD = 0; // description pages in the language in force at load time
    std::int32_t DocsI = 0; // image pages
    std::int32_t DocsV = 0; // videos
};

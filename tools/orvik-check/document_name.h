#pragma once
// Document file names both ways: built from a topic by the viewer's own path code, and read back
// from a file name found in the folder.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The four series of documents a topic can have.
enum class Series { DescriptionCZ, DescriptionEN, Image, Video };
constexpr std::array<Series, 4> AllSeries = {Series::DescriptionCZ, Series::DescriptionEN,
                                             Series::Image, Series::Video};

// "Czech description page", "image page", "video", ...; plural adds the "s".
std::string SeriesNoun(Series series, bool plural = false);

// The stem the viewer's paths give an index name inside the content folder: backslashes become
// '/', and empty or "." folder segments drop out as the file system ignores them.
std::string NormalStem(std::string_view indexName);

// File name of a document relative to the content folder, as GetDocPath builds it, in the
// normal form of NormalStem. rank is 0 to 35.
std::string DocumentFileName(const std::string &indexName, Series series, std::int32_t rank);

// One way of reading a file name as stem + series mark + rank + extension. Marks and extension
// are matched whatever their letter case; the rank is one letter or digit, or several digits.
struct DocumentNameReading {
    std::string_view stem;
    Series series;
    std::string_view rank;
};

// Every reading of the path, shortest rank first, into readings (emptied first); none for a name
// that is no document. Millions of names are read one after another, so the list is the caller's.
void ReadDocumentName(std::string_view path, std::vector<DocumentNameReading> &readings);

// The rank for a one-character rank text of the right case: 0 to 35, else -1.
int RankOf(std::string_view rankText);

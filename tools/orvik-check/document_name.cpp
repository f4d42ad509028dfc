/*
 * Translates between a topic's index name and the names of its document files. One direction runs
 * the viewer's own path builder for a series and rank, cuts off the content folder and normalises
 * the rest. The other takes a file name apart from its right end: extension, rank, mark, and what
 * remains is the stem. Such a reading is only a candidate, since marks match in either letter case
 * and the rank may be unusable; RankOf and a comparison with the rebuilt name settle whether the
 * viewer would open that file.
 */
#include "orvik-check/document_name.h"

#include "catalogue/doc_paths.h"
#include "orvik-check/ascii.h"
#include "orvik-check/scoped_language.h"

#include <algorithm>

namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() &&
           EqualsIgnoringCase(text.substr(text.size() - end.size()), end);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetterOrDigit(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A mark counts only together with its own extension, so "AI0.avi" and "AV0.html" give no reading.
struct Mark {
    Series series;
    std::string_view text;
    std::string_view extension;
};
constexpr Mark kMarks[] = {
    {Series::DescriptionCZ, "CZ", ".html"},
    {Series::DescriptionEN, "EN", ".html"},
    {Series::Image, "I", ".html"},
    {Series::Video, "V", ".avi"},
};

} // namespace

std::string SeriesNoun(Series series, bool plural)
{
    const char *noun = "video";
    switch (series) {
    case Series::DescriptionCZ:
        noun = "Czech description page";
        break;
    case Series::DescriptionEN:
        noun = "English description page";
        break;
    case Series::Image:
        noun = "image page";
        break;
    case Series::Video:
        break;
    }
    return std::string(noun) + (plural ? "s" : "");
}

std::string NormalStem(std::string_view indexName)
{
    std::string stem(indexName);
    std::replace(stem.begin(), stem.end(), '\\', '/');
    const std::size_t slash = stem.rfind('/');
    // Without a folder part there is nothing to normalise; a lone "." here is the beginning of a
    // file name and stays.
    if (slash == std::string::npos)
        return stem;
    std::string folder;
    std::size_t start = 0;
    // Walks the folder segments up to the last slash: "a\.\b//x" has become "a/./b//x", of which
    // "a" and "b" are kept, giving "a/b/x". A leading slash vanishes too, while ".." segments are
    // kept.
    while (start < slash) {
        std::size_t end = stem.find('/', start);
        const std::string segment = stem.substr(start, end - start);
        if (!segment.empty() && segment != ".")
            folder += segment + "/";
        start = end + 1;
    }
    return folder + stem.substr(slash + 1);
}

std::string DocumentFileName(const std::string &indexName, Series series, std::int32_t rank)
{
    DocKind kind = mode_description;
    // Only the two description series choose a language; images and videos are built under the
    // current one.
    std::uint8_t language = Language;
    switch (series) {
    case Series::DescriptionCZ:
        language = lang_CZ;
        break;
    case Series::DescriptionEN:
        language = lang_EN;
        break;
    case Series::Image:
        kind = mode_image;
        break;
    case Series::Video:
        kind = mode_video;
        break;
    }
    // Has to outlive the GetDocPath call below, which takes no language argument.
    const ScopedLanguage scope(language);
    std::string folder = ContentFolder();
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return NormalStem(GetDocPath(indexName, kind, rank).substr(folder.size()));
}

void ReadDocumentName(std::string_view path, std::vector<DocumentNameReading> &readings)
{
    readings.clear();
    const std::size_t nameStart = path.rfind('/') + 1; // npos + 1 is 0
    for (const std::string_view extension : {std::string_view(".html"), std::string_view(".avi")}) {
        if (!endsWithIgnoringCase(path, extension))
            continue;
        const std::string_view base = path.substr(0, path.size() - extension.size());
        for (std::size_t length = 1; length < base.size() - nameStart + 1; ++length) {
            // A rank of one letter or digit, or a number of several digits, as authors who count
            // past 9 in decimal write it by mistake.
            const char c = base[base.size() - length];
            // For "AI12.html", length 1 leaves "AI1", which ends in no mark; length 2 leaves "AI"
            // and gives stem "A" with rank "12"; length 3 meets the "I" and stops.
            if (length == 1 ? !isLetterOrDigit(c) : !isDigit(c) || !isDigit(base.back()))
                break;
            const std::string_view before = base.substr(0, base.size() - length);
            for (const Mark &mark : kMarks) {
                if (mark.extension == extension && before.size() - nameStart >= mark.text.size() &&
                    endsWithIgnoringCase(before, mark.text))
                    readings.push_back({before.substr(0, before.size() - mark.text.size()),
                                        mark.series, base.substr(base.size() - length)});
            }
        }
    }
}

int RankOf(std::string_view rankText)
{
    if (rankText.size() != 1)
        return -1;
    // The search is case-sensitive and limited to the MaxDocsPerKind rank characters; the position
    // found is the rank itself.
    const char *at = std::char_traits<char>::find(RankChars, MaxDocsPerKind, rankText.front());
    return at ? static_cast<int>(at - RankChars) : -1;
}

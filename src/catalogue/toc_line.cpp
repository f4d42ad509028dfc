/*
 * Classifies a line by tests in a fixed order, where each early return leaves the fields not yet
 * reached at their defaults.
 */
#include "catalogue/toc_line.h"

#include "platform/whole_number.h"

TocLine ParseTocLine(std::string_view line)
{
    TocLine result;
    if (line.empty())
        return result;
    if (line.front() == '%') {
        result.kind = TocLineKind::Comment;
        return result;
    }

    std::size_t cuts[3];
    std::size_t from = 0;
    for (std::size_t &cut : cuts) {
        cut = line.find('\t', from);
        if (cut == std::string_view::npos) {
            result.kind = TocLineKind::TooFewTabs;
            return result;
        }
        // Two TABs in a row give an empty field, which is still accepted.
        from = cut + 1;
    }
    // Filled before the level is checked, so a line with a bad level code still carries its
    // fields.
    result.levelField = line.substr(0, cuts[0]);
    result.indexName = line.substr(cuts[0] + 1, cuts[1] - cuts[0] - 1);
    result.captionCZ = line.substr(cuts[1] + 1, cuts[2] - cuts[1] - 1);
    result.captionEN = line.substr(cuts[2] + 1);

    const auto code = ParseWholeNumber(result.levelField);
    if (!code) {
        result.kind = TocLineKind::InvalidLevelCode;
        return result;
    }
    result.levelCode = *code;
    result.level = *code / 10; // truncates toward zero: -15 gives -1, 9 gives 0
    // Codes 10 to 59 pass: 59 gives level 5, 60 gives 6.
    result.kind = (result.level >= 1 && result.level <= MaxTocLevel) ? TocLineKind::Topic
                                                                     : TocLineKind::LevelOutOfRange;
    return result;
}

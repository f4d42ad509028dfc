/*
 * Judges the name under which a topic's documents are looked for and words each problem for the
 * author of the table of contents. The checks run from the most decisive to the mildest: "none",
 * an empty name and a name that leads outside each end the judging at once, while the later checks
 * add up, so that one name can yield several problems. The outside test builds a document path
 * from the name and puts that to the content path test, instead of parsing the name itself.
 */
#include "orvik-check/index_name_rules.h"

#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "orvik-check/ascii.h"
#include "orvik-check/shown_text.h"
#include "platform/utf8_sequence.h"

#include <algorithm>

namespace {

// Space to tilde pass; control characters and DEL fail, as do the bytes of other alphabets.
bool plainAscii(std::string_view name)
{
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b < 0x7F;
    });
}

} // namespace

bool ReachesOutside(std::string_view indexName)
{
    // The viewer's own test of a document path. Whether a path leaves the folder depends on the
    // index name alone, never on the kind or rank of the document nor on the folder itself.
    return !IsContentPath(GetDocPath(std::string(indexName), mode_image, 0));
}

std::vector<IndexNameProblem> IndexNameProblems(std::string_view indexName)
{
    std::vector<IndexNameProblem> problems;
    if (indexName == "none")
        return problems;
    // The return also guards front() and back() further down, which need at least one character.
    if (indexName.empty()) {
        problems.push_back(
            {Severity::Warning,
             "index name is empty: documents are looked for as \"CZ0.html\", "
             "\"I0.html\" and so on; a topic without documents is written \"none\""});
        return problems;
    }
    const auto shown = [&] { return Shown(indexName); };
    // The exact spelling has returned above, so only variants such as "None" are caught here.
    if (EqualsIgnoringCase(indexName, "none"))
        problems.push_back(
            {Severity::Warning,
             "index name " + shown() +
                 " is not \"none\" (letter case counts): its documents are looked for"});
    if (ReachesOutside(indexName)) {
        problems.push_back({Severity::Error, "index name " + shown() +
                                                 " would reach outside the content folder, where "
                                                 "the viewer opens no documents"});
        return problems;
    }
    // A lone byte 0xE8 is no UTF-8 and gives the error; the valid pair 0xC4 0x8D gives only the
    // warning.
    if (!IsValidUtf8(indexName))
        problems.push_back(
            {Severity::Error, "index name " + shown() +
                                  " gives file names that are no UTF-8 (the table of contents is "
                                  "Windows-1250): the viewer refuses its documents; keep index "
                                  "names to plain ASCII"});
    else if (!plainAscii(indexName))
        problems.push_back(
            {Severity::Warning, "index name " + shown() +
                                    " is not plain ASCII: such file names depend on the system"});
    if (indexName.front() == ' ' || indexName.back() == ' ')
        problems.push_back(
            {Severity::Warning, "index name " + shown() + " begins or ends with a blank"});
    // Only the first such character is named: "a?b*c" reports "?" alone.
    const std::size_t bad = indexName.find_first_of("<>:\"|?*");
    if (bad != std::string_view::npos)
        problems.push_back({Severity::Warning, "index name " + shown() + " holds " +
                                                   Shown(indexName.substr(bad, 1)) +
                                                   ", which Windows does not allow in file names"});
    return problems;
}

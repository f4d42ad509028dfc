// The text form of a place and the bookmarks file, on bytes of every kind: a place comes from
// the command line and from a file a reader may edit by hand.
//   - a text that names a place is written back in a form that names the same place (the
//     fraction to four places), and that form is written back unchanged;
//   - what it names holds no NUL in a name or file, no ".." segment and no leading '/' in a file,
//     a rank of 0 to 35, a fraction of 0 to 1, and no spot for a video;
//   - a bookmarks file read and written once is written back unchanged, with every line that is
//     no bookmark (and no blank line or header) in it.

#include "viewer/bookmarks.h"
#include "viewer/place.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char *what, std::string_view input)
{
    std::fprintf(stderr, "place_fuzzer: %s: \"%.*s\"\n", what, static_cast<int>(input.size()),
                 input.data());
    std::abort();
}

bool sound(const Place &place)
{
    if (place.topic.find('\0') != std::string::npos || place.file.find('\0') != std::string::npos)
        return false;
    if (place.file.starts_with('/') || place.file == ".." || place.file.starts_with("../") ||
        place.file.find("/../") != std::string::npos || place.file.ends_with("/.."))
        return false;
    if (place.rank < 0 || place.rank > 35 || place.position.fraction < 0 ||
        place.position.fraction > 1)
        return false;
    if (place.kind == Place::Kind::Topic && (place.topic.empty() || place.topic == "none"))
        return false;
    return !(place.video && !place.position.empty());
}

bool samePlace(const Place &a, const Place &b)
{
    return a.kind == b.kind && a.topic == b.topic && a.mode == b.mode && a.rank == b.rank &&
           a.video == b.video && a.file == b.file && a.position.anchor == b.position.anchor &&
           std::abs(a.position.fraction - b.position.fraction) <= 0.00005 + 1e-12;
}

void checkPlace(std::string_view text)
{
    PlaceProblem problem = PlaceProblem::None;
    const std::optional<Place> place = ParsePlace(text, &problem);
    if (!place) {
        if (problem == PlaceProblem::None)
            fail("refused without a reason", text);
        return;
    }
    if (problem != PlaceProblem::None)
        fail("a place with a problem", text);
    if (!sound(*place))
        fail("a place that should have been refused", text);
    const std::string written = PlaceText(*place);
    const std::optional<Place> again = ParsePlace(written);
    if (!again)
        fail("its written form is refused", text);
    // A fraction that rounds to 0 is no spot, and is not written.
    Place expected = *place;
    if (written.find('@') == std::string::npos && expected.position.anchor.empty())
        expected.position.fraction = 0;
    if (!samePlace(*again, expected))
        fail("its written form names another place", text);
    if (PlaceText(*again) != written)
        fail("its written form is not written back as it stands", text);
}

void checkBookmarks(std::string_view text)
{
    const std::string once = BookmarkList::Parse(text).Text();
    if (BookmarkList::Parse(once).Text() != once)
        fail("a bookmarks file changes when written again", text);
    // Every line that is no bookmark is still there.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.starts_with("# orvik bookmarks:"))
            continue;
        if (!ParsePlace(line.substr(0, line.find('\t'))) && once.find(line) == std::string::npos)
            fail("a line that is no bookmark was lost", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    checkPlace(input);
    checkBookmarks(input);
    return 0;
}

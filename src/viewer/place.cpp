/*
 * Converts a Place to a short text and back, and finds a topic's node by its index name. The text
 * is "/" for the title page, "/" and a path for a file, or a topic name with an optional page such
 * as ":i2"; "#anchor" or "@fraction" may follow. PlaceText escapes the bytes that separate these
 * parts, while ParsePlace cuts at the separators first and decodes the names afterwards, so both
 * must keep to the same set of separators.
 */
#include "viewer/place.h"

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"

#include <charconv>
#include <cmath>

namespace {

// What is turned down here gets written as %XX: the four marks because ParsePlace splits or
// unescapes at them, and spaces, control bytes and bytes from 0x7F up so that the text stays
// printable ASCII.
bool writtenAsIs(unsigned char c)
{
    return c > 0x20 && c < 0x7F && c != '%' && c != ':' && c != '#' && c != '@';
}

// keepSlash: a file's folders stay readable; a topic's name never starts with one.
std::string encoded(std::string_view bytes, bool keepSlash)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // A leading slash in a topic's name becomes %2F, since ParsePlace takes text that starts
        // with a slash for a file: "/a/b" gives "%2Fa/b".
        if (writtenAsIs(c) && (c != '/' || keepSlash || i > 0)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes encoded; a '%' without two hex digits after it fails the whole text instead of being kept
// as it stands.
std::optional<std::string> decoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string fractionText(double fraction)
{
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, fraction, std::chars_format::fixed, 4);
    std::string text(buffer, result.ptr);
    // The format writes four decimals, so the trimming ends at the point at the latest: 0.42 goes
    // from "0.4200" to "0.42", and 1 from "1.0000" to "1".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Plain decimal, 0 to 1: "0.42", ".5", "1".
std::optional<double> parseFraction(std::string_view text)
{
    // Letting only digits and points through keeps out minus signs, exponents and words such as
    // "inf", which from_chars would accept.
    bool digit = false;
    int dots = 0;
    for (const char c : text) {
        if (c == '.')
            ++dots;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return std::nullopt;
    }
    if (!digit || dots > 1)
        return std::nullopt;
    const std::string padded = text.front() == '.' ? "0" + std::string(text) : std::string(text);
    double value = 0;
    const auto result = std::from_chars(padded.data(), padded.data() + padded.size(), value);
    if (result.ec != std::errc() || result.ptr != padded.data() + padded.size() || value > 1)
        return std::nullopt;
    return value;
}

bool hasParentSegment(std::string_view path)
{
    std::size_t begin = 0;
    for (;;) {
        const std::size_t slash = path.find('/', begin);
        // Whole segments are compared, so "a/../b" is caught and "..a" is not; at the last segment
        // slash is npos and substr stops at the end of the path.
        if (path.substr(begin, slash - begin) == "..")
            return true;
        if (slash == std::string_view::npos)
            return false;
        begin = slash + 1;
    }
}

std::optional<Place> fail(PlaceProblem *problem, PlaceProblem why)
{
    if (problem)
        *problem = why;
    return std::nullopt;
}

} // namespace

std::string PlaceText(const Place &place)
{
    std::string text;
    switch (place.kind) {
    case Place::Kind::TitlePage:
        text = "/";
        break;
    case Place::Kind::File:
        text = "/" + encoded(place.file, true);
        break;
    case Place::Kind::Topic: {
        text = encoded(place.topic, false);
        const char kind = place.video ? 'v' : place.mode == mode_image ? 'i' : 'd';
        // rank counts from 0 and the text from 1, so rank 1 of the images is ":i2"; the first
        // description is the default and gets no suffix.
        if (kind != 'd' || place.rank != 0)
            text += std::string(":") + kind + std::to_string(place.rank + 1);
        break;
    }
    }
    // The anchor wins over the fraction, and a fraction that rounds to "0", such as 0.00004, is
    // left out.
    if (!place.position.anchor.empty())
        text += "#" + encoded(place.position.anchor, true);
    else if (place.position.fraction > 0 && fractionText(place.position.fraction) != "0")
        text += "@" + fractionText(place.position.fraction);
    return text;
}

std::optional<Place> ParsePlace(std::string_view text, PlaceProblem *problem)
{
    if (text.empty())
        return fail(problem, PlaceProblem::Empty);
    if (problem)
        *problem = PlaceProblem::None;
    Place place;
    // '#' is looked for before '@', so an '@' behind it belongs to the anchor.
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
        const std::optional<std::string> anchor = decoded(text.substr(hash + 1));
        if (!anchor)
            return fail(problem, PlaceProblem::BadEscape);
        if (anchor->empty())
            return fail(problem, PlaceProblem::EmptyAnchor);
        place.position.anchor = *anchor;
        text = text.substr(0, hash);
    } else if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
        const std::optional<double> fraction = parseFraction(text.substr(at + 1));
        if (!fraction)
            return fail(problem, PlaceProblem::BadFraction);
        place.position.fraction = *fraction;
        text = text.substr(0, at);
    }

    if (text.starts_with('/')) {
        const std::optional<std::string> file = decoded(text.substr(1));
        if (!file)
            return fail(problem, PlaceProblem::BadEscape);
        if (file->empty())
            return place; // the title page
        // Tested on the decoded name, so "%2E%2E/x" is refused just like "../x"; the second test
        // catches "//x".
        if (hasParentSegment(*file) || file->starts_with('/') || file->find('\0') != file->npos)
            return fail(problem, PlaceProblem::OutsideFile);
        place.kind = Place::Kind::File;
        place.file = *file;
        return place;
    }

    place.kind = Place::Kind::Topic;
    const std::size_t colon = text.find(':');
    const std::optional<std::string> name = decoded(text.substr(0, colon));
    if (!name)
        return fail(problem, PlaceProblem::BadEscape);
    if (name->empty())
        return fail(problem, PlaceProblem::NoTopic);
    if (*name == "none")
        return fail(problem, PlaceProblem::NoneTopic);
    if (name->find('\0') != name->npos)
        return fail(problem, PlaceProblem::NulInName);
    place.topic = *name;
    if (colon != std::string_view::npos) {
        const std::string_view page = text.substr(colon + 1);
        if (page.empty())
            return fail(problem, PlaceProblem::NoPageKind);
        switch (page.front()) {
        case 'd':
        case 'D':
            place.mode = mode_description;
            break;
        case 'i':
        case 'I':
            place.mode = mode_image;
            break;
        case 'v':
        case 'V':
            place.video = true;
            break;
        default:
            return fail(problem, PlaceProblem::BadPageKind);
        }
        const std::string_view number = page.substr(1);
        int value = 0;
        const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
        // from_chars stops at the first character it cannot use, so the end is compared too: "i2x"
        // fails, "i2" gives rank 1, and "i0" lies below the first page.
        if (number.empty() || number.front() == '+' || number.front() == '-' ||
            result.ec != std::errc() || result.ptr != number.data() + number.size() || value < 1 ||
            value > MaxDocsPerKind)
            return fail(problem, PlaceProblem::BadPageNumber);
        place.rank = value - 1;
    }
    // Has to wait until here, because the position is cut off before the page kind is known.
    if (place.video && !place.position.empty())
        return fail(problem, PlaceProblem::VideoWithPosition);
    return place;
}

// Compares index names byte for byte. current is tried first so that, among topics sharing a name,
// the one passed in is kept; otherwise the first in the tree's index order wins. The empty name
// and "none" match no topic.
ContentNode *TopicNamed(const std::string &indexName, const ContentTree &tree,
                        const ContentNode *current)
{
    if (indexName.empty() || indexName == "none")
        return nullptr;
    if (current && current->Data() && current->Data()->IndexName == indexName)
        return const_cast<ContentNode *>(current);
    const int count = tree.Count();
    for (int i = 0; i < count; ++i) {
        ContentNode *node = tree.GetNodeFromIndex(i);
        if (node->Data() && node->Data()->IndexName == indexName)
            return node;
    }
    return nullptr;
}

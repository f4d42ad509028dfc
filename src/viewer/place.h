#pragma once
// Where the reader is: a topic's document (or the title page, or another file of the collection)
// and the spot in it. History, bookmarks and the command line all hold places, and write them in
// one short text form:
//
//   cumulus          the topic's first description page (the topic by its index name)
//   cumulus:d2       its second description page; i the image pages, v the videos, from 1
//   /                the title page
//   /glossary.html   a file of the collection that is no topic's document
//   ...#part         the part of the page that the address "#part" names
//   ...@0.42         the page scrolled so that its top 42 % lie above the window
//
// In names, files and anchors every byte outside printable ASCII, and '%', ':', '#', '@' and the
// space, are written %XX, as in addresses.

#include "core/support_unit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ContentNode;
class ContentTree;

// The spot in a page: an anchor while the reader is at the part it names, else how far down.
struct PagePosition {
    std::string anchor;  // the address's "#part", decoded, without '#'
    double fraction = 0; // the top of the window as a fraction of the page's height, 0 to 1

    bool empty() const { return anchor.empty() && fraction <= 0; }
    bool operator==(const PagePosition &) const = default;
};

struct Place {
    enum class Kind : std::uint8_t { TitlePage, Topic, File };
    Kind kind = Kind::TitlePage;
    std::string topic;               // Topic: the index name, bytes as in the table of contents
    DocKind mode = mode_description; // Topic: mode_description or mode_image
    std::int32_t rank = 0;           // Topic: from 0, within the pages of mode or the videos
    bool video = false;              // Topic: rank counts the videos
    std::string file;                // File: the path below the content folder
    PagePosition position;

    bool operator==(const Place &) const = default;
};

// The text form above. Fractions are written to four places; a position of 0 is not written.
std::string PlaceText(const Place &place);

// What is wrong with a text that names no place.
enum class PlaceProblem : std::uint8_t {
    None,
    Empty,
    BadEscape,   // a '%' without two hexadecimal digits
    EmptyAnchor, // nothing after '#'
    BadFraction, // '@' without a fraction from 0 to 1
    OutsideFile, // a file with "..", a second leading '/' or a NUL
    NoTopic,     // nothing before ':'
    NoneTopic,   // "none", a heading without documents
    NulInName,
    NoPageKind,       // ':' and nothing after it
    BadPageKind,      // not d, i or v
    BadPageNumber,    // not 1 to 36
    VideoWithPosition // a video has no spot in a page
};

// The place a text names, or nothing, with problem telling why.
std::optional<Place> ParsePlace(std::string_view text, PlaceProblem *problem = nullptr);

// The topic with that index name: current when it has it, else the first in the tree's order.
ContentNode *TopicNamed(const std::string &indexName, const ContentTree &tree,
                        const ContentNode *current);

#pragma once
// What a page's parse tree refers to, and the places where its markup hides the rest of it:
// the gumbo tree read once, by hand rather than by recursion.

#include <string>
#include <vector>

struct GumboInternalOutput;

// How a page uses an address; it decides what a broken one costs.
enum class ReferenceUse {
    Link,       // a link the reader clicks (<a href>, <area href>)
    Picture,    // <img src>, srcset, poster, background
    Stylesheet, // <link rel=stylesheet>, @import
    Script,     // <script src>, which the viewer never runs
    Frame,      // <iframe src>, <frame src>: a page inside the page
    Media,      // <video>, <audio>, <source>, <track>, <embed>, <object data>
    Style,      // url() in a style, other than @import
    Other,      // <link rel=icon> and the like
};

// "link", "picture", "stylesheet", ...
const char *ReferenceNoun(ReferenceUse use);

struct PageReference {
    std::string url; // as written, entities decoded
    ReferenceUse use = ReferenceUse::Other;
    int line = 0;
    int column = 0;
};

struct HiddenRest {
    std::string what; // "<script>", "comment"
    int line = 0;
    int column = 0;
};

struct PageScan {
    std::vector<PageReference> references; // in the order of the page
    std::vector<HiddenRest> hidden;        // elements never closed that hide the rest
    int metaCharsetLine = 0;               // of the first <meta charset> (or http-equiv)
    int metaCharsetColumn = 0;
};

// complete is false when the page was cut at a limit, where an element left open proves nothing.
PageScan ScanPage(const GumboInternalOutput &tree, bool complete);

#pragma once
// The text of a page as a reader sees it: decoded as a browser decodes it, parsed by a real HTML
// parser (gumbo), scripts, styles and everything else that is not shown left out, entities
// decoded, the title apart from the body, and the page's own text apart from its link lists
// (navigation headers and footers, blocks made mostly of links), which repeat on many pages.

#include "platform/collection_folder.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <string>

struct GumboInternalOutput;

// A page is read up to this many bytes and parsed up to this many tags; the rest is not indexed.
// Pages of a reference work are a few kilobytes; the tag limit keeps a pathological page (the
// parser slows down with the square of the nesting depth) to a fraction of a second.
inline constexpr qsizetype MaxPageBytes = 1 << 20;
inline constexpr int MaxPageTags = 10000;

enum class PageSkip {
    None,
    Unreadable, // no regular file, or reading it failed
    Unparsed,   // the parser gave nothing back
};

struct PageText {
    PageSkip skipped = PageSkip::None;
    QString title;
    QString body;           // the page's own text: words separated by single spaces, blocks apart
    QString links;          // the text of its navigation and link lists, the same way
    QString encoding;       // as decided (page_encoding.h)
    QString unknownCharset; // a declared charset that nobody knows, read as Windows-1250 instead
    bool cut = false;       // longer than MaxPageBytes or MaxPageTags; only the start is in
    QString readError;      // why it was unreadable
};

// A page as the parser saw it, for a closer look by a caller (the content checker) while the tree
// is there: one parse serves search's text and the checks both.
struct ParsedPage {
    QByteArrayView bytes;            // as read, up to MaxPageBytes
    QByteArrayView utf8;             // the decoded text the parser read, up to MaxPageTags
    const QString &encoding;         // as decided (page_encoding.h)
    bool declared;                   // the encoding comes from a byte-order mark or a declaration
    bool cut;                        // bytes or tags were cut at the limits
    const GumboInternalOutput &tree; // positions count lines from 1 and characters from 1
};
using PageInspector = std::function<void(const ParsedPage &page)>;

PageText ExtractPageText(QByteArrayView bytes, const PageInspector &inspect = {});

// Reads the page name of the collection, opened beneath its folder as the pane opens it: a
// regular file of at most MaxPageFileBytes (never a pipe or a device, nor a link that leads out).
// size, mtimeNs and ctimeNs, when given, get the file's size, modification time and status
// change time as read.
PageText ReadPageText(const CollectionFolder &collection, const std::string &name,
                      qint64 *size = nullptr, qint64 *mtimeNs = nullptr, qint64 *ctimeNs = nullptr,
                      const PageInspector &inspect = {});

#pragma once
// The text of a page as a reader sees it: decoded as a browser decodes it, parsed by a real HTML
// parser (gumbo), scripts, styles and everything else that is not shown left out, entities
// decoded, the title apart from the body.

#include <QByteArrayView>
#include <QString>
#include <string>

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
    QString body;           // words separated by single spaces, blocks apart
    QString encoding;       // as decided (page_encoding.h)
    QString unknownCharset; // a declared charset that nobody knows, read as Windows-1250 instead
    bool cut = false;       // longer than MaxPageBytes or MaxPageTags; only the start is in
    QString readError;      // why it was unreadable
};

PageText ExtractPageText(QByteArrayView bytes);

// Reads the file at path, bytes as the file system has them (never waiting on a pipe or device:
// only regular files are read). size and mtimeNs, when given, get the file's size and
// modification time as read.
PageText ReadPageText(const std::string &path, qint64 *size = nullptr, qint64 *mtimeNs = nullptr);

/*
 * Turns bookmark text into an ordered list and back, keeping lines it cannot parse. Each such line
 * is held by the bookmark that follows it, or by the list's end when none does, and Text() writes
 * them out in those places. Edits therefore have to treat a bookmark and its kept lines
 * separately. Reading tells a missing file, which gives an empty list, from an unreadable one,
 * which gives no list.
 */
#include "viewer/bookmarks.h"

#include "platform/ini_file.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view Header =
    "# orvik bookmarks: place, TAB, Czech name, TAB, English name (UTF-8)";

// Far more than any reader's bookmarks; a larger file is no bookmarks file.
constexpr std::uint64_t MaxFileBytes = 16 * 1024 * 1024;

// A name is one field of one line.
std::string oneField(std::string_view name)
{
    // A tab or line break inside a name would be read back as the end of its field, so "a\tb" is
    // written as "a b".
    std::string field(name);
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
        ' ');
    return field;
}

std::optional<Bookmark> parseLine(std::string_view line)
{
    // Without a tab, find() gives npos and substr() takes the whole line, so a place alone is
    // still a bookmark, with empty names.
    const std::size_t tab = line.find('\t');
    const std::optional<Place> place = ParsePlace(line.substr(0, tab));
    if (!place)
        return std::nullopt;
    Bookmark bookmark{*place, {}, {}};
    if (tab != std::string_view::npos) {
        const std::string_view names = line.substr(tab + 1);
        const std::size_t second = names.find('\t');
        bookmark.czech = std::string(names.substr(0, second));
        if (second != std::string_view::npos)
            bookmark.english = std::string(names.substr(second + 1));
    }
    return bookmark;
}

} // namespace

BookmarkList BookmarkList::Parse(std::string_view text)
{
    BookmarkList list;
    std::vector<std::string> kept;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::string_view line = raw;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Dropped rather than kept: Text() writes its own header, and blank lines do not come
        // back.
        if (line.empty() || line == Header)
            continue;
        // The exchange hands over the lines gathered so far and leaves kept empty for the next
        // bookmark.
        if (std::optional<Bookmark> bookmark = parseLine(line))
            list.m_bookmarks.push_back({std::move(*bookmark), std::exchange(kept, {})});
        else
            kept.emplace_back(raw); // its CR too: written back, the line reads as it did
    }
    list.m_keptAtEnd = std::move(kept);
    return list;
}

std::string BookmarkList::Text() const
{
    std::string text(Header);
    text += '\n';
    for (const Entry &entry : m_bookmarks) {
        for (const std::string &line : entry.kept)
            text += line + '\n';
        text += PlaceText(entry.bookmark.place) + '\t' + oneField(entry.bookmark.czech) + '\t' +
                oneField(entry.bookmark.english) + '\n';
    }
    for (const std::string &line : m_keptAtEnd)
        text += line + '\n';
    return text;
}

void BookmarkList::Add(Bookmark bookmark)
{
    // The new bookmark comes after the others but before the lines kept at the end.
    m_bookmarks.push_back({std::move(bookmark), {}});
}

void BookmarkList::Remove(int i)
{
    if (i < 0 || i >= Count())
        return;
    const auto at = m_bookmarks.begin() + i;
    // Lines kept before it stay where they were, before the next one.
    std::vector<std::string> kept = std::move(at->kept);
    m_bookmarks.erase(at);
    // After the erase, i is the bookmark that followed. Its own kept lines come later in the file,
    // so the removed one's go in front of them.
    std::vector<std::string> &next =
        i < Count() ? m_bookmarks[static_cast<std::size_t>(i)].kept : m_keptAtEnd;
    next.insert(next.begin(), kept.begin(), kept.end());
}

void BookmarkList::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
        return;
    // Only the bookmarks move; kept lines stay at their places.
    Bookmark moving = std::move(m_bookmarks[static_cast<std::size_t>(from)].bookmark);
    // Shifts each bookmark between the two places by one towards from: with A B C D, moving 0 to 2
    // gives B C A D.
    const int step = from < to ? 1 : -1;
    for (int i = from; i != to; i += step)
        m_bookmarks[static_cast<std::size_t>(i)].bookmark =
            std::move(m_bookmarks[static_cast<std::size_t>(i + step)].bookmark);
    m_bookmarks[static_cast<std::size_t>(to)].bookmark = std::move(moving);
}

void BookmarkList::Rename(int i, const std::string &name)
{
    if (i < 0 || i >= Count())
        return;
    Bookmark &bookmark = m_bookmarks[static_cast<std::size_t>(i)].bookmark;
    bookmark.czech = name;
    bookmark.english = name;
}

std::optional<BookmarkList> ReadBookmarks(const std::string &path)
{
    // Only a missing file counts as no bookmarks; whatever else is wrong with it shows when the
    // read below fails.
    if (ProbeRegularFile(path, MaxFileBytes) == RegularFileStatus::Missing)
        return BookmarkList{};
    std::string bytes;
    if (!ReadRegularFile(path, MaxFileBytes, bytes))
        return std::nullopt;
    return BookmarkList::Parse(bytes);
}

void WriteBookmarks(const std::string &path, const BookmarkList &list)
{
    WriteWholeFile(path, list.Text());
}

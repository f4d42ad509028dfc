#pragma once
// The reader's bookmarks of one collection: places with a name in each language, in the order
// the reader keeps them, and the file they live in. No widgets: the menu and the window that
// show them build on this.
//
// The file is UTF-8 text, a line a bookmark: the place's text form, a TAB, the Czech name, a TAB,
// the English name. A line that is no bookmark (an edit by hand gone wrong) is kept as it stands.

#include "viewer/place.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Bookmark {
    Place place;
    std::string czech; // UTF-8
    std::string english;

    bool operator==(const Bookmark &) const = default;
};

class BookmarkList {
  public:
    static BookmarkList Parse(std::string_view text);
    std::string Text() const;

    int Count() const { return static_cast<int>(m_bookmarks.size()); }
    const Bookmark &At(int i) const { return m_bookmarks[static_cast<std::size_t>(i)].bookmark; }
    void Add(Bookmark bookmark);
    void Remove(int i);
    // Moves bookmark from to the place of to; the others move up or down by one.
    void Move(int from, int to);
    // A name the reader gave is the bookmark's in both languages.
    void Rename(int i, const std::string &name);

  private:
    struct Entry {
        Bookmark bookmark;
        std::vector<std::string> kept; // lines that are no bookmarks, right before this one
    };
    std::vector<Entry> m_bookmarks;
    std::vector<std::string> m_keptAtEnd;
};

// The bookmarks in the file at path: none when there is no file. Nothing when it is there but
// cannot be read, so that it is never written over.
std::optional<BookmarkList> ReadBookmarks(const std::string &path);
// Writes the list with the settings' checked steps: a full disk or a kill part-way leaves the
// old file or the new one. Throws EIniFileException ("Unable to write to <path>").
void WriteBookmarks(const std::string &path, const BookmarkList &list);

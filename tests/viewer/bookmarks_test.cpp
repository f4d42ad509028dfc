// The bookmarks list and its text: what a file holds, what a change does to it, and that lines
// which are no bookmarks come through every change as they stand.
#include "viewer/bookmarks.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Judges the bookmark list by its whole text after parsing, after changes in memory and after a
// trip through a temporary folder. Counts and indexes cover only lines that hold a place. The
// other lines show up solely in Text(), so names() alone would not reveal their loss.
constexpr char Header[] = "# orvik bookmarks: place, TAB, Czech name, TAB, English name (UTF-8)\n";

// Gives order and content in one string, such as "a=A b=B". A bookmark without an English name
// ends in a bare equals sign.
std::string names(const BookmarkList &list)
{
    std::string text;
    for (int i = 0; i < list.Count(); ++i)
        text += (i ? " " : "") + PlaceText(list.At(i).place) + "=" + list.At(i).english;
    return text;
}

TEST(Bookmarks, AFileAndWhatItHolds)
{
    // Of these seven lines four are bookmarks. The blank one is dropped, bookmarks are written
    // with both tabs and a plain LF, and the line ending in two CRs keeps both.
    const BookmarkList list = BookmarkList::Parse(
        "cumulus:i3\tKupa \xC2\xB7 obr\xC3\xA1zek 3\tCumulus \xC2\xB7 image 3\r\n"
        "\r\n"
        "not a place:x9\tkept as it stands\n"
        "\tkept with its CRs\r\r\n"
        "/\n"
        "stratus#part\tSlohov\xC3\xA1\n"
        "cirrus@0.25\t\tCirrus");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(names(list), "cumulus:i3=Cumulus · image 3 /= stratus#part= cirrus@0.25=Cirrus");
    EXPECT_EQ(list.At(0).czech, "Kupa · obrázek 3");
    EXPECT_EQ(list.At(2).czech, "Slohová");
    EXPECT_EQ(list.Text(), std::string(Header) + "cumulus:i3\tKupa · obrázek 3\tCumulus · image 3\n"
                                                 "not a place:x9\tkept as it stands\n"
                                                 "\tkept with its CRs\r\r\n"
                                                 "/\t\t\n"
                                                 "stratus#part\tSlohová\t\n"
                                                 "cirrus@0.25\t\tCirrus\n");
    // Written and read again, nothing changes: the header is no line of its own.
    EXPECT_EQ(BookmarkList::Parse(list.Text()).Text(), list.Text());
    EXPECT_EQ(BookmarkList::Parse("").Text(), Header);
}

TEST(Bookmarks, ChangesKeepTheLinesThatAreNoBookmarks)
{
    BookmarkList list = BookmarkList::Parse("a\t\tA\nbad:x9\nb\t\tB\nc\t\tC\n# mine\n");
    list.Add({*ParsePlace("d:v2"), "D", "D"});
    EXPECT_EQ(names(list), "a=A b=B c=C d:v2=D");
    // The target index counts after the bookmark is taken out: a, moved from 0 to 2, lands behind
    // c.
    list.Move(0, 2);
    EXPECT_EQ(names(list), "b=B c=C a=A d:v2=D");
    list.Move(3, 0);
    EXPECT_EQ(names(list), "d:v2=D b=B c=C a=A");
    list.Move(0, 9); // out of range: nothing
    list.Remove(1);
    list.Remove(-1);
    EXPECT_EQ(names(list), "d:v2=D c=C a=A");
    // The name goes to both languages. Tab, CR and LF would break the line format, so each becomes
    // a space, hence the two before "here".
    list.Rename(0, "My\tname\r\nhere");
    EXPECT_EQ(list.At(0).czech, list.At(0).english);
    EXPECT_EQ(list.Text(), std::string(Header) + "d:v2\tMy name  here\tMy name  here\n"
                                                 "bad:x9\n"
                                                 "c\t\tC\n"
                                                 "a\t\tA\n"
                                                 "# mine\n");
    // From the end, so that the remaining indexes stay valid.
    list.Remove(2);
    list.Remove(1);
    list.Remove(0);
    EXPECT_EQ(list.Text(), std::string(Header) + "bad:x9\n# mine\n");
}

TEST(Bookmarks, AFileThatCannotBeReadIsNeverWrittenOver)
{
    TempFolder folder;
    // A missing file gives an empty list, while the folder below gives no list at all.
    const std::optional<BookmarkList> none = ReadBookmarks(folder.file("bookmarks.txt"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Count(), 0);
    folder.mkdir("folder.txt");
    EXPECT_FALSE(ReadBookmarks(folder.file("folder.txt")));

    BookmarkList list;
    list.Add({*ParsePlace("a:i2"), "A", "A"});
    WriteBookmarks(folder.file("bookmarks.txt"), list);
    EXPECT_EQ(ReadBookmarks(folder.file("bookmarks.txt"))->Text(), list.Text());
}

} // namespace

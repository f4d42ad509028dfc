// The text of a page as the reader sees it, in the encoding a browser picks.

#include "search/page_encoding.h"
#include "search/page_text.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One row of the table below: raw page bytes and what the extractor must report for them. The
// bytes need not be valid UTF-8, while the expected title and body are UTF-8.
struct PageCase {
    const char *name;
    // A std::string rather than a pointer, so that a row can join Win1250Word into its markup with
    // +.
    std::string bytes;
    const char *encoding;
    const char *title;
    const char *body; // expected exactly
    // Rows that leave this out still assert something: that no unknown charset was reported.
    const char *unknownCharset = "";
};

// The literal is split because a hex escape takes in every hex digit after it: written in one
// piece, the "e" of "ern" would become part of \xE8.
const std::string Win1250Word = "Oblaky \xE8"
                                "ern\xE9"; // "Oblaky černé"

TEST(PageText, DecodesExtractsAndDropsWhatIsNotShown)
{
    // Bytes are chosen so that a wrong encoding shows in the text. 0xA9 is Š in ISO-8859-2 but ©
    // in Windows-1250; 0x93 and 0x94 are curly quotes in Windows-1252 but control codes in
    // ISO-8859-1. The bytes EF BB BF are dropped as a byte-order mark at the start of the page,
    // yet kept as a character when they open the body text.
    const PageCase cases[] = {
        {"UTF-8 by meta charset",
         "<html><head><meta charset=\"utf-8\"><title>Oblaka – atlas</title></head>"
         "<body><p>Oblaků je</p><p>mnoho</p></body></html>",
         "UTF-8", "Oblaka – atlas", "Oblaků je mnoho"},
        {"Windows-1250 without any declaration",
         "<html><head><title>T</title></head><body>" + Win1250Word + "</body></html>",
         "windows-1250", "T", "Oblaky černé"},
        {"Windows-1250 declared by http-equiv",
         "<head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">"
         "</head><body>" +
             Win1250Word + "</body>",
         "windows-1250", "", "Oblaky černé"},
        {"ISO-8859-2 declared",
         "<meta charset='iso-8859-2'><body>\xA9"
         "umava</body>",
         "iso-8859-2", "", "Šumava"},
        {"Latin-1 labels mean Windows-1252", "<meta charset=latin1><body>\x93q\x94</body>",
         "windows-1252", "", "“q”"},
        {"byte-order mark over a contrary declaration",
         "\xEF\xBB\xBF<meta charset=\"windows-1250\"><body>oblaků</body>", "UTF-8", "", "oblaků"},
        {"unknown charset read as Windows-1250",
         "<meta charset=\"x-no-such\"><body>" + Win1250Word + "</body>", "windows-1250", "",
         "Oblaky černé", "x-no-such"},
        {"a declaration inside a comment does not count",
         "<!-- <meta charset=utf-8> --><body>\xE8</body>", "windows-1250", "", "č"},
        {"scripts, styles, noscript and templates dropped",
         "<meta charset=utf-8><style>p{color:red}</style><script>var a='<p>x</p>';</script>"
         "<body>a<noscript>n</noscript><template>t</template> b<script>c()</script></body>",
         "UTF-8", "", "a b"},
        {"a zero-width no-break space first in the text kept",
         "<meta charset=utf-8><body>\xEF\xBB\xBF x</body>", "UTF-8", "", "\xEF\xBB\xBF x"},
        {"entities decoded",
         "<meta charset=utf-8><body>&lt;b&gt; &amp; &nbsp;&#269;&#x159; &eacute;</body>", "UTF-8",
         "",
         "<b> & \xC2\xA0"
         "čř é"},
        {"inline elements join, blocks part",
         "<meta charset=utf-8><body>ob<b>la</b>ka<div>dole</div><table><tr><td>a<td>b</table>",
         "UTF-8", "", "oblaka dole a b"},
        {"broken markup still gives its text",
         "<meta charset=utf-8><title>Ti<b>tle</title><body><p>one<p>two</b><div><span>three",
         "UTF-8", "Ti<b>tle", "one two three"},
        {"no html at all", "just words", "windows-1250", "", "just words"},
    };
    for (const PageCase &c : cases) {
        const PageText page = ExtractPageText(QByteArray::fromStdString(c.bytes));
        EXPECT_EQ(page.skipped, PageSkip::None) << c.name;
        // Compared with case, so the spelling of the reported name counts too: "UTF-8" but
        // "iso-8859-2".
        EXPECT_EQ(page.encoding.toStdString(), c.encoding) << c.name;
        EXPECT_EQ(page.title.toStdString(), c.title) << c.name;
        // An exact byte comparison, so a stray space at a block edge fails, and a no-break space
        // (C2 A0) must not turn into a plain one.
        EXPECT_EQ(page.body.toStdString(), c.body) << c.name;
        // Holds the label as the page gave it, while the encoding holds the fallback: "x-no-such"
        // here goes with "windows-1250" there.
        EXPECT_EQ(page.unknownCharset.toStdString(), c.unknownCharset) << c.name;
        EXPECT_FALSE(page.cut) << c.name;
    }
}

TEST(PageText, LinkListsApartFromTheOwnText)
{
    struct LinksCase {
        const char *name;
        const char *html; // the body's markup
        const char *body;
        const char *links;
    };
    // A block moves to the links when more than half of its words are linked: two of four stay in
    // the body, two of two move. In the list with explanations only 2 of 13 words are links, so it
    // stays. Navigation elements, classes and roles move whatever their share, with the class
    // matched as a whole word in any case: "NavBar" counts, "navigator-free" does not. If nothing
    // but links would be left, the text stays in the body, as the last row shows.
    const LinksCase cases[] = {
        {"a paragraph with an inline link stays own text",
         "<p>Open the <a href=\"d.html\">Layers dialog</a> to see every layer.</p>",
         "Open the Layers dialog to see every layer.", ""},
        {"a paragraph that is one link is a link list",
         "<p>Own words.</p><p><a href=\"n.html\">Next page</a></p>", "Own words.", "Next page"},
        {"half of the words in links stay own text", "<p>two own <a href=\"a\">two links</a></p>",
         "two own two links", ""},
        {"a list of links", "<p>See:</p><ul><li><a href=a>Layers</a><li><a href=b>Masks</a></ul>",
         "See:", "Layers Masks"},
        {"a list whose items explain their links",
         "<ul><li><a href=a>Layers</a> hold the parts of an image<li><a href=b>Masks</a> "
         "hide some of a layer</ul>",
         "Layers hold the parts of an image Masks hide some of a layer", ""},
        {"nav, header and footer elements whatever they hold",
         "<header>Manual</header><nav>Layers</nav><p>Own.</p><footer>Written in Prague</footer>",
         "Own.", "Manual Layers Written in Prague"},
        {"navigation named by class or role, with text that is no link",
         "<div class=\"navheader\"><table><tr><th>Chapter 8. Layers</th></tr></table></div>"
         "<p>Own.</p><div class=\"x NavBar\">Up</div><div role=\"navigation\">Home</div>"
         "<div class=\"navigator-free\"><p>kept</p></div>",
         "Own. kept", "Chapter 8. Layers Up Home"},
        {"a row of link cells beside a heading cell",
         "<table><tr><td><a href=p>Prev</a></td><th>Layers</th><td><a href=n>Next</a></td></tr>"
         "</table><p>Own.</p>",
         "Own.", "Prev Next Layers"},
        {"anchors without a target are no links", "<div><a id=\"top\">Layers</a> and masks</div>",
         "Layers and masks", ""},
        {"a link list inside own text leaves the rest in place",
         "<div>Before the list <ul><li><a href=a>one</a></ul> and after it, in the same "
         "block</div>",
         "Before the list and after it, in the same block", "one"},
        {"a whole page of links keeps its title apart", "<a href=a>Layers</a>", "Layers", ""},
    };
    for (const LinksCase &c : cases) {
        // The fragment gets a fixed charset and title, so the rows differ only in body markup and
        // the title check below can expect "T" throughout.
        const PageText page = ExtractPageText(
            QByteArray("<meta charset=utf-8><title>T</title><body>") + c.html + "</body>");
        EXPECT_EQ(page.body.toStdString(), c.body) << c.name;
        EXPECT_EQ(page.links.toStdString(), c.links) << c.name;
        EXPECT_EQ(page.title.toStdString(), "T") << c.name;
    }
}

TEST(PageText, EnormousAndDeepPagesAreCut)
{
    // The text alone is 10 bytes over the limit, so the length of the markup before it does not
    // matter.
    const std::string big = "<meta charset=utf-8><p>" + std::string(MaxPageBytes + 10, 'x');
    EXPECT_TRUE(ExtractPageText(QByteArray::fromStdString(big)).cut);
    std::string deep = "<meta charset=utf-8>";
    // No div is closed, so nesting grows with the tag count to twice the limit. A parser that
    // recursed without a bound could run out of stack here.
    for (int i = 0; i < 2 * MaxPageTags; ++i)
        deep += "<div>";
    const PageText page = ExtractPageText(QByteArray::fromStdString(deep + "end"));
    EXPECT_TRUE(page.cut);
    // Being cut is not being skipped: a shortened page still counts as read.
    EXPECT_EQ(page.skipped, PageSkip::None);
}

TEST(PageText, OnlyRegularFilesAreRead)
{
    TempFolder folder;
    folder.write("page.html", "<title>T</title>text");
    folder.mkdir("folder.html");
    // Opening a pipe for reading blocks until a writer comes, so a reader that opened it before
    // checking its type would hang the test. These are ASSERTs because a pipe or link that was not
    // created would pass below as merely missing.
    ASSERT_EQ(::mkfifo(folder.file("pipe.html").c_str(), 0644), 0);
    // The target is a regular file outside the folder that exists on POSIX systems, so the refusal
    // comes from the link and not from a dangling target.
    ASSERT_EQ(::symlink("/etc/passwd", folder.file("out.html").c_str()), 0);
    const CollectionFolder collection(folder.path());
    // Starts at a value no file size can have, which shows that the call really sets it.
    qint64 size = -1;
    EXPECT_EQ(ReadPageText(collection, "page.html", &size).body, "text");
    // The size of the whole file, markup included: 7 + 1 + 8 bytes for the title element and 4 for
    // "text".
    EXPECT_EQ(size, 20);
    for (const char *name : {"missing.html", "folder.html", "pipe.html", "out.html"}) {
        const PageText page = ReadPageText(collection, name);
        EXPECT_EQ(page.skipped, PageSkip::Unreadable) << name;
        // Only the presence of a reason is checked, since its wording may differ between the four
        // failures.
        EXPECT_FALSE(page.readError.isEmpty()) << name;
    }
}

} // namespace

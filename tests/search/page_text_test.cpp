// The text of a page as the reader sees it, in the encoding a browser picks.

#include "search/page_encoding.h"
#include "search/page_text.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct PageCase {
    const char *name;
    std::string bytes;
    const char *encoding;
    const char *title;
    const char *body; // expected exactly
    const char *unknownCharset = "";
};

const std::string Win1250Word = "Oblaky \xE8"
                                "ern\xE9"; // "Oblaky černé"

TEST(PageText, DecodesExtractsAndDropsWhatIsNotShown)
{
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
        EXPECT_EQ(page.encoding.toStdString(), c.encoding) << c.name;
        EXPECT_EQ(page.title.toStdString(), c.title) << c.name;
        EXPECT_EQ(page.body.toStdString(), c.body) << c.name;
        EXPECT_EQ(page.unknownCharset.toStdString(), c.unknownCharset) << c.name;
        EXPECT_FALSE(page.cut) << c.name;
    }
}

TEST(PageText, EnormousAndDeepPagesAreCut)
{
    const std::string big = "<meta charset=utf-8><p>" + std::string(MaxPageBytes + 10, 'x');
    EXPECT_TRUE(ExtractPageText(QByteArray::fromStdString(big)).cut);
    std::string deep = "<meta charset=utf-8>";
    for (int i = 0; i < 2 * MaxPageTags; ++i)
        deep += "<div>";
    const PageText page = ExtractPageText(QByteArray::fromStdString(deep + "end"));
    EXPECT_TRUE(page.cut);
    EXPECT_EQ(page.skipped, PageSkip::None);
}

TEST(PageText, OnlyRegularFilesAreRead)
{
    TempFolder folder;
    folder.write("page.html", "<title>T</title>text");
    folder.mkdir("folder.html");
    ASSERT_EQ(::mkfifo(folder.file("pipe.html").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/etc/passwd", folder.file("out.html").c_str()), 0);
    const CollectionFolder collection(folder.path());
    qint64 size = -1;
    EXPECT_EQ(ReadPageText(collection, "page.html", &size).body, "text");
    EXPECT_EQ(size, 20);
    for (const char *name : {"missing.html", "folder.html", "pipe.html", "out.html"}) {
        const PageText page = ReadPageText(collection, name);
        EXPECT_EQ(page.skipped, PageSkip::Unreadable) << name;
        EXPECT_FALSE(page.readError.isEmpty()) << name;
    }
}

} // namespace

// The pages as the reader meets them: each small collection plants one fault in a page, and the
// checker must name it, with the line and column an editor jumps to, and nothing else.

#include "collection_fixture.h"
#include "orvik-check/collection_check.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Head[] = "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n";

// One topic with a description in both languages and an image page around the one picture;
// style.css draws its background from the picture as well.
CollectionFiles base()
{
    // Must stay free of findings, as the clean row demands, since every other row expects only
    // what its own changes cause. The own files are part of it, so a row can replace title.html as
    // well. Head is wrapped in std::string because two character arrays cannot be joined with +.
    return CollectionFiles{{"toc.txt", "10\tcumulus\tKupa\tCumulus\r\n"},
                           {"cumulusCZ0.html", std::string(Head) + "<p>Kupa</p>\n"},
                           {"cumulusEN0.html", std::string(Head) + "<p>Cumulus</p>\n"},
                           {"cumulusI0.html", std::string(Head) +
                                                  "<link rel=\"stylesheet\" href=\"style.css\">\n"
                                                  "<img src=\"pictures/cumulus.svg\">\n"},
                           {"style.css", "body {\n  background: url('pictures/cumulus.svg');\n}\n"},
                           {"pictures/cumulus.svg", "<svg/>"}} +
           OwnFiles();
}

// The base with these files put in or replaced.
CollectionFiles with(const CollectionFiles &changes)
{
    // A fresh copy for each call, so the changes of one row never reach another.
    CollectionFiles files = base();
    for (const auto &[name, bytes] : changes) {
        // The search covers what earlier changes added, so a name given twice keeps one entry with
        // the later bytes.
        const auto same = std::find_if(files.begin(), files.end(),
                                       [&](const auto &file) { return file.first == name; });
        // In the linkPastAGap row, cumulusCZ0.html is in the base and has its bytes replaced in
        // place, while cumulusI2.html is new and goes to the end.
        if (same != files.end())
            same->second = bytes;
        else
            files.emplace_back(name, bytes);
    }
    return files;
}

// A Czech page 0 whose body is the text given, below the two lines of Head.
CollectionFiles czechPage(const std::string &body)
{
    return with({{"cumulusCZ0.html", std::string(Head) + body}});
}

// One row: a whole collection with its planted fault and the texts that must be reported for it.
// The own files need no switch here, because base() brings them.
struct PageCase {
    const char *name;
    CollectionFiles files;
    // The column is where the address itself starts, not its tag: <img src=" takes 10 characters,
    // so the address is at column 11. In the srcset row the second candidate counts on its own:
    // the first one starts at column 41 and ends at 60, " 1x, " takes five more, and the missing
    // picture starts at 66.
    std::vector<std::string> findings;
};

// Must stay in the namespace of PageCase, where GoogleTest's lookup finds it.
void PrintTo(const PageCase &c, std::ostream *os)
{
    *os << c.name;
}

// Many rows set a good reference beside the bad one to show where the limit lies. In subfolder,
// "../pictures/cumulus.svg" climbs out of "more" but stays in the collection and gets no finding,
// while "pictures/x.svg" is looked for in "more/pictures". In styles, the url() inside a comment
// is passed over. In lateCharset the comment pushes the declaration past the 1024 bytes that
// count: 16 bytes of doctype line, 4 to open the comment, 1100 dashes and 4 to close it with its
// line end put the meta tag at offset 1124.
const PageCase kCases[] = {
    {"clean", base(), {}},
    {"byteThatIsNoUtf8",
     czechPage("<img src=\"%FF/x.svg\">\n"),
     {"cumulusCZ0.html:3:11: error: picture \"%FF/x.svg\" names a file whose name is no UTF-8 "
      "once its %-escapes are decoded: the viewer refuses it"}},
    {"missingPicture",
     czechPage("<p>Kupa</p>\n<img alt=\"\" src=\"pictures/cumulus.png\">\n"),
     {"cumulusCZ0.html:4:18: error: picture \"pictures/cumulus.png\" is missing"}},
    {"letterCase",
     czechPage("<img src=\"pictures/Cumulus.svg\">\n"),
     {"cumulusCZ0.html:3:11: error: picture \"pictures/Cumulus.svg\" is missing; "
      "\"pictures/cumulus.svg\" differs from it only in letter case"}},
    {"brokenNextPage",
     czechPage("<p class=\"pager\"><a href=\"cumulusCZ1.html#top\">dal\xC5\xA1\xC3\xAD</a>\n"),
     {"cumulusCZ0.html:3:27: error: link \"cumulusCZ1.html#top\" is broken: no file "
      "\"cumulusCZ1.html\" in the collection"}},
    {"linkPastAGap",
     with({{"cumulusI2.html", std::string(Head) + "<p>3</p>"},
           {"cumulusCZ0.html", std::string(Head) + "<a href=\"cumulusI2.html\">3</a>"}}),
     {"toc.txt:1: warning: image pages stop at the missing \"cumulusI1.html\": "
      "\"cumulusI2.html\" is unreachable",
      "cumulusCZ0.html:3:10: warning: link \"cumulusI2.html\" leads to a document the tree "
      "cannot reach (image pages stop at the missing \"cumulusI1.html\"): it is shown without "
      "its topic"}},
    {"outsideTheFolder",
     czechPage("<img src=\"../cumulus.svg\">\n"
               "<img src=\"../pictures/cumulus.svg\">\n"
               "<img src=\"file:///home/me/cumulus.svg\">\n"
               "<img src=\"C:\\atlas\\cumulus.svg\">\n"
               "<img src=\"/pictures/cumulus.svg\">\n"
               "<img src=\"pictures/cumulus.svg%00.png\">\n"),
     {"cumulusCZ0.html:3:11: error: picture \"../cumulus.svg\" is missing: it climbs out of the "
      "collection's folder with \"..\", and the viewer, which stays inside, finds no file "
      "\"cumulus.svg\" at the folder's root",
      "cumulusCZ0.html:4:11: warning: picture \"../pictures/cumulus.svg\" climbs out of the "
      "collection's folder with \"..\": the viewer, which stays inside, takes "
      "\"pictures/cumulus.svg\" from the folder's root, any other browser a file outside; write "
      "\"pictures/cumulus.svg\"",
      "cumulusCZ0.html:5:11: error: picture \"file:///home/me/cumulus.svg\" leaves the "
      "collection's folder, where the viewer reads nothing; write the path relative to the page",
      "cumulusCZ0.html:6:11: error: picture \"C:\\atlas\\cumulus.svg\" leaves the "
      "collection's folder, where the viewer reads nothing; write the path relative to the page",
      "cumulusCZ0.html:7:11: warning: picture \"/pictures/cumulus.svg\" begins with \"/\": the "
      "viewer reads it from the collection's folder, any other browser from the disk's root; "
      "write \"pictures/cumulus.svg\"",
      "cumulusCZ0.html:8:11: error: picture \"pictures/cumulus.svg%00.png\" holds a NUL "
      "(\"%00\"), which the viewer refuses"}},
    {"onTheWeb",
     czechPage("<a href=\"https://example.org/clouds\">web</a> <a href=\"mailto:a@b.cz\">mail</a>\n"
               "<img src=\"http://example.org/cumulus.png\">\n"
               "<script src=\"https://example.org/x.js\"></script>\n"
               "<a href=\"javascript:show()\">show</a>\n"),
     {"cumulusCZ0.html:4:11: warning: picture \"http://example.org/cumulus.png\" is on the web: "
      "the viewer works offline and refuses it; put a copy in the collection",
      "cumulusCZ0.html:5:14: warning: script \"https://example.org/x.js\" is on the web: the "
      "viewer works offline and refuses it; put a copy in the collection",
      "cumulusCZ0.html:6:10: error: link \"javascript:show()\": the viewer refuses javascript: "
      "addresses, and a notice stands in for it"}},
    {"unseenFiles",
     czechPage("<link rel=\"icon\" href=\"favicon.ico\"><script src=\"menu.js\"></script>\n"),
     {"cumulusCZ0.html:3:24: warning: reference \"favicon.ico\" is missing",
      "cumulusCZ0.html:3:50: warning: script \"menu.js\" is missing"}},
    {"styles",
     with({{"style.css", "/* url(pictures/commented-out.png) */\n"
                         "body { background: url(\"pictures/sky.png\") }\n"
                         "@import 'print.css';\n"},
           {"cumulusCZ0.html", std::string(Head) +
                                   "<style>\nh1 { background: url(pictures/h1.png) }\n</style>\n"
                                   "<p style=\"background: url(pictures/p.png)\">Kupa</p>\n"}}),
     {"cumulusCZ0.html:4:22: error: url() in a style \"pictures/h1.png\" is missing",
      "cumulusCZ0.html:6:27: error: url() in a style \"pictures/p.png\" is missing",
      "style.css:2:25: error: url() in a style \"pictures/sky.png\" is missing",
      "style.css:3:10: error: stylesheet \"print.css\" is missing"}},
    {"srcset",
     czechPage("<img src=\"pictures/cumulus.svg\" srcset=\"pictures/cumulus.svg 1x, "
               "pictures/cumulus@2x.png 2x\">\n"),
     {"cumulusCZ0.html:3:66: error: picture \"pictures/cumulus@2x.png\" is missing"}},
    {"subfolder",
     with(
         {{"toc.txt", "10\tcumulus\tKupa\tCumulus\r\n10\tmore\\stratus\tSloha\tStratus\r\n"},
          {"more/stratusCZ0.html",
           std::string(Head) + "<img src=\"../pictures/cumulus.svg\"><img src=\"pictures/x.svg\">"},
          {"more/stratusEN0.html",
           std::string(Head) + "<a href=\"../cumulusEN0.html\">Cumulus</a>"}}),
     {"more/stratusCZ0.html:3:46: error: picture \"pictures/x.svg\" is missing: no file "
      "\"more/pictures/x.svg\" in the collection"}},
    {"encodings",
     with({{"cumulusCZ0.html", std::string(Head) + "<p>Kupa je obla\xE8n\xE1</p>\n"},
           {"cumulusEN0.html", "<p>Kupa kupovit\xC3\xA1</p>\n"},
           {"cumulusI0.html", "<meta charset=\"windows-1250\"><p>Kupa kupovit\xC3\xA1</p>\n"},
           {"title.html", "<p>Atlas</p>\n"}}),
     {"cumulusCZ0.html:3:16: error: declares UTF-8, but byte 0xE8 is no UTF-8 (and 1 more "
      "place): the reader sees \"\xEF\xBF\xBD\" in its place; save the page as UTF-8",
      "cumulusEN0.html: warning: declares no encoding, and its text is UTF-8: the viewer reads "
      "it as Windows-1250, and the reader sees garbled letters; add <meta charset=\"utf-8\">",
      "cumulusI0.html: warning: declares windows-1250, but its text is UTF-8: the reader sees "
      "garbled letters; declare <meta charset=\"utf-8\">",
      "title.html: note: declares no encoding: the viewer and search read it as Windows-1250; "
      "add <meta charset=\"utf-8\"> (or \"windows-1250\")"}},
    {"lateCharset",
     with({{"cumulusCZ0.html", "<!DOCTYPE html>\n<!--" + std::string(1100, '-') +
                                   "-->\n<meta charset=\"utf-8\">\n<p>Kupa</p>\n"}}),
     {"cumulusCZ0.html:3:1: warning: declares its charset after the first 1024 bytes, where the "
      "viewer does not look: it reads the page as Windows-1250; put <meta charset> first in "
      "<head>"}},
    {"openScript",
     czechPage("<p>Kupa</p>\n<script>\nvar x = 1;\n<p>Hidden</p>\n"),
     {"cumulusCZ0.html:4:1: error: <script> is never closed: the rest of the page is hidden "
      "inside it"}},
    {"openComment",
     czechPage("<p>Kupa</p>\n<!-- later\n<p>Hidden</p>\n"),
     {"cumulusCZ0.html:4:1: error: comment \"<!--\" is never closed: the rest of the page is "
      "hidden inside it"}},
    {"followsTheTitlePage",
     with({{"title.html", std::string(Head) + "<a href=\"about.html\">About</a>\n"
                                              "<a href=\"setup.exe\">Setup</a>\n"},
           {"about.html", std::string(Head) + "<img src=\"pictures/author.jpg\">\n"},
           {"setup.exe", "MZ"},
           {"unlinked.html", std::string(Head) + "<img src=\"pictures/nothing.jpg\">\n"}}),
     {"about.html:3:11: error: picture \"pictures/author.jpg\" is missing",
      "title.html:4:10: error: link \"setup.exe\": the viewer neither shows nor opens such a "
      "file, and a notice stands in for it",
      // A page that nothing reaches is checked all the same, its faults only warnings.
      "unlinked.html: note: no topic reaches it and no page links to it: no reader meets it",
      "unlinked.html:3:11: warning: picture \"pictures/nothing.jpg\" is missing"}},
};

// A fixture of its own, apart from CollectionTest, which the plain test below uses directly:
// GoogleTest wants one fixture class per suite, and only this one carries a parameter.
class PageCheckTest : public CollectionTest, public testing::WithParamInterface<PageCase> {};

TEST_P(PageCheckTest, ReportsTheFaultPlantedInAPage)
{
    const PageCase &c = GetParam();
    std::string failure;
    const auto report = CheckCollection(collection(c.files), failure);
    // Ends the test here when there is no report, since the loop below dereferences it.
    ASSERT_TRUE(report) << failure;
    std::vector<std::string> findings;
    for (const Finding &finding : report->findings)
        findings.push_back(FormatFinding(finding));
    // Exact equality also proves the silence: a fault that sets off a second, unplanned finding
    // fails its row.
    EXPECT_EQ(findings, c.findings);
}

// What the viewer opens, the checker judges the same way: by opening it beneath the folder.
TEST_F(CollectionTest, FilesTheViewerRefusesAreNamedSo)
{
    const std::string folder = collection(czechPage("<img src=\"out.svg\">\n"
                                                    "<img src=\"pipe.svg\">\n"
                                                    "<img src=\"alias.svg\">\n"
                                                    "<img src=\"absolute.svg\">\n"));
    // Both targets really exist, outside the content folder, so the links lead somewhere and are
    // refused for where they lead, not for being broken. The "../" in them needs the content
    // folder to sit directly in dir.
    dir.write("secret.svg", "<svg/>");
    dir.write("secret.html", std::string(Head) + "<p>secret</p>");
    ASSERT_EQ(::symlink("../secret.svg", (folder + "out.svg").c_str()), 0);
    // symlink() fails when the name is taken, so the regular page has to go first. This case is a
    // document of the topic itself, not a file that a page refers to.
    ASSERT_EQ(::unlink((folder + "cumulusEN0.html").c_str()), 0);
    ASSERT_EQ(::symlink("../secret.html", (folder + "cumulusEN0.html").c_str()), 0);
    // A pipe without a writer blocks a plain open for reading, so a checker that opened it that
    // way would hang here instead of failing.
    ASSERT_EQ(::mkfifo((folder + "pipe.svg").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("pictures/cumulus.svg", (folder + "alias.svg").c_str()), 0);
    // Its target is the same picture inside the folder that alias.svg reaches. Only the absolute
    // form of the link differs, and that alone gets it refused.
    ASSERT_EQ(
        ::symlink((folder + "pictures/cumulus.svg").c_str(), (folder + "absolute.svg").c_str()), 0);
    std::string failure;
    const auto report = CheckCollection(folder, failure);
    ASSERT_TRUE(report) << failure;
    std::vector<std::string> findings;
    for (const Finding &finding : report->findings)
        findings.push_back(FormatFinding(finding));
    // The common end of the findings for out.svg and absolute.svg. The one for cumulusEN0.html is
    // written out below, since it also speaks of search and, being about the file itself, has no
    // line or column.
    const std::string out = " is a symbolic link out of the collection's folder (or one written as "
                            "an absolute path, which the viewer never follows): the viewer "
                            "refuses it";
    // The parentheses around the vector are needed: the preprocessor does not treat braces as
    // grouping and would split the macro's argument at the commas.
    EXPECT_EQ(findings,
              (std::vector<std::string>{
                  "cumulusCZ0.html:3:11: error: picture \"out.svg\"" + out,
                  "cumulusCZ0.html:4:11: error: picture \"pipe.svg\" is no regular file (a pipe or "
                  "a device, say): the viewer reads nothing of it",
                  "cumulusCZ0.html:6:11: error: picture \"absolute.svg\"" + out,
                  "cumulusEN0.html: error: is a symbolic link out of the collection's folder (or "
                  "one written as an absolute path, which the viewer never follows): the viewer "
                  "refuses it and search skips it"}));
}

// Names the tests after their rows, as in
// Pages/PageCheckTest.ReportsTheFaultPlantedInAPage/srcset. A row added to the table becomes a
// test with no other change.
INSTANTIATE_TEST_SUITE_P(Pages, PageCheckTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Each collection shows one group of problems; the checker must report exactly these findings.

#include "collection_fixture.h"
#include "orvik-check/collection_check.h"

#include <algorithm>

namespace {

// One row of the table: a small collection and the findings the checker must give for it. Rows are
// filled in by position, so a new field belongs at the end with a default value, or every row has
// to change.
struct CollectionCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    // A path ending in "/" is useful here too: "gapI2.html/" in the documents row makes a folder
    // with the name of a page, and the checker must still call that page missing.
    CollectionFiles files; // the title page and the manuals are added unless ownFiles is false
    // Complete texts in the order of the report: toc.txt first, by line, then the other files in
    // byte order, capitals before small letters ("CASEI0.html" before "bigI36.html"). A position
    // is line and column, both from 1. In "10\tnone\tA\tB\tC" the English caption starts at column
    // 11 and the surplus TAB is column 12, hence "toc.txt:5:12" in the captions row.
    std::vector<std::string> findings;
    // False only in the row about the own files themselves: were they added there, its errors for
    // the two manuals and the title page could not arise.
    bool ownFiles = true;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter. Without
// it, a failing test would show the raw bytes of the struct.
void PrintTo(const CollectionCase &c, std::ostream *os)
{
    *os << c.name;
}

// Small pages under the given names.
CollectionFiles documents(std::initializer_list<const char *> names)
{
    CollectionFiles files;
    // Every name gets the same bytes, be it a page, a video or a style sheet. The page declares
    // UTF-8 so that no finding about its encoding mixes with those a row is about.
    for (const char *name : names)
        files.emplace_back(name, "<meta charset=\"utf-8\"><p>x</p>");
    return files;
}

// A table of contents as a list of one file, so that + can join it to documents(). Each topic line
// has a level code, an index name, a Czech and an English caption, separated by TABs. The tens of
// the code are the level: 20 gives level 2, 9 gives level 0 and 60 gives level 6, and only 1 to 5
// are accepted. Captions are Windows-1250 bytes, so "Mra\xE8na" holds a single byte for its
// accented letter.
CollectionFiles toc(const std::string &bytes)
{
    return {{"toc.txt", bytes}};
}

const CollectionCase kCases[] = {
    {"pageText",
     toc("10\tlegacy\tStar\xE1\tOld\r\n"
         "10\thuge\tVelk\xE1\tHuge\r\n") +
         CollectionFiles{
             {"legacyCZ0.html", "<meta charset=\"x-mac-czech\"><p>Star\xE1</p>"},
             {"legacyEN0.html", "<meta charset=\"windows-1250\"><p>Old</p>"},
             {"hugeCZ0.html", "<meta charset=utf-8><p>" + std::string(1100000, 'x') + "</p>"},
             {"hugeEN0.html", "<meta charset=utf-8><p>Huge</p>"},
             {"hugeI0.html",
              [] {
                  // This page must break the tag limit alone: 20 bytes here and 10001 times 3
                  // bytes below make 30023 bytes, far under 1 MB. hugeCZ0.html does the reverse,
                  // with 1100000 letters and hardly a tag.
                  std::string tags = "<meta charset=utf-8>";
                  // One more than the 10000 tags named in the expected note, so the page is over
                  // the limit even if the meta tag is not counted.
                  for (int i = 0; i < 10001; ++i)
                      tags += "<i>";
                  return tags;
              }()}},
     {"hugeCZ0.html: note: search reads only its first 1 MB or 10000 tags",
      "hugeI0.html: note: search reads only its first 1 MB or 10000 tags",
      "legacyCZ0.html: note: declares the charset \"x-mac-czech\", which is unknown: the viewer "
      "and search read it as Windows-1250"}},
    {"clean",
     toc("% a collection without faults\r\n"
         "10\tnone\tOblaka\tClouds\r\n"
         "20\tcirrus\tMra\xE8na\tCirrus\r\n"
         "20\tsub\\cumulus\tKupa\tCumulus\r\n") +
         documents({"cirrusCZ0.html", "cirrusEN0.html", "cirrusI0.html", "cirrusV0.avi",
                    "sub/cumulusCZ0.html", "sub/cumulusEN0.html", "style.css", "notes.txt",
                    "pictures/cirrus.svg"}),
     {}},
    {"ignoredLines",
     toc("% a comment\r\n"
         "\r\n"
         " % looks like a comment\r\n"
         "   \t \r\n"
         "only\tone TAB\r\n"
         "10 \tnone\tA\tA\r\n"
         "1O\tnone\tA\tA\r\n"
         "\tnone\tA\tA\r\n"
         "+\tnone\tA\tA\r\n"
         "99999999999\tnone\tA\tA\r\n"
         "9\tnone\tA\tA\r\n"
         "60\tnone\tA\tA\r\n"
         "$3C\tnone\tA\tA\r\n"
         "-15\tnone\tA\tA\r\n"
         "10\tnone\tA\tA\r\n"),
     {
         "toc.txt:3: note: line begins with a blank before \"%\": it is no comment, though it is "
         "ignored all the same",
         "toc.txt:4: note: line of blanks only is ignored",
         "toc.txt:5: warning: line is ignored: fewer than three TABs (it has 1)",
         "toc.txt:6: warning: line is ignored: level code \"10 \" ends in a blank, and nothing may "
         "follow the digits",
         "toc.txt:7: warning: line is ignored: level code \"1O\" holds \"O\", which is no digit",
         "toc.txt:8: warning: line is ignored: level code is empty",
         "toc.txt:9: warning: line is ignored: level code \"+\" has no digits",
         "toc.txt:10: warning: line is ignored: level code \"99999999999\" is too large for a "
         "32-bit number",
         "toc.txt:11: warning: line is ignored: level code \"9\" gives level 0; levels are 1 to 5, "
         "codes 10 to 59",
         "toc.txt:12: warning: line is ignored: level code \"60\" gives level 6; levels are 1 to "
         "5, codes 10 to 59",
         "toc.txt:13: warning: line is ignored: level code \"$3C\" (60) gives level 6; levels are "
         "1 to 5, codes 10 to 59",
         "toc.txt:14: warning: line is ignored: level code \"-15\" gives level -1; levels are 1 "
         "to 5, codes 10 to 59",
     }},
    {"levelCodes",
     toc("x10\tnone\tA\tA\r\n"
         "0x14\tnone\tB\tB\r\n"
         "+15\tnone\tC\tC\r\n"
         "  12\tnone\tD\tD\r\n"
         "$19\tnone\tE\tE\r\n"),
     {
         "toc.txt:1:1: note: level code \"x10\" is hexadecimal: it means 16, which gives level 1",
         "toc.txt:2:1: note: level code \"0x14\" is hexadecimal: it means 20, which gives level 2",
         "toc.txt:3:1: note: level code \"+15\" has a sign: it means 15, which gives level 1",
         "toc.txt:5:1: note: level code \"$19\" is hexadecimal: it means 25, which gives level 2",
     }},
    {"bytesOfTheFile",
     toc("\xEF\xBB\xBF"
         "10\tnone\tA\tA\r\n"
         "10\tnone\tB\rC\tB\r\n"
         "10\tnone\tC\tC\r\r\n"
         "10\tnone\tD\x1a\tcut\toff\r\n"
         "10\tnone\tE\tE\r\n"
         "\x1a"
         "10\tnone\tF\tF\r\n"
         "20\tnone\tG\tG\r\n"),
     {
         "toc.txt:1: warning: the file begins with a UTF-8 byte-order mark, which the viewer "
         "reads as part of the first line: its level code is invalid, and the topic is lost",
         "toc.txt:2:10: warning: lone CR in the line is dropped: the text on both sides runs "
         "together",
         "toc.txt:3:12: note: lone CR at the end of the line is dropped",
         "toc.txt:4: warning: Ctrl-Z cuts the line short: the rest of it is skipped",
         "toc.txt:4: warning: line is ignored: fewer than three TABs (it has 2)",
         "toc.txt:6: warning: Ctrl-Z ends the file here: 2 lines after it are not read",
     }},
    {"harmlessMarks",
     toc("\xEF\xBB\xBF% comment\r\n"
         "10\tnone\tA\tA\r\n"
         "\x1a"),
     {
         "toc.txt:1: note: the file begins with a UTF-8 byte-order mark, which the viewer reads "
         "as part of the first line",
         "toc.txt:3: note: Ctrl-Z marks the end of the file; nothing follows it",
     }},
    {"captions",
     toc("10\tnone\t\xC8\xE1p\tStork\r\n"
         "10\tnone\t\xC4\x8C\xC3\xA1p\tStork\r\n"
         "10\tnone\tA\x81"
         "B\tX\x90\x98\x90\r\n"
         "10\tnone\t\tEmpty\r\n"
         "10\tnone\tA\tB\tC\r\n"),
     {
         "toc.txt:2:9: error: Czech caption looks like UTF-8 (\"Čáp\") saved by mistake: the "
         "reader "
         "sees \"ÄŚĂˇp\"",
         "toc.txt:3:9: error: Czech caption holds byte 0x81, which Windows-1250 does not define",
         "toc.txt:3:13: error: English caption holds bytes 0x90, 0x98, which Windows-1250 does not "
         "define",
         "toc.txt:4:9: warning: Czech caption is empty: the tree shows a blank entry",
         "toc.txt:5:12: warning: English caption holds a TAB: the line has more than three TABs",
     }},
    {"placement",
     toc("30\tnone\tA\tA\r\n"
         "10\tnone\tB\tB\r\n"
         "30\tnone\tC\tC\r\n"
         "20\tnone\tD\tD\r\n"
         "30\tnone\tE\tE\r\n"
         "40\tnone\tF\tF\r\n"
         "20\tnone\tG\tG\r\n"
         "40\tnone\tH\tH\r\n"
         "40\tnone\tI\tI\r\n"),
     {
         "toc.txt:1: warning: level 3 line becomes a root: no level 2 line comes before it",
         "toc.txt:2: warning: level 1 line becomes the first root, above line 1: the first level "
         "1 line goes above every root placed before it",
         "toc.txt:3: warning: level 3 line becomes the first root, above line 2: no level 2 line "
         "comes between line 2 and it",
         "toc.txt:8: warning: level 4 line becomes the first root, above line 3: no level 3 line "
         "comes between line 7 and it",
         "toc.txt:9: warning: level 4 line becomes a root: no level 3 line comes between line 7 "
         "and it",
     }},
    {"indexNames",
     toc("10\t../up\tA\tA\r\n"
         "10\t/abs\tA\tA\r\n"
         "10\tsub\\..\\..\\x\tA\tA\r\n"
         "10\tNone\tA\tA\r\n"
         "10\tm\xE1j\tA\tA\r\n"
         "10\t\tA\tA\r\n"
         "10\t a\tA\tA\r\n"
         "10\ta:b\tA\tA\r\n"
         // A last ".." is no folder: it only begins the file names, inside the folder.
         "10\t..\tA\tA\r\n"
         "10\ta/..\tA\tA\r\n"
         "10\ta\\..\tA\tA\r\n") +
         documents({"NoneCZ0.html", "NoneEN0.html", "m\xE1jCZ0.html", "m\xE1jEN0.html", "CZ0.html",
                    "EN0.html", " aCZ0.html", " aEN0.html", "a:bCZ0.html", "a:bEN0.html",
                    "..CZ0.html", "..EN0.html", "a/..CZ0.html", "a/..EN0.html"}),
     {
         "toc.txt:1:4: error: index name \"../up\" would reach outside the content folder, where "
         "the viewer opens no documents",
         "toc.txt:2:4: error: index name \"/abs\" would reach outside the content folder, where "
         "the "
         "viewer opens no documents",
         "toc.txt:3:4: error: index name \"sub\\..\\..\\x\" would reach outside the content "
         "folder, "
         "where the viewer opens no documents",
         "toc.txt:4:4: warning: index name \"None\" is not \"none\" (letter case counts): its "
         "documents are looked for",
         "toc.txt:5:4: error: index name \"máj\" gives file names that are no UTF-8 (the table of "
         "contents is Windows-1250): the viewer refuses its documents; keep index names to plain "
         "ASCII",
         "toc.txt:6:4: warning: index name is empty: documents are looked for as \"CZ0.html\", "
         "\"I0.html\" and so on; a topic without documents is written \"none\"",
         "toc.txt:7:4: warning: index name \" a\" begins or ends with a blank",
         "toc.txt:8:4: warning: index name \"a:b\" holds \":\", which Windows does not allow in "
         "file names",
     }},
    {"documents",
     toc("10\tgap\tA\tA\r\n"
         "10\tdiff\tA\tA\r\n"
         "10\tnoen\tA\tA\r\n"
         "10\tvid\tA\tA\r\n"
         "10\tcase\tA\tA\r\n"
         "10\tbig\tA\tA\r\n"
         "10\tnone\tA\tA\r\n") +
         documents({"gapCZ0.html", "gapEN0.html",  "gapI0.html",   "gapI1.html",   "gapI3.html",
                    "gapI5.html",  "diffCZ0.html", "diffCZ1.html", "diffEN0.html", "noenCZ0.html",
                    "vidCZ0.html", "vidEN0.html",  "vidV0.avi",    "vidV1.avi",    "vidV2.avi",
                    "vidV3.avi",   "caseCZ0.html", "caseen0.html", "CASEI0.html",  "caseIa.html",
                    "bigCZ0.html", "bigEN0.html",  "bigI36.html",  "noneI0.html",  "strayEN0.html",
                    "style.css"}) +
         CollectionFiles{{"gapI2.html/", ""}} +
         [] {
             CollectionFiles images;
             // The std::string matters: a range-for over the bare literal would also visit its
             // closing NUL and add a 37th name with a NUL inside.
             for (const char rank : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                 images.emplace_back(std::string("bigI") + rank + ".html",
                                     "<meta charset=\"utf-8\">");
             return images;
         }(),
     {
         "toc.txt:1: warning: image pages stop at the missing \"gapI2.html\": \"gapI3.html\" and "
         "1 more are unreachable",
         "toc.txt:2: note: 2 Czech description pages but 1 English",
         "toc.txt:3: error: no English description page \"noenEN0.html\": a click on the topic "
         "shows a missing page",
         "toc.txt:4: warning: 4 videos, but the viewer has buttons for two: \"vidV2.avi\" and 1 "
         "more are never shown",
         "toc.txt:5: error: no English description page \"caseEN0.html\": a click on the topic "
         "shows a missing page",
         "toc.txt:6: warning: more than 36 image pages (37): a series holds 36 at most, ranks 0 to "
         "9, then A to Z",
         "CASEI0.html: warning: differs only in letter case from \"caseI0.html\", a document of "
         "the topic on toc.txt:5",
         "bigI36.html: warning: rank \"36\" is not one character (0 to 9, then A to Z): no topic "
         "reaches it",
         "caseIa.html: warning: differs only in letter case from \"caseIA.html\", a document of "
         "the topic on toc.txt:5",
         "caseen0.html: warning: differs only in letter case from \"caseEN0.html\", a document of "
         "the topic on toc.txt:5",
         "noneI0.html: warning: named for the index name \"none\", which marks topics without "
         "documents: the viewer never opens it",
         "strayEN0.html: warning: no topic reaches it: no topic has the index name \"stray\"",
     }},
    {"ownFiles",
     toc("% nothing but a comment\r\n"),
     {
         "toc.txt: warning: holds no topic: the viewer shows an empty tree",
         "orvik_cz.pdf: error: missing: the Czech manual, which Help opens",
         "orvik_en.pdf: error: missing: the English manual, which Help opens",
         "title.html: error: missing: the viewer shows this page at start",
     },
     false},
};

// CollectionTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class FindingsTest : public CollectionTest, public testing::WithParamInterface<CollectionCase> {};

TEST_P(FindingsTest, ReportsExactlyTheProblemsOfTheCollection)
{
    const CollectionCase &c = GetParam();
    // The operator takes its left side by value, so the own files are appended to a copy and the
    // shared row stays as it is.
    const std::string folder = collection(c.ownFiles ? c.files + OwnFiles() : c.files);
    std::string failure;
    const auto report = CheckCollection(folder, failure);
    // Fatal, because the report is dereferenced below. The text in failure is printed only when
    // there is no report.
    ASSERT_TRUE(report) << failure;

    std::vector<std::string> findings;
    // Comparing the formatted text checks place, severity and wording at once, and a mismatch
    // prints as readable lines.
    for (const Finding &finding : report->findings)
        findings.push_back(FormatFinding(finding));
    // The whole lists are compared, so a finding too many, one too few or two in another order all
    // fail the test. The check does not stop the test, so the exit code is looked at as well.
    EXPECT_EQ(findings, c.findings);
    // The expected exit code comes from the row, not from the report, so the two are checked
    // independently. The colons and blanks around the word tie the match to the severity field.
    // The captions row has three errors and expects 1, pageText has only notes and expects 0, and
    // for the empty list of clean any_of is false, which gives 0 too.
    const bool errors = std::any_of(c.findings.begin(), c.findings.end(), [](const std::string &f) {
        return f.find(": error: ") != std::string::npos;
    });
    EXPECT_EQ(report->exitCode(), errors ? 1 : 0);
}

// The row's name ends the test's name, as in
// Collections/FindingsTest.ReportsExactlyTheProblemsOfTheCollection/clean, so one row can be run
// alone with a filter. GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Collections, FindingsTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

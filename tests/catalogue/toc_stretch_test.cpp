// Reading a table of contents stretch by stretch, on one thread or on many, gives the tree that
// reading it line by line gives, wherever the stretches cut it: inside a line, at a CR or a LF,
// in a run of CRs, beside a Ctrl-Z, in a line far longer than a stretch.

#include "catalogue_fixture.h"

#include "catalogue/toc_stretch.h"

#include <fcntl.h>
#include <unistd.h>

#include <random>

namespace {

// Watches nothing; with it LoadTOC reads line by line, the reading every other one must match.
class NoObserver : public TocLoadObserver {
    void tocLine(int, std::string_view, const TocLine &, const TocPlacement *) override {}
    void loneCR(int, std::size_t) override {}
    void ctrlZ(int, bool, std::uint64_t) override {}
};

// Everything a load gives, node by node in pre-order.
std::string dump(const ContentTree &tree)
{
    std::string out;
    for (int i = 0; i < tree.Count(); ++i) {
        const ContentNode *node = tree.GetNodeFromIndex(i);
        const TNodeRecord &r = *node->Data();
        out += std::to_string(node->Depth()) + "|" + r.IndexName + "|" + r.CaptionCZ.toStdString() +
               "|" + r.CaptionEN.toStdString() + "|" + node->Text().toStdString() + "|" +
               std::to_string(r.DocsD) + std::to_string(r.DocsI) + std::to_string(r.DocsV) + "\n";
    }
    return out;
}

class StretchTest : public CatalogueTest {
  protected:
    std::string lineByLine(const std::string &toc)
    {
        dir.write("data/toc.txt", toc);
        NoObserver none;
        EXPECT_TRUE(LoadTOC(tree, AppPath + "data/" + TocFile, &none));
        return dump(tree);
    }
};

struct StretchCase {
    const char *name;
    std::string toc;
};

void PrintTo(const StretchCase &c, std::ostream *os)
{
    *os << c.name;
}

class StretchCases : public StretchTest, public testing::WithParamInterface<StretchCase> {};

TEST_P(StretchCases, EveryStretchSizeGivesTheTreeOfALineByLineReading)
{
    Language = lang_CZ;
    documents({"aCZ0.html", "aCZ1.html", "aI0.html", "bV0.avi", "noneCZ0.html"});
    const std::string toc = GetParam().toc;
    const std::string expected = lineByLine(toc);
    for (std::size_t stretch = 1; stretch <= toc.size() + 1; ++stretch) {
        LoadTOCFromBytes(tree, toc, stretch);
        ASSERT_EQ(dump(tree), expected) << "stretches of " << stretch << " bytes";
    }
}

const StretchCase kStretchCases[] = {
    {"lineEnds", "10\ta\tA\ta\r\n20\tb\tB\tb\n\n\r\n30\tnone\tC\tc\r\n20\ta\tD\td"},
    {"loneCRs", "10\ta\tA\r\r\tx\r\n\r\r\r\n10\tb\tB\tb\r\r\n\r10\tb\tC\tc\r"},
    {"ctrlZCutsALine", "10\ta\tA\ta\x1a"
                       "10\tb\tB\tb\r\n10\tb\tC\t\x1a\x1a\r\n\x1a"},
    {"ctrlZEndsTheFile", "10\ta\tA\ta\r\n\r\x1a"
                         "10\tb\tB\tb\r\n10\tb\tC\tc\r\n"},
    {"ctrlZEndsTheFileAtOnce", "\x1a"
                               "10\ta\tA\ta\r\n"},
    {"ctrlZAloneEndsTheFile", "10\ta\tA\ta\n\x1a\r\n10\tb\tB\tb\n"},
    {"commentsAndBadLines", "% 10\ta\tA\ta\r\n 10\ta\tB\r\n60\ta\tC\tc\r\n10\ta\tD\td\t\te\r\n"},
    {"placementAcrossStretches",
     "10\ta\tA\ta\n30\tb\tB\tb\n30\ta\tC\tc\n20\tb\tD\td\n40\ta\tE\te\n10\tb\tF\tf\n"},
    {"captionsInTheCodePage", "10\ta\t\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\tYellow horse\r\n"},
    {"aLineLongerThanAnyStretch",
     "10\ta\tA\ta\r\n10\tb\t" + std::string(300, 'x') + "\tlong\r\n10\ta\tB\tb\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StretchCases, testing::ValuesIn(kStretchCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Lines of random fields, with CRs and Ctrl-Zs inside lines, and one at the start of a line near
// the end: the file load cuts it into many stretches for many threads.
TEST_F(StretchTest, AFileReadOnEveryProcessorGivesTheTreeOfALineByLineReading)
{
    std::mt19937 random(7);
    const char *const codes[] = {"10", "20", "30", "40", "50", "25", "60", "x"};
    const char *const names[] = {"a", "b", "none", "c"};
    Language = lang_CZ;
    documents({"aCZ0.html", "aCZ1.html", "aI0.html", "bCZ0.html", "bV0.avi", "bV1.avi"});
    std::string toc;
    while (toc.size() < 600 * 1024) {
        toc += std::string(codes[random() % std::size(codes)]) + "\t" +
               names[random() % std::size(names)] + "\t";
        for (unsigned n = random() % 40; n > 0; --n) {
            const char c = static_cast<char>(0x20 + random() % 0xE0);
            toc += random() % 50 == 0 ? '\r' : random() % 400 == 0 ? '\x1a' : c;
        }
        toc += "\ten\r\n";
    }
    toc += "\x1a"
           "10\tz\tafter the end\tz\r\n";
    const std::string expected = lineByLine(toc);
    ASSERT_GT(tree.Count(), 10000);
    tree.Clear();
    ASSERT_TRUE(LoadTOC(tree, AppPath + "data/" + TocFile));
    EXPECT_EQ(dump(tree), expected);
}

// A file is held to the limit it was opened with even when it grows after the size was taken:
// a byte past the limit fails the reading there, and the lines before it are kept.
TEST_F(StretchTest, AFileLongerThanItsLimitFailsThere)
{
    const std::string line = "10\tab\tA\tA\n"; // 10 bytes
    dir.write("data/toc.txt", line + line + line);
    const int handle = ::open(dir.file("data/toc.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    for (const std::uint64_t limit : {std::uint64_t{30}, std::uint64_t{29}, std::uint64_t{15}}) {
        std::string buffer;
        StretchLines lines;
        ReadStretch(TocFileBytes(handle, limit), 0, StretchToTheEnd, buffer, lines);
        EXPECT_EQ(lines.failed, limit < 30) << limit;
        EXPECT_EQ(lines.topics.size(), limit < 30 ? limit / 10 : 3) << limit;
    }
    ::close(handle);
}

} // namespace

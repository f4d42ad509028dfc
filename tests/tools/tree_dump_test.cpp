// --tree prints the tree the viewer builds, one TAB-separated line per node, exactly as before
// the checker grew: depth, index name, the three counts, both captions as UTF-8.

#include "collection_fixture.h"
#include "core/support_unit.h"
#include "orvik-check/check_run.h"

#include <sstream>

namespace {

using TreeDumpTest = CollectionTest;

TEST_F(TreeDumpTest, PrintsOneLinePerNodeInPreOrder)
{
    const std::string folder = collection({
        {"toc.txt", "% chapters\r\n"
                    "10\tnone\tKapitola\tChapter\r\n"
                    "20\tleaf\tL\xEDstek\tLeaf\twith a TAB\r\n"
                    "30\tdeep\tHloub\xECji\tDeeper\r\n"
                    "10\tn\xE1zev\t\xC8\xE1p\tStork\r\n"
                    "bad line\r\n"},
        {"leafCZ0.html", ""},
        {"leafCZ1.html", ""},
        {"leafEN0.html", ""},
        {"leafI0.html", ""},
        {"deepV0.avi", ""},
    });
    const char *expected[] = {
        // counted in English, then in Czech
        "0\tnone\t0\t0\t0\tKapitola\tChapter\n"
        "1\tleaf\t1\t1\t0\tLístek\tLeaf\twith a TAB\n"
        "2\tdeep\t0\t0\t1\tHlouběji\tDeeper\n"
        "0\tnázev\t0\t0\t0\tČáp\tStork\n",
        "0\tnone\t0\t0\t0\tKapitola\tChapter\n"
        "1\tleaf\t2\t1\t0\tLístek\tLeaf\twith a TAB\n"
        "2\tdeep\t0\t0\t1\tHlouběji\tDeeper\n"
        "0\tnázev\t0\t0\t0\tČáp\tStork\n",
    };
    for (const std::uint8_t language : {lang_EN, lang_CZ}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunTreeDump(folder, language, out, err), 0);
        EXPECT_EQ(out.str(), expected[language == lang_CZ]);
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(TreeDumpTest, FailsWithoutATableOfContents)
{
    const std::string folder = collection({});
    std::ostringstream out, err;
    EXPECT_EQ(RunTreeDump(folder, lang_EN, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "orvik-check: cannot read " + folder + "toc.txt\n");
}

} // namespace

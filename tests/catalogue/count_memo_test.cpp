// Document counts kept from the last load: taken while the table and the folder's names stand,
// counted anew whenever either changed or cannot vouch for what was counted.

#include "catalogue/count_memo.h"

#include "catalogue_fixture.h"

#include <QDir>
#include <fcntl.h>
#include <unistd.h>

namespace {

class CountMemoTest : public CatalogueTest {
  protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        SetCountMemoFolder(memos.path() + "counts");
        SetCountMemoSettledNs(0); // the fixture's files were all made a moment ago
    }
    void TearDown() override
    {
        SetCountMemoFolder("");
        SetCountMemoSettledNs(SettledNs);
        CatalogueTest::TearDown();
    }

    static constexpr const char *Toc = "10\tnone\tOddíl\tPart\n"
                                       "20\tclouds\tOblaka\tClouds\n"
                                       "20\tmeadow\tLouka\tMeadow\n";

    // Descriptions, images and videos of each topic with documents, as "D I V" each.
    std::string counts()
    {
        std::string out;
        for (int i = 0; i < tree.Count(); ++i) {
            const TNodeRecord *r = tree.GetNodeFromIndex(i)->Data();
            if (r->IndexName != "none")
                out += (out.empty() ? "" : ",") + std::to_string(r->DocsD) + " " +
                       std::to_string(r->DocsI) + " " + std::to_string(r->DocsV);
        }
        return out;
    }
    bool loadAgain() { return LoadTOC(tree, AppPath + "data/" + TocFile); }
    std::optional<CountMemoKey> keyNow()
    {
        const int toc = ::open((AppPath + "data/" + TocFile).c_str(), O_RDONLY | O_CLOEXEC);
        const std::optional<CountMemoKey> key = CountMemoKeyNow(CurrentDocPathBase(), toc);
        ::close(toc);
        return key;
    }
    std::size_t memoFiles() const
    {
        return QDir(QString::fromStdString(memos.path() + "counts")).entryList(QDir::Files).size();
    }

    TempFolder memos;
};

TEST_F(CountMemoTest, CountsComeFromTheMemoUntilTheTableOrTheFolderChanges)
{
    documents({"cloudsEN0.html", "cloudsEN1.html", "cloudsI0.html", "meadowEN0.html"});
    ASSERT_TRUE(load(Toc));
    EXPECT_EQ(counts(), "2 1 0,1 0 0");
    ASSERT_EQ(memoFiles(), 1u);

    // Counts no file test could give: the next load took them from the memo.
    const std::optional<CountMemoKey> key = keyNow();
    ASSERT_TRUE(key);
    WriteCountMemo(*key, {0, 0, 0, 7, 0, 0, 5, 6, 7});
    ASSERT_TRUE(loadAgain());
    EXPECT_EQ(counts(), "7 0 0,5 6 7");

    // A document added moves the folder's times: everything is counted again.
    NextFileSystemTick(); // the viewer keeps no memo that close to a change
    documents({"meadowV0.avi"});
    ASSERT_TRUE(loadAgain());
    EXPECT_EQ(counts(), "2 1 0,1 0 1");

    // So does a table written anew with the same topics.
    WriteCountMemo(*keyNow(), {0, 0, 0, 7, 0, 0, 5, 6, 7});
    NextFileSystemTick();
    dir.write("data/toc.txt", Toc);
    ASSERT_TRUE(loadAgain());
    EXPECT_EQ(counts(), "2 1 0,1 0 1");

    // And the other language has counts of its own.
    Language = lang_CZ;
    NextFileSystemTick();
    documents({"cloudsCZ0.html"});
    ASSERT_TRUE(loadAgain());
    EXPECT_EQ(counts(), "1 1 0,0 0 1");
    EXPECT_EQ(memoFiles(), 2u);
}

TEST_F(CountMemoTest, AMemoThatDoesNotFitIsNotTaken)
{
    documents({"cloudsEN0.html", "meadowEN0.html", "meadowEN1.html"});
    ASSERT_TRUE(load(Toc));
    const std::optional<CountMemoKey> key = keyNow();
    ASSERT_TRUE(key);
    const QString file = QDir(QString::fromStdString(memos.path() + "counts"))
                             .entryInfoList(QDir::Files)
                             .value(0)
                             .absoluteFilePath();
    ASSERT_FALSE(file.isEmpty());
    const auto rewrite = [&](const std::function<void(QByteArray &)> &change) {
        WriteCountMemo(*key, {0, 0, 0, 9, 9, 9, 9, 9, 9});
        QFile memo(file);
        ASSERT_TRUE(memo.open(QIODevice::ReadWrite));
        QByteArray bytes = memo.readAll();
        change(bytes);
        memo.resize(0);
        memo.seek(0);
        memo.write(bytes);
    };
    const struct Case {
        const char *what;
        std::function<void(QByteArray &)> change;
    } cases[] = {
        {"a count changed", [](QByteArray &b) { b[b.size() - 33] = 8; }},
        {"cut short", [](QByteArray &b) { b.chop(40); }},
        {"empty", [](QByteArray &b) { b.clear(); }},
    };
    for (const Case &c : cases) {
        rewrite(c.change);
        ASSERT_TRUE(loadAgain());
        EXPECT_EQ(counts(), "1 0 0,2 0 0") << c.what;
    }
    // Counts of another number of topics: counted, and the memo goes.
    WriteCountMemo(*key, {0, 0, 0, 9, 9, 9});
    ASSERT_TRUE(loadAgain());
    EXPECT_EQ(counts(), "1 0 0,2 0 0");
    EXPECT_EQ(memoFiles(), 0u);
}

// Where the folder's times cannot vouch for a count, none is kept.
TEST_F(CountMemoTest, NothingIsKeptWhereTheFolderDoesNotAnswerForTheCounts)
{
    const struct Case {
        const char *what;
        std::function<void()> make;
        const char *toc;
    } cases[] = {
        {"a document that is a link",
         [this] {
             documents({"elsewhere.html"});
             ASSERT_EQ(::symlink("elsewhere.html", dir.file("data/cloudsEN0.html").c_str()), 0);
         },
         Toc},
        {"documents in a folder below",
         [this] { documents({"sub/cloudsEN0.html"}); },
         "20\tsub\\clouds\tOblaka\tClouds\n"},
        {"a folder changed a moment ago",
         [this] {
             SetCountMemoSettledNs(SettledNs);
             documents({"cloudsEN0.html"});
         },
         Toc},
    };
    for (const Case &c : cases) {
        QDir(QString::fromStdString(dir.file("data"))).removeRecursively();
        c.make();
        ASSERT_TRUE(load(c.toc)) << c.what;
        EXPECT_EQ(memoFiles(), 0u) << c.what;
        SetCountMemoSettledNs(0);
    }
}

} // namespace

// The page index: built, kept up to date, and surviving what a user's machine does to it.

#include "search/search_engine.h"

#include "search/seen_state.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <sys/eventfd.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string page(const char *title, const char *body)
{
    return std::string("<html><head><meta charset=\"utf-8\"><title>") + title +
           "</title></head><body>" + body + "</body></html>";
}

// How an update puts pages in: one after another into the file, or in shards built on threads
// of their own and copied in whole; a large build does the latter.
enum class Build { OneByOne, Shards };
constexpr Build Builds[] = {Build::OneByOne, Build::Shards};

const char *name(Build build)
{
    return build == Build::OneByOne ? "one by one" : "in shards";
}

// Shards of at most two pages, so that even a small collection is split into several.
void setUp(SearchEngine &engine, Build build, int batchPages = 2)
{
    engine.setBatchPages(batchPages);
    engine.setShardPages(build == Build::Shards ? 1 : 1 << 30);
}

// A small collection: clouds in both languages, and a meadow with an image page.
class SearchIndex : public testing::Test {
  protected:
    SearchIndex()
    {
        content.write("cloudsCZ0.html", page("Oblaka", "<p>Oblaků je na nebi mnoho.</p>"));
        content.write("cloudsEN0.html", page("Clouds", "<p>Many clouds in the sky.</p>"));
        content.write("cloudsI0.html", page("Obrázek", "<p>Bílé oblaky nad loukou.</p>"));
        content.write("meadowCZ0.html", page("Louka", "<p>Tráva a květiny.</p>"));
        content.write("meadowCZ1.html", page("Louka 2", "<p>Seno.</p>"));
        content.write("meadowEN0.html", page("Meadow", "<p>Grass and flowers.</p>"));
        content.write("meadowI0.html", page("Obrázek", "<p>Louka pod oblaky.</p>"));
    }

    SearchTopics topics() const
    {
        return {{0, "none", QStringLiteral("Počasí"), QStringLiteral("Weather")},
                {1, "clouds", QStringLiteral("Oblaka"), QStringLiteral("Clouds")},
                {2, "meadow", QStringLiteral("Louka"), QStringLiteral("Meadow")}};
    }

    QString folder() const { return QString::fromStdString(content.path()); }
    QString cacheFolder() const { return QString::fromStdString(cache.path() + "index"); }

    std::unique_ptr<SearchEngine> engine(IndexSummary *summary = nullptr,
                                         Build build = Build::OneByOne) const
    {
        auto made = std::make_unique<SearchEngine>(topics());
        setUp(*made, build);
        made->setSettledNs(settledNs);
        made->openIndex(folder(), cacheFolder());
        const IndexSummary done = made->update({}, nullptr, 2);
        if (summary)
            *summary = done;
        return made;
    }

    // "kind topic rank" per hit, e.g. "D1.0" for the description of rank 0 of topic 1.
    static std::vector<std::string> hits(const SearchEngine &engine, const char *query,
                                         std::uint8_t language)
    {
        std::vector<std::string> out;
        for (const SearchHit &hit : engine.search(QString::fromUtf8(query), language).hits)
            out.push_back(std::string(1, "TDI"[int(hit.kind)]) + std::to_string(hit.topic) + "." +
                          std::to_string(hit.rank));
        return out;
    }

    TempFolder content;
    TempFolder cache;
    // The fixture's files were made a moment ago: only a test that says so takes the folder's
    // stamp as settled.
    std::int64_t settledNs = SettledNs;
};

using Hits = std::vector<std::string>;


TEST_F(SearchIndex, FreshBuildFindsTopicsThenPagesOfTheLanguageThenImages)
{
    for (Build build : Builds) {
        QDir(cacheFolder()).removeRecursively();
        IndexSummary summary;
        const auto search = engine(&summary, build);
        EXPECT_EQ(summary.opened, IndexOpened::Fresh) << name(build);
        EXPECT_EQ(summary.pages, 7);
        EXPECT_EQ(summary.indexed, 7);
        EXPECT_TRUE(QFile::exists(IndexFileFor(folder(), cacheFolder())));

        EXPECT_EQ(hits(*search, "oblak", 0), (Hits{"T1.0", "D1.0", "I1.0", "I2.0"})) << name(build);
        // "Oblaků" as written first, then "oblaky", another form of its stem; not "Oblaka".
        EXPECT_EQ(hits(*search, "oblaku", 0), (Hits{"D1.0", "I2.0", "I1.0"})) << name(build);
        EXPECT_EQ(hits(*search, "clouds", 1), (Hits{"T1.0", "D1.0", "I1.0"})); // caption column
        EXPECT_EQ(hits(*search, "seno", 0), (Hits{"D2.1"}));
        EXPECT_EQ(hits(*search, "seno", 1), Hits{}); // a Czech page is no answer in English
        EXPECT_EQ(hits(*search, "GRASS flow", 1), (Hits{"D2.0"}));
        EXPECT_EQ(hits(*search, "pocasi", 0), (Hits{"T0.0"}));
        EXPECT_EQ(hits(*search, "lo", 0), (Hits{"T2.0", "D2.1", "D2.0", "I2.0", "I1.0"}))
            << name(build); // captions above the text, then the shorter page

        const SearchResults results = search->search(QStringLiteral("mnoho"), 0);
        ASSERT_EQ(results.hits.size(), 1u);
        EXPECT_EQ(results.hits[0].caption.text, "Oblaka");
        const MarkedText &snippet = results.hits[0].snippet;
        ASSERT_EQ(snippet.marks.size(), 1);
        EXPECT_EQ(snippet.text.mid(snippet.marks[0].first, snippet.marks[0].second), "mnoho");
        EXPECT_TRUE(results.indexReady);
    }
}

TEST_F(SearchIndex, LongStartsAreFoundAsTheFullTextTablesFoldThem)
{
    // The tokenizer folds a few letters that search's own folding keeps (the long "ſ"): the start
    // of a word is looked up as the tables hold it, whichever way the page was put in.
    content.write("meadowCZ2.html", page("Louka 3", "<p>Paſſau</p>"));
    for (Build build : Builds) {
        QDir(cacheFolder()).removeRecursively();
        const auto search = engine(nullptr, build);
        for (const char *query : {"paſſa", "passa", "PASSAU"})
            EXPECT_EQ(hits(*search, query, 0), (Hits{"D2.2"})) << query << ", " << name(build);
    }
}

TEST_F(SearchIndex, StartsEndingInAnyCharacterAreFound)
{
    // A start is looked up among the words below its successor: for a last character written
    // with the low surrogate 0xDFFF (U+203FF, U+1D7FF) that is the next character, not the
    // next unit.
    content.write("meadowCZ2.html", page("Louka 3", "<p>\U000203FF x\U0001D7FF</p>"));
    const auto search = engine();
    for (const char *query : {"\U000203FF", "x\U0001D7FF", "X\U0001D7FF"})
        EXPECT_EQ(hits(*search, query, 0), (Hits{"D2.2"})) << query;
}

TEST_F(SearchIndex, ShortNumbersMatchWholeLongerOnesAsStarts)
{
    // A number of one or two digits is the number itself, not the start of every longer one.
    content.write("meadowCZ1.html", page("Louka 2", "<p>Seno, 16 balíků.</p>"));
    content.write("meadowCZ2.html", page("Louka 3", "<p>Balíky 160 a 1600.</p>"));
    const auto search = engine();
    const std::pair<const char *, Hits> cases[] = {
        {"16", {"D2.1"}},
        {"160", {"D2.2"}},
        {"16 bal", {"D2.1"}},
        {"balik 160", {"D2.2"}},
    };
    for (const auto &[query, expected] : cases)
        EXPECT_EQ(hits(*search, query, 0), expected) << query;
}

TEST_F(SearchIndex, ShardsCopiedIntoTheFileAreWholeFullTextTables)
{
    const auto search = engine(nullptr, Build::Shards);
    ASSERT_EQ(search->store()->shardCount(), 4); // 7 pages, two in each
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(IndexFileFor(folder(), cacheFolder()).toUtf8().constData(), &db),
              SQLITE_OK);
    for (int shard = 0; shard < 4; ++shard) {
        // FTS5's own check of its index, on a connection that never saw the shard being made.
        const std::string table = "fts_" + std::to_string(shard);
        const std::string check =
            "INSERT INTO " + table + "(" + table + ", rank) VALUES('integrity-check', 0)";
        EXPECT_EQ(sqlite3_exec(db, check.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << table << ": " << sqlite3_errmsg(db);
    }
    sqlite3_close(db);
}

TEST_F(SearchIndex, UpdateReadsOnlyWhatChanged)
{
    struct Case {
        Build first, then; // the build from nothing, the update after the changes
        bool sameEngine;   // both by one engine, the update through the connections of the build
    };
    const Case cases[] = {{Build::OneByOne, Build::OneByOne, false},
                          {Build::Shards, Build::Shards, false},
                          {Build::Shards, Build::OneByOne, true}}; // into a shard copied in whole
    for (const Case &c : cases) {
        const std::string label = std::string(name(c.first)) + ", then " + name(c.then);
        QDir(cacheFolder()).removeRecursively();
        content.write("cloudsCZ0.html", page("Oblaka", "<p>Oblaků je na nebi mnoho.</p>"));
        content.write("meadowI0.html", page("Obrázek", "<p>Louka pod oblaky.</p>"));
        QFile::remove(QString::fromStdString(content.file("cloudsCZ1.html")));
        std::unique_ptr<SearchEngine> search = engine(nullptr, c.first);
        content.write("cloudsCZ0.html", page("Oblaka", "<p>Bouřka se blíží.</p>")); // changed size
        content.write("cloudsCZ1.html", page("Oblaka 2", "<p>Krupobití.</p>"));     // added
        QFile::remove(QString::fromStdString(content.file("meadowI0.html")));       // removed
        IndexSummary summary;
        if (c.sameEngine) {
            setUp(*search, c.then);
            summary = search->update({}, nullptr, 2);
        } else {
            search.reset(); // the next start; this one would still hold the index
            search = engine(&summary, c.then);
        }
        EXPECT_EQ(summary.opened, c.sameEngine ? IndexOpened::Fresh : IndexOpened::Existing)
            << label;
        EXPECT_EQ(summary.indexed, 2);
        EXPECT_EQ(summary.removed, 1);
        EXPECT_EQ(summary.unchanged, 5);
        EXPECT_EQ(hits(*search, "bourka", 0), (Hits{"D1.0"})) << label;
        EXPECT_EQ(hits(*search, "krupobiti", 0), (Hits{"D1.1"})) << label;
        EXPECT_EQ(hits(*search, "mnoho", 0), Hits{});
        EXPECT_EQ(hits(*search, "pod", 0), Hits{}); // only the removed image page said it
        EXPECT_EQ(hits(*search, "obl", 0), (Hits{"T1.0", "D1.1", "D1.0", "I1.0"})) << label;

        IndexSummary again;
        search.reset();
        engine(&again, c.then);
        EXPECT_EQ(again.indexed, 0);
        EXPECT_EQ(again.unchanged, 7);
    }
}

// A start where the folder holds the names it held when the index was last complete, and the
// topics are the same, takes the pages as they were: at a million topics looking at every page
// is seconds of processor time. The price: a page rewritten in place while no viewer ran is read
// again only once the folder's names change.
TEST_F(SearchIndex, AnUnchangedFolderIsTakenAsItWasUntilItsNamesChange)
{
    settledNs = 0;
    engine().reset();
    content.write("meadowCZ1.html", page("Louka 2", "<p>Otava.</p>")); // in place
    IndexSummary summary;
    std::unique_ptr<SearchEngine> search = engine(&summary);
    EXPECT_EQ(summary.indexed, 0);
    EXPECT_EQ(summary.unchanged, 7);
    EXPECT_EQ(summary.pages, 7);
    EXPECT_TRUE(search->search(QStringLiteral("seno"), 0).indexReady);
    EXPECT_EQ(hits(*search, "seno", 0), (Hits{"D2.1"}));

    // A page added: every page is looked at again, the one rewritten in place too.
    search.reset();
    NextFileSystemTick(); // the viewer keeps no stamp that close to a change
    content.write("meadowEN1.html", page("Meadow 2", "<p>Aftermath.</p>"));
    search = engine(&summary);
    EXPECT_EQ(summary.indexed, 2);
    EXPECT_EQ(hits(*search, "otava", 0), (Hits{"D2.1"}));
    EXPECT_EQ(hits(*search, "aftermath", 1), (Hits{"D2.1"}));
}

// Where the folder's times do not answer for every page, every start looks at each of them.
TEST_F(SearchIndex, PagesAreLookedAtWhereTheFolderCannotVouchForThem)
{
    const struct Case {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"a page that is a link",
         [this] {
             content.write("meadow-first.html", page("Louka", "<p>Tráva a květiny.</p>"));
             QFile::remove(QString::fromStdString(content.file("meadowCZ0.html")));
             ASSERT_EQ(::symlink("meadow-first.html", content.file("meadowCZ0.html").c_str()), 0);
         }},
        {"a folder changed a moment ago", [this] { settledNs = SettledNs; }},
    };
    for (const Case &c : cases) {
        QDir(cacheFolder()).removeRecursively();
        content.write("meadowCZ1.html", page("Louka 2", "<p>Seno.</p>"));
        settledNs = 0;
        c.make();
        engine().reset();
        content.write("meadowCZ1.html", page("Louka 2", "<p>Otava.</p>"));
        IndexSummary summary;
        const auto search = engine(&summary);
        EXPECT_EQ(summary.indexed, 1) << c.what;
        EXPECT_EQ(hits(*search, "otava", 0), (Hits{"D2.1"})) << c.what;
    }
}

// Other topics ask for other pages, or index them with other captions.
TEST_F(SearchIndex, OtherTopicsHaveEveryPageLookedAt)
{
    settledNs = 0;
    engine().reset();
    const SearchTopics renamed = {{0, "none", QStringLiteral("Počasí"), QStringLiteral("Weather")},
                                  {1, "clouds", QStringLiteral("Mraky"), QStringLiteral("Clouds")},
                                  {2, "meadow", QStringLiteral("Louka"), QStringLiteral("Meadow")}};
    EXPECT_NE(TopicsFingerprint(renamed), TopicsFingerprint(topics()));
    SearchEngine search(renamed);
    search.setSettledNs(0);
    search.openIndex(folder(), cacheFolder());
    const IndexSummary summary = search.update({}, nullptr, 2);
    EXPECT_EQ(summary.indexed, 3); // the pages of the renamed topic, with its new caption
    EXPECT_EQ(hits(search, "mraky", 0), (Hits{"T1.0", "D1.0", "I1.0"}));
}

// A page written in place while the viewer runs leaves the folder's times alone: the viewer
// watches the folder, and the next start looks at every page.
TEST_F(SearchIndex, APageWrittenInPlaceWhileTheViewerRunsIsReadAtTheNextStart)
{
    settledNs = 0;
    std::unique_ptr<SearchEngine> search = engine();
    const int stop = ::eventfd(0, EFD_CLOEXEC);
    ASSERT_GE(stop, 0);
    std::thread watching([&] { search->watchFolder(stop); });
    // Written again and again, so that one of the writes comes once the watch is in place.
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        content.write("meadowCZ1.html", page("Louka 2", "<p>Otava.</p>"));
    }
    const std::uint64_t one = 1;
    ASSERT_EQ(::write(stop, &one, sizeof one), ssize_t(sizeof one));
    watching.join();
    ::close(stop);

    search.reset();
    IndexSummary summary;
    search = engine(&summary);
    EXPECT_EQ(summary.indexed, 1);
    EXPECT_EQ(hits(*search, "otava", 0), (Hits{"D2.1"}));
}

// The captions folded at one start are read back at the next with the same topics; a file that
// does not hold a whole folding is folded anew and replaced.
TEST_F(SearchIndex, FoldedCaptionsAreKeptBesideTheIndex)
{
    const auto folded = [&] {
        auto made = std::make_unique<SearchEngine>(topics(), CaptionIndex::FoldLater{});
        made->openIndex(folder(), cacheFolder());
        if (made->foldCaptions())
            made->keepFoldedCaptions();
        return made;
    };
    const auto answers = [&](const SearchEngine &search) {
        return std::vector<Hits>{hits(search, "obl", 0), hits(search, "oblak", 0),
                                 hits(search, "MEAD", 1), hits(search, "pocasi", 0),
                                 hits(search, "louky", 0)};
    };
    const std::vector<Hits> expected = answers(SearchEngine(topics()));
    ASSERT_EQ(expected[0], (Hits{"T1.0"}));
    ASSERT_EQ(expected[4], (Hits{"T2.0"})); // another form of the caption's word
    EXPECT_EQ(answers(*folded()), expected);
    const QString file = IndexFileFor(folder(), cacheFolder()) + QStringLiteral(".captions");
    ASSERT_TRUE(QFileInfo::exists(file));
    const QDateTime written = QFileInfo(file).lastModified();
    NextFileSystemTick();
    EXPECT_EQ(answers(*folded()), expected);
    EXPECT_EQ(QFileInfo(file).lastModified(), written); // read, not written again

    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray whole = kept.readAll();
    kept.close();
    std::vector<QByteArray> damaged = {whole + "more", QByteArray()};
    for (int part = 1; part < 8; ++part)
        damaged.push_back(whole.left(whole.size() * part / 8));
    for (const QByteArray &bytes : damaged) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        EXPECT_EQ(answers(*folded()), expected) << bytes.size() << " of " << whole.size();
        QFile again(file);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), whole);
    }
}

// An editor or a copy that puts the old time back on a rewritten page of the same size: only the
// status change time tells the page changed.
TEST_F(SearchIndex, APageRewrittenWithItsOldTimeIsReadAgain)
{
    engine().reset();
    const std::string path = content.file("meadowCZ1.html");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    content.write("meadowCZ1.html", page("Louka 2", "<p>Oves.</p>")); // as long as "Seno."
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    IndexSummary summary;
    const auto search = engine(&summary);
    EXPECT_EQ(summary.opened, IndexOpened::Existing);
    EXPECT_EQ(summary.indexed, 1);
    EXPECT_EQ(hits(*search, "oves", 0), (Hits{"D2.1"}));
    EXPECT_EQ(hits(*search, "seno", 0), Hits{});
}

TEST_F(SearchIndex, DamagedOrForeignFileIsReplaced)
{
    const QString file = IndexFileFor(folder(), cacheFolder());
    struct Case {
        const char *name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"garbage",
         [&] {
             cache.write("index/" + QFileInfo(file).fileName().toStdString(),
                         std::string(8192, '\x5A'));
         }},
        {"another program's database",
         [&] {
             sqlite3 *db = nullptr;
             sqlite3_open(file.toUtf8().constData(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES(1)", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"an index of an older layout, in one full-text table",
         [&] {
             engine();
             sqlite3 *db = nullptr;
             sqlite3_open(file.toUtf8().constData(), &db);
             sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"an index of the layout before word forms, columns by language and snippets' texts",
         [&] {
             engine();
             sqlite3 *db = nullptr;
             sqlite3_open(file.toUtf8().constData(), &db);
             sqlite3_exec(db, "PRAGMA user_version=4; DROP TABLE forms; DROP TABLE texts", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a shard listed without its table",
         [&] {
             engine(nullptr, Build::Shards);
             sqlite3 *db = nullptr;
             sqlite3_open(file.toUtf8().constData(), &db);
             sqlite3_exec(db, "DROP TABLE fts_1", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"damaged full-text pages",
         [&] {
             engine();
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(4096); // every page but the first, which says what the file is
             f.write(QByteArray(f.size() - 4096, '\x7F'));
         }},
    };
    for (const Case &c : cases) {
        QDir(cacheFolder()).removeRecursively();
        QDir().mkpath(cacheFolder());
        c.spoil();
        IndexSummary summary;
        const auto search = engine(&summary);
        EXPECT_EQ(summary.opened, IndexOpened::Replaced) << c.name;
        EXPECT_EQ(summary.indexed, 7) << c.name;
        EXPECT_EQ(hits(*search, "seno", 0), (Hits{"D2.1"})) << c.name;
    }
}

TEST_F(SearchIndex, CleanEndLeavesNoLogAndNoCheckToRun)
{
    for (Build build : Builds) {
        QDir(cacheFolder()).removeRecursively();
        engine(nullptr, build);
        const QString file = IndexFileFor(folder(), cacheFolder());
        EXPECT_FALSE(QFile::exists(file + "-wal")) << name(build);
        auto again = std::make_unique<SearchEngine>(topics());
        again->openIndex(folder(), cacheFolder());
        EXPECT_FALSE(again->store()->uncleanEnd()) << name(build);
    }
}

TEST_F(SearchIndex, UnwritableCacheFolderGivesAnIndexInMemory)
{
    // A path below a regular file can never be made, whoever runs the test (root included,
    // for whom permission bits mean nothing).
    cache.write("plain-file", "x");
    for (Build build : Builds) {
        auto search = std::make_unique<SearchEngine>(topics());
        setUp(*search, build);
        search->openIndex(folder(), QString::fromStdString(cache.file("plain-file/index")));
        const IndexSummary summary = search->update({}, nullptr, 2);
        EXPECT_EQ(summary.opened, IndexOpened::InMemory) << name(build);
        EXPECT_EQ(summary.indexed, 7);
        EXPECT_EQ(hits(*search, "seno", 0), (Hits{"D2.1"})) << name(build);
        EXPECT_EQ(summary.diskBytes, 0);
    }
}

TEST_F(SearchIndex, CacheFilesAreNeverWrittenThroughLinks)
{
    const std::string name =
        QFileInfo(IndexFileFor(folder(), cacheFolder())).fileName().toStdString();
    const std::string index = cache.file("index/" + name);
    struct Case {
        const char *what;
        std::string at;    // the name in the cache folder
        bool hardLink;     // else a symbolic link
        bool targetExists; // an empty file elsewhere, or none (a dangling link)
    };
    const Case cases[] = {
        {"the index, a link to an empty file", index, false, true},
        {"the index, a hard link to an empty file", index, true, true},
        {"the index, a dangling link", index, false, false},
        {"the lock, a dangling link", index + ".lock", false, false},
        {"the lock, a link to an empty file", index + ".lock", false, true},
        {"the log, a dangling link", index + "-wal", false, false},
        {"the shared memory, a link to an empty file", index + "-shm", false, true},
    };
    for (const Case &c : cases) {
        QDir(cacheFolder()).removeRecursively();
        QDir().mkpath(cacheFolder());
        TempFolder elsewhere;
        const std::string target = elsewhere.file("victim");
        if (c.targetExists)
            elsewhere.write("victim", "");
        if (c.hardLink)
            ASSERT_EQ(::link(target.c_str(), c.at.c_str()), 0) << c.what;
        else
            ASSERT_EQ(::symlink(target.c_str(), c.at.c_str()), 0) << c.what;
        IndexSummary summary;
        const auto search = engine(&summary);
        EXPECT_NE(summary.opened, IndexOpened::InMemory) << c.what;
        EXPECT_EQ(hits(*search, "seno", 0), (Hits{"D2.1"})) << c.what;
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(target)), c.targetExists) << c.what;
        if (c.targetExists) {
            EXPECT_EQ(QFileInfo(QString::fromStdString(target)).size(), 0) << c.what;
        }
        EXPECT_FALSE(QFileInfo(QString::fromStdString(c.at)).isSymLink()) << c.what;
    }
}

TEST_F(SearchIndex, ACacheFolderReachedThroughALinkKeepsItsIndexOnDisk)
{
    TempFolder real;
    QDir(cacheFolder()).removeRecursively();
    ASSERT_EQ(::symlink(real.path().c_str(), cacheFolder().toUtf8().constData()), 0);
    IndexSummary summary;
    const auto search = engine(&summary);
    EXPECT_EQ(summary.opened, IndexOpened::Fresh);
    EXPECT_GT(summary.diskBytes, 0);
    EXPECT_EQ(hits(*search, "seno", 0), (Hits{"D2.1"}));
}

TEST_F(SearchIndex, CaptionsAnswerBeforeAnyIndex)
{
    const SearchEngine search(topics());
    EXPECT_EQ(hits(search, "obl", 0), (Hits{"T1.0"}));
    EXPECT_EQ(hits(search, "MEAD", 1), (Hits{"T2.0"}));
    const SearchResults results = search.search(QStringLiteral("louk"), 0);
    EXPECT_FALSE(results.indexReady);
    ASSERT_EQ(results.hits.size(), 1u);
    EXPECT_EQ(results.hits[0].caption.marks.size(), 1);
}

TEST(CaptionSearch, NumberedCaptionsAnswerByTheirNumbersAndTheFormsOfTheirWords)
{
    const SearchEngine search(SearchTopics{
        {0, "a", QStringLiteral("Horní louka č. 12"), QStringLiteral("Upper meadow no. 12")},
        {1, "b", QStringLiteral("Louky č. 120"), QStringLiteral("Meadows no. 120")},
        {2, "c", QStringLiteral("Les 7"), QStringLiteral("Forest 7")}});
    const struct {
        const char *query;
        std::uint8_t language;
        std::vector<int> topics;
    } cases[] = {
        {"12", 0, {0, 1}},      {"120", 1, {1}},        {"7", 0, {2}},
        {"loukách", 0, {1, 0}}, {"meadows", 1, {1, 0}}, {"louka 12", 0, {0, 1}},
    };
    for (const auto &c : cases) {
        std::vector<int> found;
        for (const SearchHit &hit : search.search(QString::fromUtf8(c.query), c.language).hits)
            found.push_back(hit.topic);
        EXPECT_EQ(found, c.topics) << c.query;
    }
}

TEST_F(SearchIndex, UnreadablePagesAreSkippedAndCounted)
{
    QFile::remove(QString::fromStdString(content.file("meadowCZ1.html")));
    ASSERT_EQ(::mkfifo(content.file("meadowCZ1.html").c_str(), 0644), 0);
    IndexSummary summary;
    const auto search = engine(&summary);
    EXPECT_EQ(summary.unreadable, 1);
    EXPECT_EQ(hits(*search, "trava", 0), (Hits{"D2.0"}));
}

// A page that is a link out of the collection is refused by the pane, so search reads none of it;
// a page swapped for such a link after it was indexed gives no snippet of the outside file.
TEST_F(SearchIndex, NoWordOfAFileOutsideReachesTheIndexOrASnippet)
{
    TempFolder outside;
    outside.write("secret.html", page("Tajné", "<p>Tajnosti venku zde.</p>"));
    QFile::remove(QString::fromStdString(content.file("meadowCZ1.html")));
    ASSERT_EQ(
        ::symlink(outside.file("secret.html").c_str(), content.file("meadowCZ1.html").c_str()), 0);
    IndexSummary summary;
    auto search = engine(&summary);
    EXPECT_EQ(summary.unreadable, 1);
    EXPECT_EQ(hits(*search, "tajnosti", 0), Hits{});

    QFile::remove(QString::fromStdString(content.file("meadowCZ0.html")));
    outside.write("grass.html", page("Louka", "<p>Tráva venku.</p>"));
    ASSERT_EQ(::symlink(outside.file("grass.html").c_str(), content.file("meadowCZ0.html").c_str()),
              0);
    const SearchResults results = search->search(QStringLiteral("trava"), 0);
    ASSERT_FALSE(results.hits.empty()); // indexed before the swap: its snippet is read now
    for (const SearchHit &hit : results.hits)
        EXPECT_FALSE(hit.snippet.text.contains(QStringLiteral("venku")));
}

TEST_F(SearchIndex, KilledBuildLeavesAUsableIndex)
{
    // Enough pages for many batches.
    constexpr int Topics = 150;
    SearchTopics many;
    for (int i = 0; i < Topics; ++i) {
        const std::string name = "t" + std::to_string(i);
        for (int rank = 0; rank < 4; ++rank)
            content.write(name + "CZ" + std::to_string(rank) + ".html",
                          page("Strana", "<p>Společné slovo a jedinečné</p>"));
        many.push_back({i, name, QStringLiteral("Téma %1").arg(i), QStringLiteral("Topic")});
    }
    for (Build build : Builds) {
        QDir(cacheFolder()).removeRecursively();
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SearchEngine search(many);
            setUp(search, build, 5);
            search.openIndex(folder(), cacheFolder());
            bool told = false;
            search.update(
                [&](int done, int) {
                    if (done > 0 && !told) {
                        told = true;
                        [[maybe_unused]] const auto written = ::write(pipe[1], "x", 1);
                    }
                },
                nullptr, 2);
            std::_Exit(0); // finished before the kill: the test below then says so
        }
        ::close(pipe[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipe[0], &byte, 1), 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipe[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << name(build) << ": the build ended before it was killed";

        SearchEngine search(many);
        search.openIndex(folder(), cacheFolder());
        // Its log left behind tells of the kill: the whole file is checked this time.
        EXPECT_TRUE(search.store()->uncleanEnd()) << name(build);
        const int kept = search.pagesIndexed();
        EXPECT_GT(kept, 0) << name(build);
        EXPECT_LT(kept, Topics * 4);
        const IndexSummary summary = search.update({}, nullptr, 2);
        EXPECT_EQ(summary.opened, IndexOpened::Existing) << name(build);
        EXPECT_EQ(summary.unchanged + summary.indexed, Topics * 4);
        EXPECT_EQ(summary.unchanged, kept);
        EXPECT_EQ(search.pagesIndexed(), Topics * 4);
        // The last topic: its caption, then its four pages.
        EXPECT_EQ(search.search(QStringLiteral("tema 149"), 0).hits.size(), 5u) << name(build);
    }
}

} // namespace

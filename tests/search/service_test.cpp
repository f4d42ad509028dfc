// The service a window uses: signals from its threads arrive on the window's thread.

#include "search/search_service.h"

#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Runs the search service under a Qt event loop and follows it through signal spies, which wait
// for its answers and read their arguments. A query sent before start is first answered with
// nothing, then again under the same number once there is an index to ask. The second test starts
// a new service over the cache folder an earlier one filled, where pages may be found before the
// topic's caption is. A QCoreApplication has to exist before a spy can wait.
TEST(SearchService, BuildsInTheBackgroundAndAnswersByRequestNumber)
{
    int argc = 1;
    char name[] = "search_tests";
    char *argv[] = {name, nullptr};
    // The application keeps references to argc and argv, so these locals are declared first and
    // outlive it.
    QCoreApplication app(argc, argv);
    TempFolder content, cache;
    content.write("cloudsCZ0.html", "<meta charset=utf-8><title>Oblaka</title><p>Oblaků je</p>");
    content.write("cloudsEN0.html", "<meta charset=utf-8><p>Clouds</p>");

    SearchService service;
    // The spies are connected before the first query, so no signal is missed.
    QSignalSpy answers(&service, &SearchService::resultsReady);
    QSignalSpy finished(&service, &SearchService::indexFinished);
    QSignalSpy progress(&service, &SearchService::progress);
    const int early = service.search(QStringLiteral("obl"), 0); // before start: empty
    ASSERT_TRUE(answers.wait(5000));
    EXPECT_EQ(answers.at(0).at(0).toInt(), early);
    EXPECT_TRUE(answers.at(0).at(1).value<SearchResults>().hits.empty());

    service.start({{0, "clouds", QStringLiteral("Oblaka"), QStringLiteral("Clouds")}},
                  QString::fromStdString(content.path()), QString::fromStdString(cache.path()));
    ASSERT_TRUE(finished.wait(10000));
    // One topic has a Czech and an English page, which makes two.
    EXPECT_EQ(finished.at(0).at(0).value<IndexSummary>().indexed, 2);
    // The query answered before start is answered again, under its number, once it can be.
    if (answers.size() < 2) {
        // A spy waits for a new signal only: had the second answer come along with indexFinished,
        // waiting again would time out.
        ASSERT_TRUE(answers.wait(5000));
    }
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers.at(1).at(0).toInt(), early);
    EXPECT_FALSE(answers.at(1).at(1).value<SearchResults>().hits.empty());
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().at(0).toInt(), 2);
    EXPECT_EQ(progress.last().at(1).toInt(), 2);

    const int asked = service.search(QStringLiteral("oblak"), 0);
    ASSERT_TRUE(answers.wait(5000));
    EXPECT_EQ(answers.last().at(0).toInt(), asked);
    const SearchResults results = answers.last().at(1).value<SearchResults>();
    ASSERT_EQ(results.hits.size(), 2u); // the topic, then its Czech page
    EXPECT_EQ(results.hits[0].kind, HitKind::Topic);
    EXPECT_EQ(results.hits[1].kind, HitKind::Description);
}

TEST(SearchService, AnIndexOnDiskAnswersPagesAndThenCaptionsJoin)
{
    int argc = 1;
    char name[] = "search_tests";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    TempFolder content, cache;
    content.write("cloudsCZ0.html", "<meta charset=utf-8><title>Oblaka</title><p>Oblaků je</p>");
    content.write("cloudsEN0.html", "<meta charset=utf-8><p>Clouds</p>");
    const SearchTopics topics = {{0, "clouds", QStringLiteral("Oblaka"), QStringLiteral("Clouds")}};
    const QString contentPath = QString::fromStdString(content.path());
    const QString cachePath = QString::fromStdString(cache.path());
    {
        // The inner block destroys this service before the next one opens the same cache folder.
        SearchService first;
        QSignalSpy finished(&first, &SearchService::indexFinished);
        first.start(topics, contentPath, cachePath);
        ASSERT_TRUE(finished.wait(10000));
    }

    // Started again over the index it left: the early query's every answer after the start
    // holds the page, and the last one the topic too.
    SearchService service;
    QSignalSpy answers(&service, &SearchService::resultsReady);
    const int early = service.search(QStringLiteral("oblak"), 0);
    ASSERT_TRUE(answers.wait(5000)); // before start: empty
    service.start(topics, contentPath, cachePath);
    const auto hasKind = [](const SearchResults &results, HitKind kind) {
        for (const SearchHit &hit : results.hits)
            if (hit.kind == kind)
                return true;
        return false;
    };
    // The number of answers is not fixed, so the loop runs until one holds the topic. The five
    // seconds limit each wait, not the whole loop.
    while (!hasKind(answers.last().at(1).value<SearchResults>(), HitKind::Topic))
        ASSERT_TRUE(answers.wait(5000));
    ASSERT_GE(answers.size(), 2);
    // Answer 0 came before the start and is empty, so the check begins at 1.
    for (qsizetype i = 1; i < answers.size(); ++i) {
        EXPECT_EQ(answers.at(i).at(0).toInt(), early);
        EXPECT_TRUE(hasKind(answers.at(i).at(1).value<SearchResults>(), HitKind::Description));
    }
}

} // namespace

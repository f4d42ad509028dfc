// The stored pages' lookup at the sizes of a large collection: every name found once, with its
// own page, and names never stored not at all.

#include "search/stored_pages.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(StoredPages, FindsEveryNameOnceAmongMany)
{
    constexpr int Pages = 200000;
    StoredPages pages;
    for (int i = 0; i < Pages; ++i)
        pages.add("topic" + std::to_string(i) + "CZ0.html", StoredPage{i + 1, i, 2 * i, 3 * i});
    pages.add("topic7CZ0.html", StoredPage{-7, 0, 0, 0}); // the same name twice
    pages.seal();
    for (int i = Pages - 1; i >= 0; --i) {
        const StoredPage *page = pages.take("topic" + std::to_string(i) + "CZ0.html");
        ASSERT_NE(page, nullptr) << i;
        ASSERT_EQ(page->id, i + 1);
        ASSERT_EQ(page->mtimeNs, 2 * i);
    }
    EXPECT_EQ(pages.take("topic0CZ0.html"), nullptr); // taken already
    EXPECT_EQ(pages.take("topic1EN0.html"), nullptr);
    const StoredPage *second = pages.take("topic7CZ0.html");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, -7);
    EXPECT_TRUE(pages.left().empty());
}

TEST(StoredPages, EmptyFindsNothing)
{
    StoredPages pages;
    EXPECT_EQ(pages.take("a.html"), nullptr);
    pages.seal();
    EXPECT_EQ(pages.take("a.html"), nullptr);
    EXPECT_TRUE(pages.left().empty());
}

} // namespace

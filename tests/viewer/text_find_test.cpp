// Finding what a reader types in a page's text: letter case and diacritics do not count.
#include "viewer/text_find.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFind, FoldsCaseDiacriticsAndBlanks)
{
    struct Case {
        const char *text, *folded;
    } cases[] = {
        {"Oblaků", "oblaku"},
        {"ŽLUŤOUČKÝ KŮŇ", "zlutoucky kun"},
        {"Příliš žluťoučký kůň úpěl ďábelské ódy", "prilis zlutoucky kun upel dabelske ody"},
        {"v\u00A0ovzduší", "v ovzdusi"},  // a no-break space is a blank
        {"dva  \n\t řádky", "dva radky"}, // a run of blanks is one
        {"u\u030A", "u"},                 // a combining ring is dropped
        {"1 °C, 100 m!", "1 °c, 100 m!"}, // other characters stay
        {"Straße Œuvre", "straße œuvre"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoldForFind(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded)) << c.text;
}

TEST(TextFind, FindsEveryPlaceInTheOriginalText)
{
    const QString text = QString::fromUtf8("Oblak a oblaka. Mezi oblaky\n  OBLAKŮ u\u030A");
    struct Case {
        QStringList terms;
        std::vector<TextRange> found;
    } cases[] = {
        {{"oblak"}, {{0, 5}, {8, 5}, {21, 5}, {30, 5}}},
        {{"oblaku"}, {{30, 6}}},
        {{"OBLAKŮ"}, {{30, 6}}},
        {{"oblaky oblaku"}, {{21, 15}}}, // across the line end and its blanks
        {{"u"}, {{35, 1}, {37, 2}}},     // a combining mark belongs to its letter
        {{"mezi", "oblaky"}, {{16, 4}, {21, 6}}},
        {{"obla", "oblak"}, {{0, 4}, {8, 4}, {21, 4}, {30, 4}}}, // the first term at a place wins
        {{""}, {}},
        {{"  "}, {}},
        {{"mrak"}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindInText(text, c.terms), c.found) << c.terms.join('|').toStdString();
    EXPECT_EQ(FindInText(text, {"oblak"}, 2).size(), 2u);
}

} // namespace

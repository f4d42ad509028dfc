/*
 * Checks the radio group by itself, then the language choice built on it. A click on a language
 * button changes the group's selection, which sets Language and carries the change on to the
 * captions, the tree and the page shown. Closing the windows saves the language in orvik.ini, and
 * the next start() reads it from there.
 */
#include "main_window_fixture.h"

#include "windows/radio_group.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(RadioGroup, RaisesClickOnlyWhenTheSelectionChanges)
{
    TRadioGroup group;
    group.setItems({"a", "b"});
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    QSignalSpy clicks(&group, &TRadioGroup::clicked);
    // Nothing is selected at first, so selecting item 0 is a change and raises the click even when
    // the program does it.
    group.setItemIndex(0); // by the program
    EXPECT_EQ(clicks.count(), 1);
    group.setItemIndex(0);
    QTest::mouseClick(group.itemButton(0), Qt::LeftButton); // the selected item again
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(group.itemButton(1), Qt::LeftButton); // by the user
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.setItemText(1, "B"); // new texts keep the selection and raise nothing
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(group.itemButton(1)->isChecked());
    group.setItemIndex(7); // beyond the last item: the last
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(MainWindowTest, CreationSelectsTheLanguageAndChangesNothing)
{
    for (const int language : {0, 1, 2}) {
        dir.write("orvik.ini", "[Main]\nlanguage=" + std::to_string(language) + "\n");
        start();
        // The value 2 has no button of its own: the group shows its last one, index 1. That
        // selection must not be written back to Language, or 2 would turn into 1 just by starting.
        EXPECT_EQ(options->RG_Language->ItemIndex(), language > 1 ? 1 : language);
        EXPECT_EQ(Language, language); // 2 stays 2
        restart();
    }
}

TEST_F(MainWindowTest, LanguageAboveOneBecomesOneOnlyAfterCzech)
{
    dir.write("orvik.ini", "[Main]\nlanguage=2\n");
    start();
    // English is already the selected button, so this click raises nothing and the 2 stays. Once
    // Czech has been chosen, the same click is a change and stores 1.
    QTest::mouseClick(options->RG_Language->itemButton(1), Qt::LeftButton);
    EXPECT_EQ(Language, 2);
    QTest::mouseClick(options->RG_Language->itemButton(0), Qt::LeftButton);
    EXPECT_EQ(Language, lang_CZ);
    QTest::mouseClick(options->RG_Language->itemButton(1), Qt::LeftButton);
    EXPECT_EQ(Language, lang_EN);
}

TEST_F(MainWindowTest, ChoosingCzechSwitchesEveryTextAndThePage)
{
    start();
    clickNode("Tits");
    press(main->BB_docsD);
    QTest::mouseClick(options->RG_Language->itemButton(0), Qt::LeftButton);
    EXPECT_EQ(main->windowTitle(), "Velmora");
    EXPECT_EQ(options->windowTitle(), QString::fromUtf8("Nastavení"));
    EXPECT_EQ(options->RG_Language->title(), "[Jazyk]");
    EXPECT_EQ(options->RG_Language->itemText(1), QString::fromUtf8("Angličtina"));
    EXPECT_EQ(main->BB_docsD->text(), "popis");
    EXPECT_TRUE(indexOf("Sýkorky").isValid());
    EXPECT_EQ(main->StatusPanel1->text(), QString::fromUtf8("Sýkorky"));
    EXPECT_EQ(shownFile(), "birdsCZ0.html");
    EXPECT_EQ(options->RG_Language->ItemIndex(), 0);
}

TEST_F(MainWindowTest, LanguageChangeKeepsImagesAndTheCounter)
{
    start();
    clickNode("Tits");
    press(main->BB_docsI);
    press(main->BB_IRight);
    QTest::mouseClick(options->RG_Language->itemButton(0), Qt::LeftButton);
    // Image file names carry no language, so rank 1 stays birdsI1.html and the counter 2/5; just
    // the word in the caption is translated.
    EXPECT_EQ(shownFile(), "birdsI1.html");
    EXPECT_EQ(main->BB_docsI->text(), QString::fromUtf8("obrázky (2/5)"));
}

TEST_F(MainWindowTest, LanguageIsSavedAtExitAndRestoredAtTheNextStart)
{
    start();
    QTest::mouseClick(options->RG_Language->itemButton(0), Qt::LeftButton);
    closeWindows();
    EXPECT_NE(dir.read("orvik.ini").find("language=0"), std::string::npos) << dir.read("orvik.ini");
    TearDown(); // the globals back as at a new start of the program
    start();
    // With the globals reset, Czech can come only from orvik.ini, which dir still holds.
    EXPECT_EQ(Language, lang_CZ);
    EXPECT_EQ(main->windowTitle(), "Velmora");
    EXPECT_EQ(options->RG_Language->ItemIndex(), 0);
}

TEST_F(MainWindowTest, EscapeClosesTheOptionsWindow)
{
    start();
    options->showAndRaise();
    ASSERT_TRUE(options->isVisible());
    QTest::keyClick(options.get(), Qt::Key_Escape);
    EXPECT_FALSE(options->isVisible());
}

} // namespace

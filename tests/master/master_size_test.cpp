/*
 * Checks how the size fields and the button of the master window set the main window's outer size,
 * frame included. The field bounds its text to its own range, and the main window's minimum of
 * 1000 x 600 applies after that, so a width of 800 is valid in the field yet gives 1000.
 */
#include "master_fixture.h"

#include "platform/window_frame.h"
#include "windows/spin_edit.h"

#include <QPushButton>

namespace {

TEST_F(MasterWindowTest, SizeFieldsStartAtTheirDesignValues)
{
    start({"orvik", "quibex"});
    EXPECT_EQ(master->seWidth->text().toStdString(), "1020");
    EXPECT_EQ(master->seHeight->text().toStdString(), "680");
    EXPECT_EQ(master->seWidth->increment(), 10);
    EXPECT_EQ(QPair(master->seWidth->minValue(), master->seWidth->maxValue()), QPair(800, 2400));
    EXPECT_EQ(QPair(master->seHeight->minValue(), master->seHeight->maxValue()), QPair(600, 2400));
}

TEST_F(MasterWindowTest, SizeButtonSetsTheMainWindowWithinItsMinimum)
{
    // A text that is no number, or none at all, ends at the smallest size: abc gives a width of
    // 1000, an empty height 600.
    struct Case {
        const char *width;
        const char *height;
        QSize expected;
    } cases[] = {
        {"800", "600", {1000, 600}},
        {"990", "600", {1000, 600}},
        {"1000", "610", {1000, 610}},
        {"1500", "900", {1500, 900}},
        {"abc", "700", {1000, 700}},
        {"1200", "", {1200, 600}},
        {"5000", "2400", {2400, 2400}}, // above the range: the field is bounded as it loses the
                                        // focus
        {"1020", "680", {1020, 680}},
    };
    start({"orvik", "quibex"});
    openMaster();
    ASSERT_NE(FrameMargins(main.get()), QMargins()); // the sizes are outer sizes
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        master->seHeight->setText(QString::fromLatin1(c.height));
        // The focus sits in the width field while its text is set, so that the click on the button
        // takes it away and the field bounds its text.
        master->seWidth->setFocus();
        master->seWidth->setText(QString::fromLatin1(c.width));
        QTest::mouseClick(master->BB_Set_Main_Form_Size, Qt::LeftButton);
        EXPECT_EQ(OuterGeometry(main.get()).size(), c.expected);
    }
    EXPECT_EQ(master->seWidth->text().toStdString(), "1020");
}

TEST_F(MasterWindowTest, SizeButtonRestoresAMaximizedMainWindow)
{
    start({"orvik", "quibex"});
    main->showMaximized();
    master->seWidth->setValue(1300);
    master->seHeight->setValue(700);
    // A maximized window has to be restored before the new size can apply, and the handler does
    // both.
    master->BB_Set_Main_Form_SizeClick();
    EXPECT_FALSE(main->isMaximized());
    EXPECT_EQ(OuterGeometry(main.get()).size(), QSize(1300, 700));
}

} // namespace

// Texts and folders the program does not choose: captions from the table of contents and the
// program folder's name are shown and used as they are.
#include "master_fixture.h"

#include "pane/document_pane.h"

namespace {

TEST_F(MasterWindowTest, CaptionsWithMarkupShowLiterally)
{
    dir.write("data/toc.txt", "10\towl\t<i>S</i>\t<b>B</b>\r\n");
    start();
    clickNode("<b>B</b>");
    EXPECT_EQ(main->StatusPanel1->text(), "<b>B</b>");
    EXPECT_EQ(nodeLabels(), "<i>S</i> | <b>B</b> | owl | 1 1 1");
    const QLabel *labels[] = {main->StatusPanel0, main->StatusPanel1, master->StatusPanel,
                              master->LCaptionCZ, master->LCaptionEN, master->LIndexName};
    for (const QLabel *label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(MasterWindowTest, TitlePageOfAProgramFolderWithABackslashInItsName)
{
    // Documents named by the table of contents turn backslashes into '/'; the title page is the
    // program's own and stays where it is.
    const std::string folder = dir.file("odd\\name/");
    dir.write("odd\\name/data/toc.txt", "% nothing yet\r\n");
    dir.write("odd\\name/data/title.html", "<p>title</p>");
    ASSERT_TRUE(openWindows({"orvik"}, folder));
    EXPECT_EQ(main->WebBrowser->lastPath(), folder + "data/title.html");
    EXPECT_EQ(main->WebBrowser->showing(), DocumentPane::Showing::Page);
}

} // namespace

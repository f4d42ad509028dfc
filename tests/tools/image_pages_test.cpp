// orvik-make-images: a list with Czech captions becomes the image pages, numbered as the viewer
// counts them, each around its picture; a faulty list writes nothing.

#include "make-images/image_pages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a fresh folder with two pictures: an SVG with a title of its own and a file of
// another kind, for which the title has to come from the list.
class ImagePagesTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // The title holds an entity and a two-byte letter, so that decoding and escaping both show
        // in the results. The literal is split because "a" would otherwise be read as part of the
        // hex escape.
        dir.write("data/pictures/kupa.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\"><title>Kupa &amp; \xC5\x99"
                  "asa</title></svg>");
        dir.write("data/pictures/photo.jpg", "JPEG");
    }
    // Must end in "/": the expected message for a missing picture appends "pictures/" straight to
    // it.
    std::string folder() const { return dir.path() + "data/"; }
    TempFolder dir;
};

TEST_F(ImagePagesTest, MakesAPageForEachLineWithItsCaptionsAndTitle)
{
    std::vector<ImagePageError> errors;
    const auto pages = ReadImageList(
        "# page\tpicture\tCzech\tEnglish\n"
        "cumulus\tkupa.svg\tKupa \xC5\xBElut\xC3\xA1 <v\xC4\x9B\xC5\xBE>\tA \"yellow\" cumulus\n"
        "\n"
        "cumulus\tphoto.jpg\tFotka kupy\tA photo\r\n"
        "stratusI3\tphoto.jpg\tSloha\tStratus\tM\xC5\xAFj titul\n",
        folder(), errors);
    // The message is evaluated only on failure, when errors has a first element.
    ASSERT_TRUE(errors.empty()) << errors.front().message;
    ASSERT_EQ(pages.size(), 3u);
    // A bare page name is numbered by its earlier uses, and the blank line between does not
    // matter: the two cumulus lines give I0 and I1. A name that brings its own number, stratusI3,
    // stays as written.
    EXPECT_EQ(pages[0].name, "cumulusI0");
    EXPECT_EQ(pages[1].name, "cumulusI1");
    EXPECT_EQ(pages[2].name, "stratusI3");
    EXPECT_EQ(pages[0].title, QString::fromUtf8("Kupa & řasa")); // the picture's own <title>
    EXPECT_EQ(pages[1].title, QString::fromUtf8("Fotka kupy"));  // no SVG: the Czech caption
    EXPECT_EQ(pages[2].title, QString::fromUtf8("Můj titul"));

    const QString html = ImagePageHtml(DefaultImageTemplate(), pages[0], "look.css");
    // The title was decoded to a plain "&" above and is escaped once here; "&amp;amp;" would mean
    // it had never been decoded.
    EXPECT_TRUE(html.contains(QString::fromUtf8("<title>Kupa &amp; řasa</title>")));
    EXPECT_TRUE(html.contains("<link rel=\"stylesheet\" href=\"look.css\">"));
    EXPECT_TRUE(html.contains(
        QString::fromUtf8("<img src=\"pictures/kupa.svg\" alt=\"Kupa &amp; řasa\">")));
    EXPECT_TRUE(
        html.contains(QString::fromUtf8("<span class=\"cz\">Kupa žlutá &lt;věž&gt;</span>")));
    EXPECT_TRUE(
        html.contains("<span class=\"en\" lang=\"en\">A &quot;yellow&quot; cumulus</span>"));
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
}

TEST_F(ImagePagesTest, AFaultyListNamesEveryLineAndGivesNoPages)
{
    std::vector<ImagePageError> errors;
    const auto pages = ReadImageList("cumulus\tkupa.svg\tKupa\tCumulus\n"
                                     "cumulus\tmissing.svg\tKupa\tCumulus\n"
                                     "cumulus\tkupa.svg\t\tCumulus\n"
                                     "only\ttwo\n"
                                     "cumulusI0\tkupa.svg\tKupa\tCumulus\n"
                                     "a/b\tkupa.svg\tKupa\tCumulus\n"
                                     "stratus\tkupa.svg\tSloha \xE8"
                                     "ern\xE1\tStratus\n"
                                     "cirrus\tkupa.svg\t\xC5\x98"
                                     "asa\tCirrus \xC3\n",
                                     folder(), errors);
    EXPECT_TRUE(pages.empty());
    std::vector<std::pair<int, std::string>> found;
    for (const ImagePageError &e : errors)
        found.emplace_back(e.line, e.message);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "no picture \"missing.svg\" in " + folder() + "pictures/"},
        {3, "both captions are needed, Czech and English"},
        {4, "a line has four or five fields separated by TABs: page, picture, Czech caption, "
            "English caption and an optional title (it has 2)"},
        {5, "cumulusI0.html is made on line 1 already"},
        {6, "page \"a/b\" is no index name (no blanks, no folders)"},
        // A Windows-1250 caption, and a sequence cut short at the end of the line.
        {7, "byte 0xE8 in column 24 is no UTF-8: the list is read as UTF-8"},
        {8, "byte 0xC3 in column 29 is no UTF-8: the list is read as UTF-8"},
    };
    EXPECT_EQ(found, expected);
}

} // namespace

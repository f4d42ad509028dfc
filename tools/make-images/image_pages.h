#pragma once
// Image pages made from a list: one line per picture with its captions in both languages, one
// HTML page per line around the picture, as the viewer's image button shows them.

#include <QString>
#include <string>
#include <vector>

// One line of the list, "page<TAB>picture<TAB>Czech caption<TAB>English caption[<TAB>title]":
// the page is a topic's image page ("cumulusI0") or the topic's index name alone ("cumulus"),
// which numbers its pages in the order of the list; the picture lies in the folder's
// pictures/; the page's title is the fifth field, else the picture's own SVG <title>, else the
// Czech caption. Lines beginning with '#' and empty lines are skipped.
struct ImagePage {
    int line = 0;
    std::string name; // "cumulusI0", without ".html"
    std::string picture;
    QString czech;
    QString english;
    QString title;
};

struct ImagePageError {
    int line = 0; // 0 for the list as a whole
    std::string message;
};

// The pages of the list (UTF-8) for the collection in folder (ending in '/'), or errors and no
// pages; a picture must exist.
std::vector<ImagePage> ReadImageList(const std::string &list, const std::string &folder,
                                     std::vector<ImagePageError> &errors);

// The page template every page is made from, the built-in one when the author gives none:
// @TITLE@, @PICTURE@ (the picture's address from the page), @CZ@, @EN@ and @STYLESHEET@ are
// replaced by their text, escaped for HTML.
const QString &DefaultImageTemplate();
// A plain look for the built-in template's pages, written where the collection has no
// stylesheet of the name the pages link.
const QString &DefaultImageStylesheet();

QString ImagePageHtml(const QString &pageTemplate, const ImagePage &page,
                      const QString &stylesheet);

// The <title> of an SVG picture, empty when it has none or is no SVG.
QString SvgTitle(const std::string &path);

/*
 * Turns the text of a picture list into checked ImagePage records, and each record into the HTML
 * of one page. ReadImageList goes through the list once, settles each line's page name, checks the
 * picture on disk and collects errors as it goes, so one run reports the faults of many lines. It
 * asks SvgTitle for a title where the line gives none. ImagePageHtml then fills a template from
 * one finished record. The code reads pictures but writes no file; that is left to the caller.
 */
#include "image_pages.h"

#include "platform/utf8_sequence.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstring>
#include <map>
#include <sys/stat.h>

namespace {

// A character's position here is its rank, in both directions: splitRank searches the string and
// ReadImageList indexes it. Small letters are absent, so "cumulusIa" is taken as a plain index
// name.
constexpr char Ranks[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

QString escaped(const QString &text)
{
    QString out = text;
    // The ampersand goes first: replaced after '<', it would turn "&lt;" into "&amp;lt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // Values also land inside double-quoted attributes such as alt and href, which a bare quote
    // would end early.
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

bool isFile(const std::string &path)
{
    // stat follows symbolic links, so a link to a picture counts as a file; a folder or a missing
    // name does not.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "cumulusI3" gives "cumulus" and rank 3; a name without such an end gives the name and -1.
std::pair<std::string, int> splitRank(const std::string &page)
{
    // Three characters at least, so that the stem is never empty: "I3" stays a whole name with
    // rank -1. For "cumulusI3", nine characters long, the 'I' is at index 7 and the stem is the
    // first seven.
    if (page.size() >= 3 && page[page.size() - 2] == 'I') {
        // strchr also finds the terminating zero of Ranks, so a name ending in a zero byte would
        // get rank 36 without the second test below.
        const char *at = std::strchr(Ranks, page.back());
        if (at && page.back() != '\0')
            return {page.substr(0, page.size() - 2), static_cast<int>(at - Ranks)};
    }
    return {page, -1};
}

// Where the line stops being UTF-8, as "byte 0xE9 in column 12 is no UTF-8" (columns count
// characters), or nothing when it is UTF-8 throughout.
std::string utf8Fault(std::string_view line)
{
    // The column goes up by one per sequence while the offset goes up by its bytes: after one
    // two-byte letter the offset is 2 and the column 2.
    int column = 1;
    for (std::size_t at = 0; at < line.size(); ++column) {
        const std::size_t length = Utf8SequenceLength(line, at);
        if (length == 0) {
            char text[64];
            // Without the cast a negative char would be widened with its sign and print as
            // 0xFFFFFFE9 instead of 0xE9.
            std::snprintf(text, sizeof text, "byte 0x%02X in column %d is no UTF-8",
                          static_cast<unsigned char>(line[at]), column);
            return text;
        }
        at += length;
    }
    return {};
}

// Empty fields are kept, so n TABs always give n + 1 fields: "a<TAB><TAB>b" gives "a", "" and "b".
// For the last field the length passed to substr is huge and is cut at the end of the line.
std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> out;
    for (std::size_t begin = 0;;) {
        const std::size_t tab = line.find('\t', begin);
        out.push_back(line.substr(begin, tab - begin));
        if (tab == std::string::npos)
            return out;
        begin = tab + 1;
    }
}

} // namespace

// A faulty line adds one error and is left at once, so later checks may rely on the earlier ones.
// Errors are appended to what the caller passes in, and any entry there, old or new, empties the
// result.
std::vector<ImagePage> ReadImageList(const std::string &list, const std::string &folder,
                                     std::vector<ImagePageError> &errors)
{
    std::vector<ImagePage> pages;
    // By index name, the rank its next unnumbered line gets.
    std::map<std::string, int> nextRank;
    std::map<std::string, int> madeOn; // page name, line
    std::string_view rest = list;
    // A byte order mark left in place would become part of the first page name, or hide a '#' that
    // begins the first line.
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    for (int number = 1; !rest.empty(); ++number) {
        // The last line may lack its newline: find then gives npos, cut here to the end of the
        // text, and the removal below is cut likewise.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string line(rest.substr(0, end));
        rest.remove_prefix(std::min(rest.size(), end + 1));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Skipped before the UTF-8 check, so a comment in another encoding does no harm; the loop
        // header still counts the line.
        if (line.empty() || line.front() == '#')
            continue;
        const auto error = [&](std::string message) {
            errors.push_back({number, std::move(message)});
        };
        if (const std::string fault = utf8Fault(line); !fault.empty()) {
            error(fault + ": the list is read as UTF-8");
            continue;
        }
        const std::vector<std::string> f = fields(line);
        if (f.size() < 4 || f.size() > 5) {
            error("a line has four or five fields separated by TABs: page, picture, Czech "
                  "caption, English caption and an optional title (it has " +
                  std::to_string(f.size()) + ")");
            continue;
        }
        ImagePage page;
        page.line = number;
        auto [stem, rank] = splitRank(f[0]);
        // The stem becomes part of the output file's name, where a slash would lead out of the
        // folder.
        if (stem.empty() || stem.find_first_of("/\\ ") != std::string::npos) {
            error("page \"" + f[0] + "\" is no index name (no blanks, no folders)");
            continue;
        }
        // A new index name starts at 0, the value the map creates.
        if (rank < 0)
            rank = nextRank[stem];
        // Must come before Ranks is indexed below. Only an unnumbered line can get here with 36,
        // since splitRank gives 35 at most.
        if (rank >= 36) {
            error("\"" + stem + "\" has more than 36 image pages (ranks 0 to 9, then A to Z)");
            continue;
        }
        // Counts on from the highest rank so far and fills no gaps: after "cumulusI5", "cumulus"
        // becomes I6, and a later "cumulusI2" leaves the next at 7. A line that fails a check
        // further down has still used its rank.
        nextRank[stem] = std::max(nextRank[stem], rank + 1);
        page.name = stem + "I" + Ranks[rank];
        // emplace keeps the earlier entry, whose line the message names. Only a page with its rank
        // written out can collide, as when "cumulus" is followed by "cumulusI0".
        if (const auto made = madeOn.emplace(page.name, number); !made.second) {
            error(page.name + ".html is made on line " + std::to_string(made.first->second) +
                  " already");
            continue;
        }
        page.picture = f[1];
        if (page.picture.empty() || !isFile(folder + "pictures/" + page.picture)) {
            error("no picture \"" + page.picture + "\" in " + folder + "pictures/");
            continue;
        }
        page.czech = QString::fromUtf8(f[2]);
        page.english = QString::fromUtf8(f[3]);
        // Trimmed for the test only; the captions keep their blanks.
        if (page.czech.trimmed().isEmpty() || page.english.trimmed().isEmpty()) {
            error("both captions are needed, Czech and English");
            continue;
        }
        page.title = f.size() == 5 ? QString::fromUtf8(f[4]) : QString();
        // An empty fifth field counts as no title given.
        if (page.title.isEmpty())
            page.title = SvgTitle(folder + "pictures/" + page.picture);
        if (page.title.isEmpty())
            page.title = page.czech;
        pages.push_back(std::move(page));
    }
    // All or nothing: one bad line withholds the good ones too.
    if (!errors.empty())
        pages.clear();
    return pages;
}

const QString &DefaultImageTemplate()
{
    static const QString page =
        QStringLiteral("<!DOCTYPE html>\n"
                       "<html lang=\"cs\">\n"
                       "<head>\n"
                       "<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>@TITLE@</title>\n"
                       "<link rel=\"stylesheet\" href=\"@STYLESHEET@\">\n"
                       "</head>\n"
                       "<body class=\"picture\">\n"
                       "<figure>\n"
                       "<div class=\"frame\"><img src=\"@PICTURE@\" alt=\"@TITLE@\"></div>\n"
                       "<figcaption>\n"
                       "<span class=\"cz\">@CZ@</span>\n"
                       "<span class=\"en\" lang=\"en\">@EN@</span>\n"
                       "</figcaption>\n"
                       "</figure>\n"
                       "</body>\n"
                       "</html>\n");
    return page;
}

const QString &DefaultImageStylesheet()
{
    // min-height: 0 lets the frame shrink below the picture's natural height, so that a tall
    // picture is scaled down and the caption stays in the window.
    static const QString css = QStringLiteral(
        "/* The look of the image pages; replace it with your own. */\n"
        "body.picture {\n"
        "  display: flex;\n"
        "  flex-direction: column;\n"
        "  height: 100vh;\n"
        "  margin: 0;\n"
        "  font-family: \"DejaVu Serif\", serif;\n"
        "}\n"
        "figure {\n"
        "  display: flex;\n"
        "  flex-direction: column;\n"
        "  flex: 1;\n"
        "  min-height: 0;\n"
        "  margin: 0;\n"
        "  padding: 1.2em 1.5em 1em;\n"
        "}\n"
        "figure .frame {\n"
        "  flex: 1;\n"
        "  min-height: 0;\n"
        "  display: flex;\n"
        "  align-items: center;\n"
        "  justify-content: center;\n"
        "}\n"
        "figure img { max-width: 100%; max-height: 100%; }\n"
        "figcaption { max-width: 46em; margin: 1em auto 0; text-align: center; }\n"
        "figcaption .cz { display: block; }\n"
        "figcaption .en { display: block; margin-top: .25em; font-style: italic; }\n");
    return css;
}

QString ImagePageHtml(const QString &pageTemplate, const ImagePage &page, const QString &stylesheet)
{
    // A copy, as the caller uses the same template for every page. Each replace covers all
    // occurrences, such as the two @TITLE@ of the built-in template, and does nothing where there
    // is none.
    QString html = pageTemplate;
    html.replace(QLatin1String("@TITLE@"), escaped(page.title));
    html.replace(QLatin1String("@PICTURE@"),
                 escaped(QLatin1String("pictures/") + QString::fromUtf8(page.picture)));
    html.replace(QLatin1String("@CZ@"), escaped(page.czech));
    html.replace(QLatin1String("@EN@"), escaped(page.english));
    html.replace(QLatin1String("@STYLESHEET@"), escaped(stylesheet));
    return html;
}

// Takes the first title element at any depth. Malformed XML ends the loop as the end of the file
// does, and gives an empty title.
QString SvgTitle(const std::string &path)
{
    if (!path.ends_with(".svg") && !path.ends_with(".SVG"))
        return {};
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        // Text inside child elements is included; by default readElementText would treat such a
        // child as an error.
        if (xml.isStartElement() && xml.name() == QLatin1String("title"))
            return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    return {};
}

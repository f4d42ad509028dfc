// The page text search indexes, on any bytes. After each page:
//  - title, body and link lists are valid Unicode (no unpaired surrogate, so they convert to UTF-8
//    and back unchanged) and hold no NUL;
//  - the body's and the link lists' words are separated by single spaces: no space, tab, line
//    end or form feed at either end, none other than a single space between words;
//  - the title is the one a second, plain walk over the parser's tree gives, and the body and
//    the link lists hold its words between them, each as often as it gives them (the body in its
//    order; blocks move to the link lists whole): the text of every node in document order, nothing
//    from inside script, style, noscript, template, iframe, object or select, nor from the head
//    other than the first title, blocks set apart by a space and inline elements run together;
//  - the size is bounded by the page's: at most four bytes of text (UTF-8) for a byte read, and
//    only the first MaxPageBytes bytes and MaxPageTags tags are read, "cut" saying so exactly;
//  - the encoding is the one DecodePage decides.

#include "search/page_encoding.h"
#include "search/page_text.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gumbo.h>
#include <string>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, const PageText &page)
{
    std::fprintf(stderr, "page text check failed: %s\ntitle: %s\nbody: %s\nlinks: %s\n", what,
                 page.title.toUtf8().constData(), page.body.toUtf8().constData(),
                 page.links.toUtf8().constData());
    std::abort();
}

bool validText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() == 0)
            return false;
        if (c.isHighSurrogate()) {
            if (i + 1 == text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::ConvertInitialBom)(text.toUtf8()) == text;
}

bool separatedBySingleSpaces(const QString &text)
{
    if (text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' ')))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == '\t' || c == '\n' || c == '\r' || c == '\f')
            return false;
        if (c == ' ' && i + 1 < text.size() && text[i + 1] == QLatin1Char(' '))
            return false;
    }
    return true;
}

// Text with every run of space, tab, line end and form feed made one space between words.
class Words {
  public:
    void add(const char *text)
    {
        for (const char *p = text; *p; ++p) {
            if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f') {
                m_gap = true;
                continue;
            }
            if (m_gap && !m_text.empty())
                m_text += ' ';
            m_gap = false;
            m_text += *p;
        }
    }
    void gap() { m_gap = true; }
    const std::string &text() const { return m_text; }

  private:
    std::string m_text;
    bool m_gap = false;
};

bool notShown(GumboTag tag)
{
    for (const GumboTag hidden :
         {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_NOSCRIPT, GUMBO_TAG_TEMPLATE, GUMBO_TAG_HEAD,
          GUMBO_TAG_IFRAME, GUMBO_TAG_OBJECT, GUMBO_TAG_SELECT})
        if (tag == hidden)
            return true;
    return false;
}

bool flowsInLine(GumboTag tag)
{
    for (const GumboTag inline_ :
         {GUMBO_TAG_A,      GUMBO_TAG_ABBR, GUMBO_TAG_B,     GUMBO_TAG_BDI,  GUMBO_TAG_BDO,
          GUMBO_TAG_BIG,    GUMBO_TAG_CITE, GUMBO_TAG_CODE,  GUMBO_TAG_DFN,  GUMBO_TAG_EM,
          GUMBO_TAG_FONT,   GUMBO_TAG_I,    GUMBO_TAG_KBD,   GUMBO_TAG_MARK, GUMBO_TAG_Q,
          GUMBO_TAG_S,      GUMBO_TAG_SAMP, GUMBO_TAG_SMALL, GUMBO_TAG_SPAN, GUMBO_TAG_STRIKE,
          GUMBO_TAG_STRONG, GUMBO_TAG_SUB,  GUMBO_TAG_SUP,   GUMBO_TAG_TIME, GUMBO_TAG_TT,
          GUMBO_TAG_U,      GUMBO_TAG_VAR,  GUMBO_TAG_WBR})
        if (tag == inline_)
            return true;
    return false;
}

const GumboVector *childrenOf(const GumboNode *node)
{
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        return &node->v.element.children;
    return nullptr;
}

bool isText(const GumboNode *node)
{
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA ||
           node->type == GUMBO_NODE_WHITESPACE;
}

bool isHtmlTitle(const GumboNode *node)
{
    return (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) &&
           node->v.element.tag == GUMBO_TAG_TITLE &&
           node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

// The walk in document order, each node with the position of its next child to enter.
std::pair<std::string, std::string> shownText(const GumboNode *root)
{
    Words body;
    std::string title;
    bool titleFound = false;
    const auto takeTitle = [&](const GumboNode *node) {
        if (titleFound)
            return;
        titleFound = true;
        Words words;
        const GumboVector &children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(children.data[i]);
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
                words.add(child->v.text.text);
        }
        title = words.text();
    };
    std::vector<std::pair<const GumboNode *, unsigned>> path{{root, 0}};
    while (!path.empty()) {
        auto &[node, next] = path.back();
        const GumboVector *children = childrenOf(node);
        if (!children || next == children->length) {
            if (node->type != GUMBO_NODE_DOCUMENT && !flowsInLine(node->v.element.tag))
                body.gap();
            path.pop_back();
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children->data[next++]);
        if (isText(child)) {
            body.add(child->v.text.text);
            continue;
        }
        if (!childrenOf(child) || child->type == GUMBO_NODE_DOCUMENT)
            continue; // comments
        if (isHtmlTitle(child)) {
            takeTitle(child);
            continue;
        }
        if (child->v.element.tag == GUMBO_TAG_HEAD) {
            const GumboVector &inHead = child->v.element.children;
            for (unsigned i = 0; i < inHead.length; ++i) {
                const auto *element = static_cast<const GumboNode *>(inHead.data[i]);
                if (element->type == GUMBO_NODE_ELEMENT &&
                    element->v.element.tag == GUMBO_TAG_TITLE && isHtmlTitle(element))
                    takeTitle(element);
            }
            continue;
        }
        if (notShown(child->v.element.tag))
            continue;
        if (!flowsInLine(child->v.element.tag))
            body.gap();
        path.emplace_back(child, 0);
    }
    return {title, body.text()};
}

// Where the parser is to stop: before the tag after the MaxPageTags-th one ('<' and a letter or
// '/').
qsizetype tagEnd(const QByteArray &utf8)
{
    int tags = 0;
    for (qsizetype i = 0; i + 1 < utf8.size(); ++i) {
        const char next = utf8[i + 1];
        const bool letter = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z');
        if (utf8[i] == '<' && (letter || next == '/') && ++tags > MaxPageTags)
            return i;
    }
    return utf8.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const PageText page = ExtractPageText(bytes);
    if (page.skipped != PageSkip::None)
        fail("a page in memory was skipped", page);
    if (!validText(page.title) || !validText(page.body) || !validText(page.links))
        fail("the text is no valid Unicode", page);
    if (!separatedBySingleSpaces(page.body) || !separatedBySingleSpaces(page.title) ||
        !separatedBySingleSpaces(page.links))
        fail("words are not separated by single spaces", page);

    const QByteArrayView read = bytes.first(std::min<qsizetype>(bytes.size(), MaxPageBytes));
    const DecodedPage decoded = DecodePage(read);
    if (page.encoding != decoded.encoding || page.unknownCharset != decoded.unknownCharset)
        fail("the encoding is not the one DecodePage decides", page);
    QByteArray utf8 = decoded.text.toUtf8();
    const qsizetype end = tagEnd(utf8);
    if (page.cut != (read.size() < bytes.size() || end < utf8.size()))
        fail("\"cut\" does not say whether the page was read in part", page);
    utf8.truncate(end);

    const qsizetype text =
        page.title.toUtf8().size() + page.body.toUtf8().size() + page.links.toUtf8().size();
    if (text > 4 * read.size())
        fail("more text than four bytes for a byte read", page);

    // Without error records: each holds a copy of the open elements, the square of the depth.
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput *output =
        gumbo_parse_with_options(&options, utf8.constData(), std::size_t(utf8.size()));
    if (!output)
        return 0;
    const auto [title, body] = shownText(output->root);
    gumbo_destroy_output(&options, output);
    // Every character kept, a U+FEFF in front too.
    const auto asText = [](const std::string &utf8) {
        return QString(
            QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(utf8));
    };
    if (page.title != asText(title))
        fail("the title is not the first title of the page", page);
    const auto words = [](const QString &text) {
        QStringList list = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        list.sort();
        return list;
    };
    const QString shown = asText(body);
    if (words(page.body + QLatin1Char(' ') + page.links) != words(shown))
        fail("body and link lists do not hold the words a plain walk over the page gives", page);
    // The body keeps its words in their order: it is the walk's text with blocks taken out.
    qsizetype at = 0;
    for (const QString &word : page.body.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        at = shown.indexOf(word, at);
        if (at < 0)
            fail("the body's words are not in the order of the page", page);
        at += word.size();
    }
    return 0;
}

#include "search/page_text.h"

#include "search/page_encoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <gumbo.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Elements whose content the reader never sees.
bool hidden(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT: // the pane runs scripts, so it never shows these
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_SELECT:
        return true;
    default:
        return false;
    }
}

// Elements that flow inside a line: their text joins the words around them.
bool inline_(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_A:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_B:
    case GUMBO_TAG_BDI:
    case GUMBO_TAG_BDO:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_DFN:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_I:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_MARK:
    case GUMBO_TAG_Q:
    case GUMBO_TAG_S:
    case GUMBO_TAG_SAMP:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_TIME:
    case GUMBO_TAG_TT:
    case GUMBO_TAG_U:
    case GUMBO_TAG_VAR:
    case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

// Collects text with runs of white space made one space.
class TextSink {
  public:
    // Returns how many words begin in utf8.
    int text(const char *utf8)
    {
        int words = 0;
        for (const char *p = utf8; *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                m_space = true;
            } else {
                if (m_space || p == utf8)
                    ++words;
                if (m_space && !m_out.empty())
                    m_out += ' ';
                m_space = false;
                m_out += static_cast<char>(c);
            }
        }
        return words;
    }
    void blockEdge() { m_space = true; }
    std::size_t size() const { return m_out.size(); }
    // Moves what came after from to the end of other, as a block of its own.
    void moveTail(std::size_t from, TextSink &other)
    {
        std::size_t start = from;
        while (start < m_out.size() && m_out[start] == ' ')
            ++start;
        if (start < m_out.size()) {
            if (!other.m_out.empty())
                other.m_out += ' ';
            other.m_out.append(m_out, start);
        }
        other.m_space = true;
        m_out.resize(from);
        m_space = true;
    }
    // A zero-width no-break space (U+FEFF) first in the text is text here, not a byte-order
    // mark: QString::fromUtf8 would drop it and leave the space behind it in front.
    QString take()
    {
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(m_out);
    }

  private:
    std::string m_out;
    bool m_space = false;
};

// Blocks whose text goes to the link lists when links make up most of their words.
bool linkListCandidate(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_P:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_CENTER:
        return true;
    default:
        return false;
    }
}

// A class or id that names a navigation part, as page generators name their headers, footers,
// menus and link bars: one of its names, or a part of one between dashes or underscores, is a
// navigation word ("navheader", "site-header", "NavBar", "breadcrumbs"; not "navigator").
bool navigationName(std::string_view names)
{
    static constexpr std::string_view Words[] = {
        "nav",    "navbar", "navigation", "navheader", "navfooter",   "navlinks", "navmenu",
        "header", "footer", "menu",       "sidebar",   "breadcrumb", "breadcrumbs", "toc"};
    std::size_t at = 0;
    while (at < names.size()) {
        std::size_t end = at;
        while (end < names.size() && std::isalnum(static_cast<unsigned char>(names[end])))
            ++end;
        const std::string_view part = names.substr(at, end - at);
        for (const std::string_view word : Words)
            if (part.size() == word.size() &&
                std::equal(part.begin(), part.end(), word.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == b;
                }))
                return true;
        at = end + 1;
    }
    return false;
}

// Elements whose whole text is navigation: the page's header, footer, menus and link bars.
bool navigation(const GumboElement &element)
{
    switch (element.tag) {
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_MENU:
        return true;
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_HTML:
        return false;
    default:
        break;
    }
    for (const char *name : {"class", "id"})
        if (const GumboAttribute *attribute = gumbo_get_attribute(&element.attributes, name);
            attribute && navigationName(attribute->value))
            return true;
    if (const GumboAttribute *role = gumbo_get_attribute(&element.attributes, "role"))
        return std::string_view(role->value) == "navigation";
    return false;
}

// Where the parser is to stop: before the tag after the last allowed one.
qsizetype tagLimit(QByteArrayView utf8)
{
    int tags = 0;
    for (qsizetype i = 0; i + 1 < utf8.size(); ++i) {
        if (utf8[i] == '<' &&
            (std::isalpha(static_cast<unsigned char>(utf8[i + 1])) || utf8[i + 1] == '/')) {
            if (++tags > MaxPageTags)
                return i;
        }
    }
    return utf8.size();
}

struct Walk {
    const GumboNode *node;
    bool leaving;
    bool tracked = false; // a navigation element or a link list candidate (Tracked)
};

// An open block that may turn out to be a link list: where its text starts in the body, and the
// words and link words counted before it.
struct Tracked {
    std::size_t start;
    long words, linkWords;
    bool navigation;
};

// A block is a link list when more than half of its words are link text: a row of links or a
// list of them, not a paragraph with a link in it.
bool mostlyLinks(long words, long linkWords)
{
    return words > 0 && 2 * linkWords > words;
}

} // namespace

PageText ExtractPageText(QByteArrayView bytes, const PageInspector &inspect)
{
    PageText page;
    if (bytes.size() > MaxPageBytes) {
        bytes = bytes.first(MaxPageBytes);
        page.cut = true;
    }
    DecodedPage decoded = DecodePage(bytes);
    page.encoding = decoded.encoding;
    page.unknownCharset = decoded.unknownCharset;
    const bool declared = decoded.fromDeclared;
    QByteArray utf8 = decoded.text.toUtf8();
    decoded.text.clear();
    if (const qsizetype limit = tagLimit(utf8); limit < utf8.size()) {
        utf8.truncate(limit);
        page.cut = true;
    }

    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // errors are not looked at; recording them costs time
    options.tab_stop = 1;   // a TAB is one character in the positions, as editors count columns
    GumboOutput *output =
        gumbo_parse_with_options(&options, utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (!output) {
        page.skipped = PageSkip::Unparsed;
        return page;
    }
    if (inspect)
        inspect({bytes, utf8, page.encoding, declared, page.cut, *output});

    TextSink body, links;
    long words = 0, linkWords = 0;
    int inLink = 0; // depth of open links
    std::vector<Tracked> tracked;
    bool titleFound = false;
    // By hand rather than by recursion: the nesting of a page has no limit of its own.
    std::vector<Walk> stack{{output->root, false}};
    while (!stack.empty()) {
        const Walk step = stack.back();
        stack.pop_back();
        const GumboNode *node = step.node;
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA ||
            node->type == GUMBO_NODE_WHITESPACE) {
            const int added = body.text(node->v.text.text);
            words += added;
            if (inLink > 0)
                linkWords += added;
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE &&
            node->type != GUMBO_NODE_DOCUMENT)
            continue; // comments
        if (node->type == GUMBO_NODE_DOCUMENT) {
            const GumboVector &children = node->v.document.children;
            for (unsigned i = children.length; i-- > 0;)
                stack.push_back({static_cast<const GumboNode *>(children.data[i]), false});
            continue;
        }
        const GumboElement &element = node->v.element;
        const bool block = !inline_(element.tag);
        const bool link = element.tag == GUMBO_TAG_A &&
                          gumbo_get_attribute(&element.attributes, "href") != nullptr;
        if (step.leaving) {
            if (link)
                --inLink;
            if (step.tracked) {
                const Tracked open = tracked.back();
                tracked.pop_back();
                if (open.navigation || mostlyLinks(words - open.words, linkWords - open.linkWords))
                    body.moveTail(open.start, links);
            }
            if (block)
                body.blockEdge();
            continue;
        }
        if (element.tag == GUMBO_TAG_TITLE && element.tag_namespace == GUMBO_NAMESPACE_HTML) {
            if (!titleFound) {
                titleFound = true;
                TextSink title;
                for (unsigned i = 0; i < element.children.length; ++i) {
                    const auto *child = static_cast<const GumboNode *>(element.children.data[i]);
                    if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
                        title.text(child->v.text.text);
                }
                page.title = title.take();
            }
            continue;
        }
        if (element.tag == GUMBO_TAG_HEAD) {
            // The title is the only text of the head a reader sees.
            for (unsigned i = element.children.length; i-- > 0;) {
                const auto *child = static_cast<const GumboNode *>(element.children.data[i]);
                if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_TITLE)
                    stack.push_back({child, false});
            }
            continue;
        }
        if (hidden(element.tag))
            continue;
        if (block)
            body.blockEdge();
        if (link)
            ++inLink;
        const bool nav = block && navigation(element);
        const bool track = nav || linkListCandidate(element.tag);
        if (track)
            tracked.push_back({body.size(), words, linkWords, nav});
        stack.push_back({node, true, track});
        for (unsigned i = element.children.length; i-- > 0;)
            stack.push_back({static_cast<const GumboNode *>(element.children.data[i]), false});
    }
    gumbo_destroy_output(&options, output);
    page.body = body.take();
    page.links = links.take();
    return page;
}

PageText ReadPageText(const CollectionFolder &collection, const std::string &name, qint64 *size,
                      qint64 *mtimeNs, qint64 *ctimeNs, const PageInspector &inspect)
{
    const auto unreadable = [](const QString &why) {
        PageText page;
        page.skipped = PageSkip::Unreadable;
        page.readError = why;
        return page;
    };
    // Beneath the folder and a regular file, or nothing: what the pane would not show, search
    // does not read (a link out, a pipe put in place of a page, a page beyond the pane's limit).
    const RegularFile file = collection.open(name, MaxPageFileBytes);
    switch (file.status) {
    case RegularFileStatus::Ok:
        break;
    case RegularFileStatus::NotRegular:
        return unreadable(QStringLiteral("not a regular file"));
    case RegularFileStatus::Outside:
        return unreadable(QStringLiteral("a link out of the collection's folder, or a name that "
                                         "is no UTF-8"));
    case RegularFileStatus::TooLarge:
        return unreadable(QStringLiteral("larger than %1 MiB").arg(MaxPageFileBytes >> 20));
    default:
        return unreadable(QString::fromUtf8(std::strerror(errno)));
    }
    if (size)
        *size = qint64(file.size);
    if (mtimeNs)
        *mtimeNs = file.mtimeNs;
    if (ctimeNs)
        *ctimeNs = file.ctimeNs;
    // One byte more than the text's limit tells a page of exactly the limit from a longer one.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<std::uint64_t>(file.size, MaxPageBytes) + 1));
    const HandleRead read = ReadHandle(file.handle, MaxPageBytes + 1, [&](std::string_view block) {
        bytes.append(block.data(), qsizetype(block.size()));
        return bytes.size() <= MaxPageBytes;
    });
    const int error = errno;
    ::close(file.handle);
    if (read == HandleRead::Failed)
        return unreadable(QString::fromUtf8(std::strerror(error)));
    return ExtractPageText(bytes, inspect);
}

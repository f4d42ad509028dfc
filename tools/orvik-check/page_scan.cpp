/*
 * Walks a parsed HTML tree once and gathers the addresses it refers to, the markup left open that
 * hides what follows, and the place of the first charset declaration. ScanPage drives the walk
 * with its own stack and hands elements, style text and comments to a Scan, which sorts attributes
 * into uses and collects the results. Addresses inside CSS and srcset values are found by offset,
 * which is then turned into a line and column of the page. The caller has to keep the tree and its
 * source text alive during the scan, since the views point into them.
 */
#include "orvik-check/page_scan.h"

#include "orvik-check/ascii.h"
#include "orvik-check/css_references.h"

#include <gumbo.h>

#include <algorithm>
#include <string_view>

namespace {

// The position offset bytes further into text than at: lines counted at '\n', columns in
// characters (UTF-8 continuation bytes start none).
GumboSourcePosition advanced(GumboSourcePosition at, std::string_view text, std::size_t offset)
{
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++at.line;
            at.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++at.column;
        }
    }
    return at;
}

std::string_view piece(const GumboStringPiece &p)
{
    return {p.data, p.length};
}

// Where an attribute's value begins, past its opening quote.
GumboSourcePosition valueStart(const GumboAttribute &attribute)
{
    // The original value still has its quotes, the decoded one does not. With the quote at column
    // 10 the value begins at 11; an unquoted value keeps its position.
    GumboSourcePosition at = attribute.value_start;
    const std::string_view original = piece(attribute.original_value);
    if (!original.empty() && (original.front() == '"' || original.front() == '\''))
        ++at.column;
    return at;
}

const GumboAttribute *findAttribute(const GumboElement &element, const char *name)
{
    return gumbo_get_attribute(&element.attributes, name);
}

// The rel of a <link> holds "stylesheet" among its words.
bool isStylesheet(const GumboElement &element)
{
    const GumboAttribute *rel = findAttribute(element, "rel");
    if (!rel)
        return false;
    // rel is a list of words in any letter case, so "Alternate StyleSheet" counts too. Two blanks
    // in a row give an empty word, which matches nothing.
    const std::string words = LowerAscii(rel->value);
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t end = std::min(words.find_first_of(" \t\n\r\f", at), words.size());
        if (std::string_view(words).substr(at, end - at) == "stylesheet")
            return true;
        at = end + 1;
    }
    return false;
}

// Tags whose content the parser reads as text up to their end tag: left open, they swallow the
// rest of the page.
bool swallowsTheRest(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
        return true;
    default:
        return false;
    }
}

class Scan {
  public:
    explicit Scan(bool complete) : m_complete(complete) {}

    void element(const GumboElement &element)
    {
        // SVG has a <title>, <style> and <script> of its own, read as ordinary markup, and a
        // self-closed one has no end tag. Without the namespace test they would be reported as
        // hiding the page.
        const bool html = element.tag_namespace == GUMBO_NAMESPACE_HTML;
        // An empty original end tag means that the parser closed the element itself because the
        // page never did.
        if (html && m_complete && swallowsTheRest(element.tag) &&
            element.original_end_tag.length == 0)
            m_scan.hidden.push_back({"<" + std::string(gumbo_normalized_tagname(element.tag)) + ">",
                                     static_cast<int>(element.start_pos.line),
                                     static_cast<int>(element.start_pos.column)});
        for (unsigned i = 0; i < element.attributes.length; ++i)
            attribute(element, *static_cast<const GumboAttribute *>(element.attributes.data[i]),
                      html);
        if (html && element.tag == GUMBO_TAG_META && m_scan.metaCharsetLine == 0) {
            const GumboAttribute *equiv = findAttribute(element, "http-equiv");
            if (findAttribute(element, "charset") ||
                (equiv && EqualsIgnoringCase(equiv->value, "content-type"))) {
                m_scan.metaCharsetLine = static_cast<int>(element.start_pos.line);
                m_scan.metaCharsetColumn = static_cast<int>(element.start_pos.column);
            }
        }
    }

    // The text of a <style>.
    void style(const GumboText &text) { css(text.text, text.start_pos); }

    void comment(const GumboText &text)
    {
        // The parser also makes comment nodes of things like "<?xml ...>", which end at the first
        // ">" and hide nothing; the test for "<!--" keeps them out.
        const std::string_view original = piece(text.original_text);
        if (m_complete && original.starts_with("<!--") && !original.ends_with("-->"))
            m_scan.hidden.push_back({"comment \"<!--\"", static_cast<int>(text.start_pos.line),
                                     static_cast<int>(text.start_pos.column)});
    }

    // Moves the results out, so it is to be called once, after the last node.
    PageScan take() { return std::move(m_scan); }

  private:
    void add(std::string url, ReferenceUse use, GumboSourcePosition at)
    {
        m_scan.references.push_back(
            {std::move(url), use, static_cast<int>(at.line), static_cast<int>(at.column)});
    }

    // Serves both <style> text and style attributes: at is the position of the first character of
    // text, and each address is placed by its offset from there.
    void css(std::string_view text, GumboSourcePosition at)
    {
        for (CssReference &found : CssReferences(text))
            add(std::move(found.url), found.import ? ReferenceUse::Stylesheet : ReferenceUse::Style,
                advanced(at, text, found.offset));
    }

    // Candidates "a.png 1x, b.png 2x": each URL up to a blank, then its descriptors to a comma.
    void srcset(const GumboAttribute &attribute)
    {
        // For "a.png 1x, b.png 2x" the first URL is bytes 0 to 4, its descriptor runs to the comma
        // at 8, and the next round skips comma and blank and starts at 10.
        const std::string_view value = attribute.value;
        std::size_t at = 0;
        while (at < value.size()) {
            while (at < value.size() &&
                   (value[at] == ',' || static_cast<unsigned char>(value[at]) <= ' '))
                ++at;
            if (at == value.size())
                break;
            std::size_t end = at;
            // A URL ends only at a blank, so commas within it, as in a data: address, stay part of
            // it.
            while (end < value.size() && static_cast<unsigned char>(value[end]) > ' ')
                ++end;
            std::string_view url = value.substr(at, end - at);
            // Commas at the end separate candidates and are not part of the URL. The first
            // character is never a comma, as those were skipped above, so the URL cannot become
            // empty.
            while (url.ends_with(','))
                url.remove_suffix(1);
            add(std::string(url), ReferenceUse::Picture,
                advanced(valueStart(attribute), value, at));
            // Descriptors run to the next comma outside parentheses.
            int depth = 0;
            at = end;
            // In "a.png, b.png" the comma was taken along with the URL, so there are no
            // descriptors. Searching for the next comma here would swallow b.png.
            if (value.substr(at - 1, 1) == ",")
                continue;
            for (; at < value.size(); ++at) {
                if (value[at] == '(')
                    ++depth;
                else if (value[at] == ')')
                    depth = std::max(0, depth - 1);
                else if (value[at] == ',' && depth == 0)
                    break;
            }
        }
    }

    void attribute(const GumboElement &element, const GumboAttribute &attribute, bool html)
    {
        const std::string_view name = attribute.name;
        const GumboTag tag = element.tag;
        // Comes before the namespace test, so style attributes on SVG and MathML elements are read
        // as well.
        if (name == "style") {
            css(attribute.value, valueStart(attribute));
            return;
        }
        if (name == "srcset" && html && (tag == GUMBO_TAG_IMG || tag == GUMBO_TAG_SOURCE)) {
            srcset(attribute);
            return;
        }
        // Each branch below either sets use or returns, so the single add at the end never sees it
        // unset. A new branch has to do the same.
        ReferenceUse use;
        if (!html) {
            // SVG and MathML inside the page: links and pictures by href or xlink:href.
            if (name != "href" && name != "xlink:href")
                return;
            use = tag == GUMBO_TAG_A ? ReferenceUse::Link : ReferenceUse::Picture;
        } else if (name == "href") {
            if (tag == GUMBO_TAG_A || tag == GUMBO_TAG_AREA)
                use = ReferenceUse::Link;
            else if (tag == GUMBO_TAG_LINK)
                use = isStylesheet(element) ? ReferenceUse::Stylesheet : ReferenceUse::Other;
            else
                return; // <base href> and the like
        } else if (name == "src") {
            switch (tag) {
            case GUMBO_TAG_IMG:
            case GUMBO_TAG_INPUT:
                use = ReferenceUse::Picture;
                break;
            case GUMBO_TAG_SCRIPT:
                use = ReferenceUse::Script;
                break;
            case GUMBO_TAG_IFRAME:
            case GUMBO_TAG_FRAME:
                use = ReferenceUse::Frame;
                break;
            case GUMBO_TAG_VIDEO:
            case GUMBO_TAG_AUDIO:
            case GUMBO_TAG_SOURCE:
            case GUMBO_TAG_TRACK:
            case GUMBO_TAG_EMBED:
                use = ReferenceUse::Media;
                break;
            default:
                return;
            }
        } else if (name == "poster" && tag == GUMBO_TAG_VIDEO) {
            use = ReferenceUse::Picture;
        } else if (name == "data" && tag == GUMBO_TAG_OBJECT) {
            use = ReferenceUse::Media;
        } else if (name == "background") {
            // Accepted on whichever HTML element carries it, not only on <body>.
            use = ReferenceUse::Picture;
        } else {
            return;
        }
        add(attribute.value, use, valueStart(attribute));
    }

    bool m_complete;
    PageScan m_scan;
};

} // namespace

const char *ReferenceNoun(ReferenceUse use)
{
    switch (use) {
    case ReferenceUse::Link:
        return "link";
    case ReferenceUse::Picture:
        return "picture";
    case ReferenceUse::Stylesheet:
        return "stylesheet";
    case ReferenceUse::Script:
        return "script";
    case ReferenceUse::Frame:
        return "frame";
    case ReferenceUse::Media:
        return "media file";
    case ReferenceUse::Style:
        return "url() in a style";
    default:
        return "reference";
    }
}

// The stack takes the place of recursion, so deeply nested markup cannot exhaust the call stack.
PageScan ScanPage(const GumboInternalOutput &tree, bool complete)
{
    Scan scan(complete);
    std::vector<const GumboNode *> stack{tree.root};
    while (!stack.empty()) {
        const GumboNode *node = stack.back();
        stack.pop_back();
        if (node->type == GUMBO_NODE_COMMENT) {
            scan.comment(node->v.text);
            continue;
        }
        // A <template> node holds its data in v.element just as an ordinary element does. Text
        // outside <style> is dropped here.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboElement &element = node->v.element;
        scan.element(element);
        const bool style =
            element.tag == GUMBO_TAG_STYLE && element.tag_namespace == GUMBO_NAMESPACE_HTML;
        // Children are pushed last to first, so that the first is popped first: A, B, C go on as
        // C, B, A, and all of A's subtree is done before B. The order of the references and the
        // first <meta> depend on it. The loop tests before it decrements, as i is unsigned.
        for (unsigned i = element.children.length; i-- > 0;) {
            const auto *child = static_cast<const GumboNode *>(element.children.data[i]);
            // Style text is handed over at once: when popped from the stack it would look like any
            // other text and be dropped.
            if (style && child->type == GUMBO_NODE_TEXT)
                scan.style(child->v.text);
            else
                stack.push_back(child);
        }
    }
    // Comments before <html> are children of the document, not of its root.
    for (unsigned i = 0; i < tree.document->v.document.children.length; ++i) {
        // The root is among these children too, but only comments are taken, so nothing is scanned
        // twice. Their entries come after those of the tree, whatever their place in the page.
        const auto *child =
            static_cast<const GumboNode *>(tree.document->v.document.children.data[i]);
        if (child->type == GUMBO_NODE_COMMENT)
            scan.comment(child->v.text);
    }
    return scan.take();
}

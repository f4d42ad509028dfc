#include "orvik-check/css_references.h"

#include "orvik-check/ascii.h"

namespace {

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

class Scanner {
  public:
    explicit Scanner(std::string_view css) : m_css(css) {}

    std::vector<CssReference> run()
    {
        while (m_at < m_css.size()) {
            const char c = m_css[m_at];
            if (startsWith("/*")) {
                const std::size_t end = m_css.find("*/", m_at + 2);
                m_at = end == std::string_view::npos ? m_css.size() : end + 2;
            } else if (c == '"' || c == '\'') {
                string(); // a string outside url() and @import names nothing
            } else if (c == '\\') {
                m_at += 2; // an escaped character belongs to the name around it
            } else if (startsWithWord("url(")) {
                m_urlAt = m_at;
                m_at += 4;
                url();
            } else if (startsWithWord("@import")) {
                m_at += 7;
                skipSpace();
                if (startsWithWord("url("))
                    continue; // the url() is found as any other, but is a stylesheet
                if (m_at < m_css.size() && (m_css[m_at] == '"' || m_css[m_at] == '\'')) {
                    const std::size_t at = m_at + 1;
                    m_found.push_back({string(), at, true});
                }
            } else {
                ++m_at;
            }
        }
        return std::move(m_found);
    }

  private:
    bool startsWith(std::string_view s) const { return m_css.substr(m_at).starts_with(s); }

    // s, whatever its letter case, not inside a longer name ("myurl(" is a function of its own).
    bool startsWithWord(std::string_view s) const
    {
        if (m_at + s.size() > m_css.size() || !EqualsIgnoringCase(m_css.substr(m_at, s.size()), s))
            return false;
        if (m_at == 0)
            return true;
        return !isNameChar(m_css[m_at - 1]);
    }

    void skipSpace()
    {
        while (m_at < m_css.size() && isSpace(m_css[m_at]))
            ++m_at;
    }

    // The string at m_at, its quotes taken off; m_at goes past its end.
    std::string string()
    {
        const char quote = m_css[m_at++];
        std::string text;
        while (m_at < m_css.size() && m_css[m_at] != quote && m_css[m_at] != '\n') {
            if (m_css[m_at] == '\\' && m_at + 1 < m_css.size()) {
                ++m_at;
                if (m_css[m_at] == '\n') {
                    ++m_at; // an escaped line end continues the string
                    continue;
                }
            }
            text += m_css[m_at++];
        }
        ++m_at;
        return text;
    }

    void url()
    {
        skipSpace();
        if (m_at < m_css.size() && (m_css[m_at] == '"' || m_css[m_at] == '\'')) {
            const std::size_t at = m_at + 1;
            m_found.push_back({string(), at, importBefore()});
            return;
        }
        const std::size_t at = m_at;
        std::string text;
        while (m_at < m_css.size() && m_css[m_at] != ')' && !isSpace(m_css[m_at])) {
            if (m_css[m_at] == '\\' && m_at + 1 < m_css.size())
                ++m_at;
            text += m_css[m_at++];
        }
        m_found.push_back({text, at, importBefore()});
    }

    // Whether the url() at hand stands right after an @import.
    bool importBefore() const
    {
        std::size_t i = m_urlAt;
        while (i > 0 && isSpace(m_css[i - 1]))
            --i;
        return i >= 7 && EqualsIgnoringCase(m_css.substr(i - 7, 7), "@import");
    }

    std::string_view m_css;
    std::size_t m_at = 0;
    std::size_t m_urlAt = 0; // where the url( at hand begins
    std::vector<CssReference> m_found;
};

} // namespace

std::vector<CssReference> CssReferences(std::string_view css)
{
    return Scanner(css).run();
}

/*
 * Turns the raw bytes of a page into text and reports the encoding used. DecodePage looks for a
 * byte-order mark first, then asks DeclaredCharset, which runs a Prescan over the start of the
 * bytes, and passes the label found to resolve, whose answer picks the decoder. A Prescan moves a
 * single position, m_at, forward through tags and attributes and stops at the first meta tag that
 * yields a charset. Without a usable label the bytes are read as windows-1250.
 */
#include "search/page_encoding.h"

#include "platform/win1250.h"

#include <QStringDecoder>
#include <cctype>
#include <string_view>

namespace {

// A declaration that starts beyond this many bytes goes unseen, and a page without a byte-order
// mark is then read as windows-1250.
constexpr qsizetype PrescanBytes = 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// std::tolower is undefined for negative values, and bytes from 0x80 up are negative where char is
// signed, hence the cast.
char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Reads the bytes of a page's first tags the way the HTML standard's prescan does, only as far as
// it needs: tag names and attributes, comments skipped.
class Prescan {
  public:
    // Only a view is kept, so the bytes must outlive the Prescan.
    explicit Prescan(QByteArrayView bytes) : m_b(bytes.first(std::min(bytes.size(), PrescanBytes)))
    {
    }

    QByteArray charset()
    {
        while (m_at < m_b.size()) {
            if (startsWith("<!--")) {
                // The search starts at the two dashes of the opening, so "<!-->" is already a
                // whole comment. A comment that never closes uses up the rest of the bytes.
                const qsizetype end = m_b.indexOf("-->", m_at + 2);
                m_at = end < 0 ? m_b.size() : end + 3;
            } else if (startsWithTag("<meta")) {
                m_at += 5;
                if (QByteArray found = meta(); !found.isEmpty())
                    return found;
            } else if (m_b[m_at] == '<' && m_at + 1 < m_b.size() &&
                       (std::isalpha(static_cast<unsigned char>(m_b[m_at + 1])) ||
                        (m_b[m_at + 1] == '/' && m_at + 2 < m_b.size() &&
                         std::isalpha(static_cast<unsigned char>(m_b[m_at + 2]))))) {
                while (m_at < m_b.size() && !isSpace(m_b[m_at]) && m_b[m_at] != '>')
                    ++m_at;
                // The attributes of other tags are read and thrown away so that quoted values are
                // stepped over whole: in <a title="<meta charset=x>"> the inner text must not pass
                // for a tag.
                QByteArray name, value;
                while (attribute(name, value)) {
                }
            } else if (startsWith("<!") || startsWith("</") || startsWith("<?")) {
                // Doctypes, processing instructions and end tags without a letter end at the next
                // '>', quotes or not. Comments also begin with "<!", so they have to be tested for
                // earlier.
                const qsizetype end = m_b.indexOf('>', m_at);
                m_at = end < 0 ? m_b.size() : end + 1;
            } else {
                ++m_at;
            }
        }
        return {};
    }

  private:
    // Only the page's bytes are lowered, so s must be given in lower case.
    bool startsWith(std::string_view s) const
    {
        if (m_at + qsizetype(s.size()) > m_b.size())
            return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (lower(m_b[m_at + qsizetype(i)]) != s[i])
                return false;
        return true;
    }
    bool startsWithTag(std::string_view s) const
    {
        // The byte after the name has to end it, or "<metadata" would count as a meta tag.
        const qsizetype after = m_at + qsizetype(s.size());
        return startsWith(s) && after < m_b.size() && (isSpace(m_b[after]) || m_b[after] == '/');
    }

    QByteArray meta()
    {
        QByteArray name, value, charset;
        bool httpEquivContentType = false;
        QByteArray fromContent;
        // The whole tag is read before deciding, as http-equiv may come after content. A charset
        // attribute wins over content, and of several the first that is not empty counts.
        while (attribute(name, value)) {
            if (name == "http-equiv" && value.toLower() == "content-type")
                httpEquivContentType = true;
            else if (name == "content" && fromContent.isEmpty())
                fromContent = charsetInContent(value);
            else if (name == "charset" && charset.isEmpty())
                charset = value;
        }
        if (!charset.isEmpty())
            return charset;
        return httpEquivContentType ? fromContent : QByteArray();
    }

    // One attribute of the tag at hand; false at the tag's end.
    bool attribute(QByteArray &name, QByteArray &value)
    {
        name.clear();
        value.clear();
        while (m_at < m_b.size() && (isSpace(m_b[m_at]) || m_b[m_at] == '/'))
            ++m_at;
        // Stepping over '>' puts the scan behind the tag. At the end of the bytes it leaves m_at
        // one past the size, so loops must test with < rather than !=.
        if (m_at >= m_b.size() || m_b[m_at] == '>') {
            ++m_at;
            return false;
        }
        while (m_at < m_b.size() && m_b[m_at] != '=' && m_b[m_at] != '>' && m_b[m_at] != '/' &&
               !isSpace(m_b[m_at]))
            name += lower(m_b[m_at++]);
        while (m_at < m_b.size() && isSpace(m_b[m_at]))
            ++m_at;
        // An attribute without '=' has an empty value, like disabled in <input disabled name=x>;
        // m_at already stands at the next name. One that runs into the end of the bytes is
        // dropped.
        if (m_at >= m_b.size() || m_b[m_at] != '=')
            return m_at < m_b.size();
        ++m_at;
        while (m_at < m_b.size() && isSpace(m_b[m_at]))
            ++m_at;
        if (m_at < m_b.size() && (m_b[m_at] == '"' || m_b[m_at] == '\'')) {
            const char quote = m_b[m_at++];
            while (m_at < m_b.size() && m_b[m_at] != quote)
                value += m_b[m_at++];
            ++m_at;
        } else {
            while (m_at < m_b.size() && !isSpace(m_b[m_at]) && m_b[m_at] != '>')
                value += m_b[m_at++];
        }
        return true;
    }

    // "text/html; charset=windows-1250" gives "windows-1250".
    static QByteArray charsetInContent(const QByteArray &content)
    {
        // Lowering keeps the length, so positions found in low also hold in content, from which
        // the result is cut with its case kept. In the example above, "charset" is at 11, '=' at
        // 18, and the label runs from 19 to 31.
        const QByteArray low = content.toLower();
        const qsizetype at = low.indexOf("charset");
        if (at < 0)
            return {};
        qsizetype i = at + 7;
        while (i < low.size() && isSpace(low[i]))
            ++i;
        if (i >= low.size() || low[i] != '=')
            return {};
        ++i;
        while (i < low.size() && isSpace(low[i]))
            ++i;
        if (i < low.size() && (low[i] == '"' || low[i] == '\'')) {
            const char quote = low[i++];
            const qsizetype end = low.indexOf(quote, i);
            return end < 0 ? QByteArray() : content.mid(i, end - i);
        }
        qsizetype end = i;
        while (end < low.size() && !isSpace(low[end]) && low[end] != ';')
            ++end;
        return content.mid(i, end - i);
    }

    QByteArrayView m_b;
    qsizetype m_at = 0;
};

// Utf8 and Windows1250 have decoders of their own in DecodePage; Other is left to QStringDecoder
// under the label that resolve leaves behind.
enum class Known { Utf8, Windows1250, Other, Unknown };

// Labels browsers read differently from their plain meaning: every Latin-1 label means
// Windows-1252, and a page cannot really be UTF-16 once its declaration was readable as ASCII.
Known resolve(QByteArray &label)
{
    // The caller's label is rewritten in place, because for Known::Other it becomes both the
    // decoder's name and the reported encoding.
    label = label.trimmed().toLower();
    static const char *const utf8[] = {"utf-8",    "utf8",     "unicode-1-1-utf-8", "utf-16",
                                       "utf-16le", "utf-16be", "unicode",           "ucs-2"};
    for (const char *name : utf8)
        if (label == name)
            return Known::Utf8;
    static const char *const cp1250[] = {"windows-1250", "cp1250", "x-cp1250"};
    for (const char *name : cp1250)
        if (label == name)
            return Known::Windows1250;
    static const char *const latin1[] = {"iso-8859-1", "latin1",    "l1",    "us-ascii",
                                         "ascii",      "iso8859-1", "cp819", "windows-1252",
                                         "cp1252",     "x-cp1252",  "ibm819"};
    for (const char *name : latin1)
        if (label == name) {
            label = "windows-1252";
            return Known::Other;
        }
    return QStringDecoder(label.constData()).isValid() ? Known::Other : Known::Unknown;
}

QString decodeWith(QStringDecoder decoder, QByteArrayView bytes)
{
    // decode() gives back a lazy object that refers to the decoder. Converting it to QString here
    // runs the decoding while the decoder still exists.
    return decoder.decode(bytes);
}

} // namespace

QByteArray DeclaredCharset(QByteArrayView bytes)
{
    return Prescan(bytes).charset();
}

DecodedPage DecodePage(QByteArrayView bytes)
{
    DecodedPage page;
    // Assumed true for every way out; only the Known::Unknown case takes it back.
    page.fromDeclared = true;
    // A mark outranks any declaration in the page, and sliced() keeps it out of the text.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        page.encoding = QStringLiteral("UTF-8");
        page.text = QString::fromUtf8(bytes.sliced(3));
        return page;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        page.encoding = little ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
        page.text = decodeWith(
            QStringDecoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE),
            bytes.sliced(2));
        return page;
    }
    QByteArray label = DeclaredCharset(bytes);
    // resolve changes label, so the spelling in the page is kept for unknownCharset.
    const QByteArray declared = label;
    switch (label.isEmpty() ? Known::Unknown : resolve(label)) {
    case Known::Utf8:
        page.encoding = QStringLiteral("UTF-8");
        page.text = QString::fromUtf8(bytes);
        return page;
    case Known::Windows1250:
        // Shares the decoding below with the default, but fromDeclared stays true.
        break;
    case Known::Other:
        page.encoding = QString::fromLatin1(label);
        page.text = decodeWith(QStringDecoder(label.constData()), bytes);
        return page;
    case Known::Unknown:
        // Empty when the page declared nothing, which tells that case from a label that was not
        // recognised.
        page.unknownCharset = QString::fromLatin1(declared);
        page.fromDeclared = false;
        break;
    }
    page.encoding = QStringLiteral("windows-1250");
    page.text = DecodeWindows1250(std::string_view(bytes.data(), std::size_t(bytes.size())));
    return page;
}

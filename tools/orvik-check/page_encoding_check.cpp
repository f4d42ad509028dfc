/*
 * Compares the bytes of a parsed page with the encoding decided for it and reports at most one
 * finding per page. The text is walked once as UTF-8, which tells whether it holds characters
 * beyond ASCII and where the first invalid byte stands. Pages in other known encodings, or with an
 * unknown charset, leave before that walk. The rest are judged in a fixed order: declared UTF-8,
 * declared Windows-1250, a declaration that came too late, none at all.
 */
#include "orvik-check/page_encoding_check.h"

#include "platform/utf8_sequence.h"
#include "search/page_encoding.h"
#include "search/page_text.h"

#include <algorithm>

namespace {

struct Utf8Reading {
    bool multiByte = false;   // at least one character beyond ASCII
    std::size_t invalid = 0;  // invalid sequences
    int line = 0, column = 0; // of the first
    unsigned char firstByte = 0;
};

// Lines and columns start at 1, and a column is a character, not a byte. An invalid byte counts as
// one column and the walk resumes at the very next byte, so valid text after it is still read.
Utf8Reading readUtf8(std::string_view bytes)
{
    Utf8Reading reading;
    int line = 1, column = 1;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            // Only the first invalid byte leaves its place and value; later ones just raise the
            // count.
            if (reading.invalid++ == 0) {
                reading.line = line;
                reading.column = column;
                reading.firstByte = static_cast<unsigned char>(bytes[at]);
            }
            ++column;
            ++at;
            continue;
        }
        reading.multiByte |= length > 1;
        if (bytes[at] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        at += length;
    }
    return reading;
}

std::string byteText(unsigned char b)
{
    // b must be unsigned: a negative char would index before the table. 0xE9 gives digits 14 and
    // 9, so "0xE9".
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

} // namespace

void CheckPageEncoding(const ParsedPage &page, const std::string &name, int metaLine,
                       int metaColumn, std::vector<Finding> &findings)
{
    std::string_view bytes(page.bytes.data(), static_cast<std::size_t>(page.bytes.size()));
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    if (bom)
        bytes.remove_prefix(3);
    // A page read only in part may end inside a character.
    if (page.cut)
        bytes.remove_suffix(std::min<std::size_t>(3, bytes.size()));
    const bool utf16 = page.encoding.startsWith(QLatin1String("UTF-16"));
    if (utf16 || (page.declared && page.encoding != QLatin1String("UTF-8") &&
                  page.encoding != QLatin1String("windows-1250")))
        return; // another encoding the reader's browser knows
    // Must come before the metaLine test below: an unknown charset near the top also has a <meta>,
    // and would be reported as standing too late.
    if (!page.declared && !DeclaredCharset(page.bytes).isEmpty())
        return; // a charset nobody knows, which search's note names
    const Utf8Reading utf8 = readUtf8(bytes);
    const auto add = [&](int line, int column, Severity severity, std::string message) {
        findings.push_back({name, line, severity, std::move(message), column});
    };
    if (page.declared && page.encoding == QLatin1String("UTF-8")) {
        // The count in brackets leaves out the byte already named: 1 invalid adds nothing, 2 add
        // "1 more place", 5 add "4 more places".
        if (utf8.invalid > 0)
            add(utf8.line, utf8.column, Severity::Error,
                std::string(bom ? "begins with a UTF-8 byte-order mark" : "declares UTF-8") +
                    ", but byte " + byteText(utf8.firstByte) + " is no UTF-8" +
                    (utf8.invalid == 1 ? std::string()
                     : utf8.invalid == 2
                         ? std::string(" (and 1 more place)")
                         : " (and " + std::to_string(utf8.invalid - 1) + " more places)") +
                    ": the reader sees \"\xEF\xBF\xBD\" in its place; save the page as UTF-8");
        return;
    }
    // Plain ASCII reads the same in both encodings, so it proves nothing; only valid multi-byte
    // characters show that the text is UTF-8.
    const bool looksUtf8 = utf8.multiByte && utf8.invalid == 0;
    if (page.declared) { // Windows-1250
        if (looksUtf8)
            add(0, 0, Severity::Warning,
                "declares windows-1250, but its text is UTF-8: the reader sees garbled letters; "
                "declare <meta charset=\"utf-8\">");
        return;
    }
    // Nothing was declared as far as the viewer sees, yet the parser met a <meta> with a charset,
    // so it stands beyond the part that counts.
    if (metaLine > 0) {
        add(metaLine, metaColumn, Severity::Warning,
            "declares its charset after the first 1024 bytes, where the viewer does not look: "
            "it reads the page as Windows-1250; put <meta charset> first in <head>");
        return;
    }
    if (looksUtf8)
        add(0, 0, Severity::Warning,
            "declares no encoding, and its text is UTF-8: the viewer reads it as Windows-1250, "
            "and the reader sees garbled letters; add <meta charset=\"utf-8\">");
    else
        add(0, 0, Severity::Note,
            "declares no encoding: the viewer and search read it as Windows-1250; add "
            "<meta charset=\"utf-8\"> (or \"windows-1250\")");
}

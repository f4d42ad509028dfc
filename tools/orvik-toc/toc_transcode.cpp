/*
 * Converts the table of contents line by line in both directions and collects problems with their
 * positions instead of stopping at the first. Both directions share eachLine, which strips the
 * line ends, so each converter adds its own: CR LF for encode, LF for decode. Encode gives up all
 * output if there is a problem, while decode keeps its output.
 */
#include "toc_transcode.h"

#include "platform/utf8_sequence.h"
#include "platform/win1250.h"

#include <QString>
#include <cstdio>

namespace {

// At least four hex digits: 0x159 gives "U+0159", 0x1F600 gives "U+1F600".
std::string codePoint(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The lines of text without their line ends ("\n", or "\r\n"), and whether the last one had one.
template <typename Each> void eachLine(std::string_view text, Each each)
{
    // For "a\r\nb" this passes "a" with ended true, then "b" with ended false. Text that ends in a
    // line feed yields no extra empty line, and empty text yields no call.
    for (std::size_t begin = 0, number = 1; begin < text.size(); ++number) {
        std::size_t end = text.find('\n', begin);
        const bool ended = end != std::string_view::npos;
        if (!ended)
            end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        // A carriage return is dropped only before a line feed; elsewhere it is part of the text.
        if (ended && line.ends_with('\r'))
            line.remove_suffix(1);
        each(static_cast<int>(number), line, ended);
        begin = end + 1;
    }
}

} // namespace

Transcoded EncodeToc(std::string_view utf8)
{
    Transcoded out;
    if (utf8.starts_with("\xEF\xBB\xBF"))
        utf8.remove_prefix(3);
    eachLine(utf8, [&](int number, std::string_view line, bool ended) {
        // Where the bytes stop being UTF-8, by column; the rest of such a line is not encoded.
        int column = 1;
        // Steps a whole sequence at a time, so a two-byte letter moves the column by one. fromUtf8
        // would silently put replacement characters for bad bytes, so they must be caught here.
        for (std::size_t at = 0; at < line.size(); ++column) {
            const std::size_t length = Utf8SequenceLength(line, at);
            if (length == 0) {
                char byte[8];
                std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[at]));
                out.problems.push_back(
                    {number, column, std::string("byte ") + byte + " is no UTF-8"});
                // Leaves only this line's callback; later lines are still checked.
                return;
            }
            at += length;
        }
        const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        std::vector<qsizetype> unmappable;
        out.bytes += EncodeWindows1250(text, unmappable);
        for (const qsizetype at : unmappable) {
            // Columns count characters: a pair of surrogates is one.
            int col = 1;
            // Only the low half of a pair is counted: with a pair at indexes 1 and 2, a character
            // at index 3 is in column 3.
            for (qsizetype i = 0; i < at; ++i)
                if (!text[i].isHighSurrogate())
                    ++col;
            const char32_t c = text[at].isHighSurrogate() && at + 1 < text.size()
                                   ? QChar::surrogateToUcs4(text[at], text[at + 1])
                                   : text[at].unicode();
            // Control characters below 0xA0 would not show in a message, so only their code is
            // given.
            const QString shown = c < 0xA0 ? QString() : QString::fromUcs4(&c, 1);
            out.problems.push_back(
                {number, col,
                 (shown.isEmpty() ? std::string() : "\"" + shown.toStdString() + "\" ") + "(" +
                     codePoint(c) + ") cannot be written in Windows-1250"});
        }
        if (ended)
            out.bytes += "\r\n";
    });
    // Cleared only after the last line, so that one run reports the problems of all lines.
    if (!out.problems.empty())
        out.bytes.clear();
    return out;
}

Transcoded DecodeToc(std::string_view windows1250)
{
    Transcoded out;
    eachLine(windows1250, [&](int number, std::string_view line, bool ended) {
        for (std::size_t at = 0; at < line.size(); ++at) {
            const auto b = static_cast<unsigned char>(line[at]);
            // One byte is one character here, so the column is the byte offset plus one.
            if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) {
                char byte[8];
                std::snprintf(byte, sizeof byte, "0x%02X", b);
                out.problems.push_back(
                    {number, static_cast<int>(at) + 1,
                     std::string("byte ") + byte + " is not defined in Windows-1250"});
            }
        }
        out.bytes += DecodeWindows1250(line).toStdString();
        if (ended)
            out.bytes += '\n';
    });
    return out;
}

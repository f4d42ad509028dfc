/*
 * Both functions decode their bytes into a QString, by Windows-1250 or by UTF-8, and share one
 * routine that quotes it and escapes control characters.
 */
#include "orvik-check/shown_text.h"

#include "platform/win1250.h"

namespace {

std::string quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Covers DEL and the controls up to U+009F too; padding to two digits makes a TAB "\x09".
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            out += QStringLiteral("\\x") +
                   QString::number(static_cast<unsigned>(u), 16).rightJustified(2, '0').toUpper();
        else
            out += c;
    }
    out += QChar('"');
    return out.toStdString();
}

} // namespace

std::string Shown(std::string_view bytes)
{
    return quoted(DecodeWindows1250(bytes));
}

std::string ShownName(std::string_view name)
{
    return quoted(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

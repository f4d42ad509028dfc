#include "platform/win1250.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Opening a converter costs far more than decoding a caption, so each thread keeps one.
// ICU passes the five bytes the code page leaves undefined through as C1 controls.
QStringDecoder *decoder()
{
    thread_local QStringDecoder windows1250("windows-1250");
    return windows1250.isValid() ? &windows1250 : nullptr;
}

} // namespace

QString DecodeWindows1250(std::string_view bytes)
{
    // Plain ASCII, most English captions, needs no code page at all.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder *windows1250 = decoder();
    if (!windows1250)
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    windows1250->resetState();
    const QString text =
        windows1250->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The decoder leaves room to spare, and captions are kept for the whole run. A fresh copy of
    // the exact size, rather than shrinking in place, leaves no slivers of free memory between
    // them.
    return QString(text.constData(), text.size());
}

QChar *DecodeWindows1250Into(std::string_view bytes, QChar *out)
{
    QStringDecoder *windows1250 = isAscii(bytes) ? nullptr : decoder();
    if (!windows1250)
        return std::transform(bytes.begin(), bytes.end(), out,
                              [](char c) { return QChar(static_cast<unsigned char>(c)); });
    windows1250->resetState();
    return windows1250->appendToBuffer(
        out, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string EncodeWindows1250(QStringView text, std::vector<qsizetype> &unmappable)
{
    // The table is the decoder's: each byte read once, its character mapped back to it.
    static const std::unordered_map<char16_t, char> table = [] {
        std::unordered_map<char16_t, char> reverse;
        for (int b = 0x80; b <= 0xFF; ++b) {
            if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98)
                continue; // undefined in the code page
            const char byte = static_cast<char>(b);
            const QString decoded = DecodeWindows1250(std::string_view(&byte, 1));
            if (decoded.size() == 1)
                reverse.emplace(decoded.front().unicode(), byte);
        }
        return reverse;
    }();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            bytes += static_cast<char>(u);
            continue;
        }
        if (const auto found = table.find(u); found != table.end()) {
            bytes += found->second;
            continue;
        }
        unmappable.push_back(i);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character beyond the first plane
    }
    return bytes;
}

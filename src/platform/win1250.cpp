#include "platform/win1250.h"

#include <QStringDecoder>

#include <algorithm>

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

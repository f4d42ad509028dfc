#include "platform/win1250.h"

#include <QStringDecoder>

#include <algorithm>

QString DecodeWindows1250(std::string_view bytes)
{
    // Opening a converter costs far more than decoding a caption, so each thread keeps one.
    // ICU passes the five bytes the code page leaves undefined through as C1 controls.
    // Plain ASCII, most English captions, needs no code page at all.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    thread_local QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    decoder.resetState();
    const QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The decoder leaves room to spare, and captions are kept for the whole run. A fresh copy of
    // the exact size, rather than shrinking in place, leaves no slivers of free memory between them.
    return QString(text.constData(), text.size());
}

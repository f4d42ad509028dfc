/*
 * Judges caption bytes in two independent ways: as UTF-8 saved by mistake, and as Windows-1250
 * holding codes that encoding leaves undefined. The codes found can then be spelled out in hex for
 * a message.
 */
#include "orvik-check/caption_encoding.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstdio>

std::optional<QString> MistakenUtf8(std::string_view bytes)
{
    const bool multiByte = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Pure ASCII reads the same in both encodings, so it is no evidence of a mistake.
    if (!multiByte)
        return std::nullopt;
    // Stateless: a sequence cut short at the end is an error, not the start of more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::vector<unsigned char> UndefinedWindows1250Bytes(std::string_view bytes)
{
    std::vector<unsigned char> found;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const bool undefined = b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
        // A linear search is enough, as the list can hold five values at most.
        if (undefined && std::find(found.begin(), found.end(), b) == found.end())
            found.push_back(b);
    }
    return found;
}

std::string ByteList(const std::vector<unsigned char> &bytes)
{
    std::string out;
    for (const unsigned char b : bytes) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(b));
        out += (out.empty() ? "" : ", ") + std::string(text);
    }
    return out;
}

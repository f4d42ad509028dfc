#include "search/snippet_text.h"

#include <cstdint>
#include <zlib.h>

namespace {

// A 4 KB window and little hash memory: page text repeats itself at short distances.
constexpr int WindowBits = 12;
constexpr int MemoryLevel = 2;

struct Deflater {
    z_stream stream{};
    bool ready =
        deflateInit2(&stream, 1, Z_DEFLATED, -WindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    ~Deflater() { deflateEnd(&stream); }
};

struct Inflater {
    z_stream stream{};
    bool ready = inflateInit2(&stream, -WindowBits) == Z_OK;
    ~Inflater() { inflateEnd(&stream); }
};

} // namespace

QByteArray PackSnippetText(QStringView text)
{
    thread_local Deflater deflater;
    const QByteArray utf8 = text.toUtf8();
    if (!deflater.ready || utf8.isEmpty())
        return {};
    z_stream &z = deflater.stream;
    deflateReset(&z);
    // The text's length first, so that unpacking makes room once.
    QByteArray packed(4 + qsizetype(deflateBound(&z, uLong(utf8.size()))), '\0');
    const auto length = std::uint32_t(utf8.size());
    for (int i = 0; i < 4; ++i)
        packed[i] = char(length >> (8 * i));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(utf8.constData()));
    z.avail_in = uInt(utf8.size());
    z.next_out = reinterpret_cast<Bytef *>(packed.data() + 4);
    z.avail_out = uInt(packed.size() - 4);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        return {};
    packed.truncate(4 + qsizetype(z.total_out));
    return packed;
}

QString UnpackSnippetText(const QByteArray &packed)
{
    thread_local Inflater inflater;
    if (!inflater.ready || packed.size() < 4)
        return {};
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= std::uint32_t(std::uint8_t(packed[i])) << (8 * i);
    // No page's text start is longer than the snippets keep (16,384 characters, 4 bytes each).
    if (length > (1u << 16))
        return {};
    z_stream &z = inflater.stream;
    inflateReset(&z);
    QByteArray utf8(qsizetype(length), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData() + 4));
    z.avail_in = uInt(packed.size() - 4);
    z.next_out = reinterpret_cast<Bytef *>(utf8.data());
    z.avail_out = uInt(length);
    if (inflate(&z, Z_FINISH) != Z_STREAM_END || z.total_out != length)
        return {};
    return QString::fromUtf8(utf8);
}

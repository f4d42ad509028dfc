#include "search/snippet_text.h"

#include <zstd.h>

namespace {

// Level 2: about the size deflate gave, at a quarter of its time for a page of a few kilobytes,
// and unpacked three times as fast when a query reads the best pages' texts.
constexpr int Level = 2;
// No page's text start is longer than the snippets keep (16,384 characters, 4 bytes each).
constexpr unsigned long long MostBytes = 1u << 16;

struct Compressor {
    ZSTD_CCtx *context = ZSTD_createCCtx();
    Compressor()
    {
        if (context)
            ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, Level);
    }
    ~Compressor() { ZSTD_freeCCtx(context); }
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;
};

struct Decompressor {
    ZSTD_DCtx *context = ZSTD_createDCtx();
    Decompressor() = default;
    ~Decompressor() { ZSTD_freeDCtx(context); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

} // namespace

QByteArray PackSnippetText(QStringView text)
{
    thread_local Compressor compressor;
    const QByteArray utf8 = text.toUtf8();
    if (!compressor.context || utf8.isEmpty())
        return {};
    // The frame records the text's length, so that unpacking makes room once.
    QByteArray packed(qsizetype(ZSTD_compressBound(std::size_t(utf8.size()))), '\0');
    const std::size_t made =
        ZSTD_compress2(compressor.context, packed.data(), std::size_t(packed.size()),
                       utf8.constData(), std::size_t(utf8.size()));
    if (ZSTD_isError(made))
        return {};
    packed.truncate(qsizetype(made));
    return packed;
}

QString UnpackSnippetText(const QByteArray &packed)
{
    thread_local Decompressor decompressor;
    if (!decompressor.context || packed.isEmpty())
        return {};
    const unsigned long long length =
        ZSTD_getFrameContentSize(packed.constData(), std::size_t(packed.size()));
    if (length == ZSTD_CONTENTSIZE_UNKNOWN || length == ZSTD_CONTENTSIZE_ERROR ||
        length > MostBytes)
        return {};
    QByteArray utf8(qsizetype(length), '\0');
    const std::size_t made =
        ZSTD_decompressDCtx(decompressor.context, utf8.data(), std::size_t(utf8.size()),
                            packed.constData(), std::size_t(packed.size()));
    if (ZSTD_isError(made) || made != length)
        return {};
    return QString::fromUtf8(utf8);
}

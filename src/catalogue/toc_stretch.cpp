#include "catalogue/toc_stretch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t ReadBlock = 64 * 1024;

// Appends up to size bytes from offset. False once the input ended or failed (failed is then set).
bool readMore(const TocBytes &bytes, std::uint64_t offset, std::size_t size, std::string &buffer,
              bool &failed)
{
    const std::size_t old = buffer.size();
    buffer.resize(old + size);
    std::size_t got = 0;
    while (got < size) {
        const std::ptrdiff_t n = bytes.read(offset + got, buffer.data() + old + got, size - got);
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    buffer.resize(old + got);
    return got == size;
}

std::size_t findLF(const std::string &buffer, std::size_t from, std::size_t to)
{
    if (from >= to)
        return std::string::npos;
    const void *at = std::memchr(buffer.data() + from, '\n', to - from);
    return at ? static_cast<std::size_t>(static_cast<const char *>(at) - buffer.data())
              : std::string::npos;
}

// One line without its LF; false when it is the end-of-file mark.
bool takeLine(char *text, std::size_t length, StretchLines &lines)
{
    if (std::memchr(text, '\r', length))
        length = static_cast<std::size_t>(std::remove(text, text + length, '\r') - text);
    if (const void *mark = std::memchr(text, kCtrlZ, length)) {
        if (mark == text)
            return false;
        length = static_cast<std::size_t>(static_cast<const char *>(mark) - text);
    }
    const TocLine line = ParseTocLine(std::string_view(text, length));
    if (line.kind == TocLineKind::Topic)
        lines.topics.push_back(line);
    return true;
}

} // namespace

std::ptrdiff_t TocFileBytes::read(std::uint64_t offset, char *out, std::size_t size) const
{
    const auto readAt = [this](std::uint64_t at, char *to, std::size_t n) {
        for (;;) {
            const ssize_t got = ::pread(m_handle, to, n, static_cast<off_t>(at));
            if (got >= 0 || errno != EINTR)
                return static_cast<std::ptrdiff_t>(got);
        }
    };
    if (size > 0 && offset >= m_limit) {
        // Past the limit only the end of the file will do: one byte more is too much.
        char beyond;
        return readAt(offset, &beyond, 1) == 0 ? 0 : -1;
    }
    if (offset < m_limit)
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_limit - offset));
    return readAt(offset, out, size);
}

std::ptrdiff_t TocMemoryBytes::read(std::uint64_t offset, char *out, std::size_t size) const
{
    if (offset >= m_bytes.size())
        return 0;
    const std::size_t n = std::min<std::size_t>(size, m_bytes.size() - offset);
    std::memcpy(out, m_bytes.data() + offset, n);
    return static_cast<std::ptrdiff_t>(n);
}

void ReadStretch(const TocBytes &bytes, std::uint64_t begin, std::uint64_t end, std::string &buffer,
                 StretchLines &lines)
{
    lines.topics.clear();
    lines.endOfFile = lines.failed = false;
    buffer.clear();

    // buffer[i] is byte from + i. The byte before the stretch tells whether a line begins at its
    // first byte; lines begin at indexes below limit.
    const std::uint64_t from = begin == 0 ? 0 : begin - 1;
    const bool toTheEnd = end == StretchToTheEnd;
    const std::size_t limit = toTheEnd ? std::string::npos : static_cast<std::size_t>(end - from);
    bool more = readMore(bytes, from, toTheEnd ? ReadBlock : limit, buffer, lines.failed);
    while (toTheEnd && more)
        more = readMore(bytes, from + buffer.size(), std::max(ReadBlock, buffer.size()), buffer,
                        lines.failed);

    std::size_t start = 0;
    if (begin > 0) {
        // A line begins after a LF; one right before the limit would begin the next stretch.
        const std::size_t lf = findLF(buffer, 0, std::min(limit - 1, buffer.size()));
        if (lf == std::string::npos)
            return; // a line from an earlier stretch runs through the whole of this one
        start = lf + 1;
    }
    if (!toTheEnd) {
        // On to the LF that ends the last line beginning in the stretch, however long it is.
        std::size_t scanned = limit - 1;
        while (more && findLF(buffer, scanned, buffer.size()) == std::string::npos) {
            scanned = buffer.size();
            more = readMore(bytes, from + buffer.size(), std::max(ReadBlock, buffer.size()), buffer,
                            lines.failed);
        }
    }

    while (start < limit) {
        const std::size_t lf = findLF(buffer, start, buffer.size());
        if (lf == std::string::npos) {
            // The last line of the input, without a line end; half a line when reading failed.
            if (!lines.failed && start < buffer.size() &&
                !takeLine(buffer.data() + start, buffer.size() - start, lines))
                lines.endOfFile = true;
            return;
        }
        if (!takeLine(buffer.data() + start, lf - start, lines)) {
            lines.endOfFile = true;
            return;
        }
        start = lf + 1;
    }
}

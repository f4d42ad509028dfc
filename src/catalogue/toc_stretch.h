#pragma once
// One stretch of a table-of-contents file, read on its own: the file is cut into stretches by
// bytes, and a stretch holds the lines that begin in it, however far they run on. Its lines
// follow the rules of LineSplitter: a line ends at LF, every CR is dropped, and Ctrl-Z ends the
// file at the start of a line or cuts the rest of a line off.

#include "catalogue/toc_line.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a table of contents, read at any offset: an open file or bytes in memory.
class TocBytes {
  public:
    virtual ~TocBytes() = default;
    // Up to size bytes from offset into out: how many were read (fewer only at the end), 0 at the
    // end, -1 when reading failed.
    virtual std::ptrdiff_t read(std::uint64_t offset, char *out, std::size_t size) const = 0;
};

class TocFileBytes : public TocBytes {
  public:
    // A file that has more than limit bytes (it grew after it was opened) fails to be read there.
    explicit TocFileBytes(int handle,
                          std::uint64_t limit = std::numeric_limits<std::uint64_t>::max())
        : m_handle(handle), m_limit(limit)
    {
    }
    std::ptrdiff_t read(std::uint64_t offset, char *out, std::size_t size) const override;

  private:
    int m_handle;
    std::uint64_t m_limit;
};

class TocMemoryBytes : public TocBytes {
  public:
    explicit TocMemoryBytes(std::string_view bytes) : m_bytes(bytes) {}
    std::ptrdiff_t read(std::uint64_t offset, char *out, std::size_t size) const override;

  private:
    std::string_view m_bytes;
};

constexpr std::uint64_t StretchToTheEnd = std::numeric_limits<std::uint64_t>::max();

// What one stretch held.
struct StretchLines {
    std::vector<TocLine> topics; // its topic lines in file order; they point into the buffer
    bool endOfFile = false;      // a Ctrl-Z at the start of one of its lines ends the file there
    bool failed = false;         // reading failed; the lines read whole before it are kept
};

// Reads the lines that begin at byte begin or later and before byte end (StretchToTheEnd: up to
// the end of the input) into lines, with buffer holding the bytes they point into.
void ReadStretch(const TocBytes &bytes, std::uint64_t begin, std::uint64_t end, std::string &buffer,
                 StretchLines &lines);

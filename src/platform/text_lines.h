#pragma once
// Splits the bytes of a table-of-contents file into lines: a line ends at LF or CR LF, a CR that
// is not followed by LF is dropped, and Ctrl-Z (byte 26) ends the file at the start of a line or
// cuts the rest of a line off. Bytes are fed in chunks so a file of any size streams through.

#include "platform/regular_file.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// Told of the bytes a LineSplitter drops, so that a tool checking a file can point at them. Lines
// count from 1, one for each line delivered.
class LineSplitterObserver {
public:
    virtual ~LineSplitterObserver() = default;
    // A CR not followed by LF, after `column` bytes of the line's text.
    virtual void loneCR(int line, std::size_t column) = 0;
    // A Ctrl-Z at byte `offset` of the input: at the start of a line it ends the file, otherwise it
    // cuts the line there.
    virtual void ctrlZ(int line, bool endsFile, std::uint64_t offset) = 0;
};

class LineSplitter {
public:
    using LineHandler = std::function<void(const std::string &line)>;

    explicit LineSplitter(LineHandler onLine, LineSplitterObserver *observer = nullptr)
        : m_onLine(std::move(onLine)), m_observer(observer)
    {
    }

    // Feeds the next bytes. Returns false once an end-of-file mark was seen: nothing more counts.
    bool feed(std::string_view bytes);
    // Delivers a last line that has no line end.
    void finish();
    bool ended() const { return m_ended; }

private:
    void endLine();
    void dropLoneCR();

    LineHandler m_onLine;
    LineSplitterObserver *m_observer;
    std::string m_line;
    int m_lineNumber = 1;
    std::uint64_t m_offset = 0; // bytes fed before the current chunk
    bool m_pendingCR = false; // a CR whose meaning depends on the next byte
    bool m_cut = false;       // a Ctrl-Z cut this line: skip to its end
    bool m_ended = false;
};

enum class ReadResult { Ok, Missing, Failed };

// Reads the file at path through a LineSplitter, line by line. Missing: nothing is at the path;
// Failed: it is no regular file, or larger than maxBytes, or it cannot be opened, or a read fails
// part-way, after some lines may have been delivered.
ReadResult ReadTextLines(const std::string &path, const LineSplitter::LineHandler &onLine,
                         LineSplitterObserver *observer = nullptr,
                         std::uint64_t maxBytes = MaxTocFileBytes);

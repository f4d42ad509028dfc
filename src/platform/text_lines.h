#pragma once
// Splits the bytes of a table-of-contents file into lines: a line ends at LF or CR LF, a CR that
// is not followed by LF is dropped, and Ctrl-Z (byte 26) ends the file at the start of a line or
// cuts the rest of a line off. Bytes are fed in chunks so a file of any size streams through.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

class LineSplitter {
public:
    using LineHandler = std::function<void(const std::string &line)>;

    explicit LineSplitter(LineHandler onLine) : m_onLine(std::move(onLine)) {}

    // Feeds the next bytes. Returns false once an end-of-file mark was seen: nothing more counts.
    bool feed(std::string_view bytes);
    // Delivers a last line that has no line end.
    void finish();
    bool ended() const { return m_ended; }

private:
    void endLine();

    LineHandler m_onLine;
    std::string m_line;
    bool m_pendingCR = false; // a CR whose meaning depends on the next byte
    bool m_cut = false;       // a Ctrl-Z cut this line: skip to its end
    bool m_ended = false;
};

enum class ReadResult { Ok, Missing, Failed };

// Reads the file at path through a LineSplitter, line by line. Missing: no file can be opened at
// the path; Failed: a read error part-way, after some lines may have been delivered.
ReadResult ReadTextLines(const std::string &path, const LineSplitter::LineHandler &onLine);

/*
 * Turns a stream of byte blocks into text lines and reports dropped bytes to an optional observer.
 * ReadTextLines opens the file, feeds each block to a LineSplitter and calls finish() once reading
 * has ended well. The splitter keeps its state between blocks, so a line or a CR LF pair may be
 * split anywhere.
 */
#include "platform/text_lines.h"

#include <cerrno>
#include <unistd.h>

namespace {
constexpr char kCtrlZ = 26;
}

bool LineSplitter::feed(std::string_view bytes)
{
    const std::uint64_t start = m_offset;
    m_offset += bytes.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (m_ended)
            return false;
        // The CR is judged by the byte after it, even in the next block: "ab\r" and then "\n"
        // deliver "ab" once. In "\r\r\n" the first CR is dropped and the second belongs to the
        // line end.
        if (m_pendingCR) {
            m_pendingCR = false;
            if (c == '\n') {
                endLine();
                continue;
            }
            dropLoneCR();
        }
        if (c == '\r') {
            m_pendingCR = true;
        } else if (c == '\n') {
            endLine();
        } else if (m_cut) {
            // rest of a line cut short by Ctrl-Z
        } else if (c == kCtrlZ) {
            if (m_line.empty())
                m_ended = true; // at the start of a line it ends the file
            else
                m_cut = true;
            if (m_observer)
                m_observer->ctrlZ(m_lineNumber, m_ended, start + i);
        } else {
            m_line.push_back(c);
        }
    }
    return !m_ended;
}

// The handler gets a reference to m_line, which is cleared right afterwards, so it must copy what
// it wants to keep.
void LineSplitter::endLine()
{
    m_cut = false;
    m_onLine(m_line);
    m_line.clear();
    ++m_lineNumber;
}

void LineSplitter::dropLoneCR()
{
    // a lone CR is dropped and does not end the line
    if (m_observer && !m_cut)
        m_observer->loneCR(m_lineNumber, m_line.size());
}

void LineSplitter::finish()
{
    if (m_ended)
        return;
    if (m_pendingCR) {
        m_pendingCR = false;
        dropLoneCR();
    }
    // Input that ended with LF leaves m_line empty, so no extra empty line is delivered.
    if (!m_line.empty())
        endLine();
    m_ended = true;
}

ReadResult ReadTextLines(const std::string &path, const LineSplitter::LineHandler &onLine,
                         LineSplitterObserver *observer, std::uint64_t maxBytes)
{
    const RegularFile file = OpenRegularFile(path, maxBytes);
    if (file.status == RegularFileStatus::Missing)
        return ReadResult::Missing;
    if (file.status != RegularFileStatus::Ok)
        return ReadResult::Failed;

    LineSplitter splitter(onLine, observer);
    const ReadResult result = ReadHandle(file.handle, maxBytes,
                                         [&](std::string_view block) {
                                             splitter.feed(block);
                                             return !splitter.ended();
                                         }) == HandleRead::Ok
                                  ? ReadResult::Ok
                                  : ReadResult::Failed;
    ::close(file.handle);
    // After a failed read the unfinished last line is held back, as it may be incomplete.
    if (result == ReadResult::Ok)
        splitter.finish();
    return result;
}

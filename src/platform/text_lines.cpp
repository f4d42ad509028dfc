#include "platform/text_lines.h"

#include <cerrno>
#include <memory>

namespace {
constexpr char kCtrlZ = 26;
}

bool LineSplitter::feed(std::string_view bytes)
{
    for (const char c : bytes) {
        if (m_ended)
            return false;
        if (m_pendingCR) {
            m_pendingCR = false;
            if (c == '\n') {
                endLine();
                continue;
            }
            // a lone CR is dropped and does not end the line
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
        } else {
            m_line.push_back(c);
        }
    }
    return !m_ended;
}

void LineSplitter::endLine()
{
    m_cut = false;
    m_onLine(m_line);
    m_line.clear();
}

void LineSplitter::finish()
{
    if (m_ended)
        return;
    m_pendingCR = false;
    if (!m_line.empty())
        endLine();
    m_ended = true;
}

ReadResult ReadTextLines(const std::string &path, const LineSplitter::LineHandler &onLine)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;

    LineSplitter splitter(onLine);
    char buffer[64 * 1024];
    while (!splitter.ended()) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        if (n > 0)
            splitter.feed(std::string_view(buffer, n));
        if (n < sizeof buffer) {
            if (std::ferror(file.get()))
                return ReadResult::Failed;
            break;
        }
    }
    splitter.finish();
    return ReadResult::Ok;
}

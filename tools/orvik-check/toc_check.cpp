#include "orvik-check/toc_check.h"

#include "orvik-check/toc_line_check.h"
#include "platform/regular_file.h"

#include <unistd.h>

namespace {

// Lines holding anything but line ends in the file after byte offset, read as the table of
// contents is read: a regular file of at most its limit, or nothing.
int linesAfter(const std::string &path, std::uint64_t offset)
{
    const RegularFile file = OpenRegularFile(path, MaxTocFileBytes);
    if (file.handle < 0)
        return 0;
    int lines = 0;
    bool text = false;
    if (::lseek(file.handle, static_cast<off_t>(offset + 1), SEEK_SET) >= 0)
        ReadHandle(file.handle, MaxTocFileBytes, [&](std::string_view block) {
            for (const char c : block) {
                if (c == '\n') {
                    lines += text;
                    text = false;
                } else if (c != '\r') {
                    text = true;
                }
            }
            return true;
        });
    ::close(file.handle);
    return lines + text;
}

} // namespace

void TocCheck::tocLine(int number, std::string_view text, const TocLine &line,
                       const TocPlacement *placement)
{
    if (m_loneCRs.line == number)
        reportLoneCRs(text.size());
    if (m_cutLine == number)
        m_findings.atLine(number, Severity::Warning,
                          "Ctrl-Z cuts the line short: the rest of it is skipped");
    CheckTocLine(number, text, line, m_findings);
    if (placement) {
        m_placement.placed(number, line.level, *placement, m_findings);
        // Only the node's pointer is kept, so the tree must outlive the list of topics.
        m_topics.push_back({number, placement->node});
        // The checks read captions from the line itself; the tree need not keep them.
        TNodeRecord &record = *placement->node->Data();
        record.CaptionCZ = QString();
        record.CaptionEN = QString();
    }
}

void TocCheck::loneCR(int line, std::size_t column)
{
    // The first CR of a line starts a new record and fixes the column; later ones on that line
    // only raise the count.
    if (m_loneCRs.line != line)
        m_loneCRs = {line, 0, column};
    ++m_loneCRs.count;
}

void TocCheck::ctrlZ(int line, bool endsFile, std::uint64_t offset)
{
    if (endsFile)
        m_end.emplace(line, offset);
    else
        m_cutLine = line;
}

void TocCheck::reportLoneCRs(std::size_t length)
{
    const LoneCRs crs = m_loneCRs;
    // Cleared at once, so that finish does not report the same CRs again.
    m_loneCRs = {};
    const bool one = crs.count == 1;
    // CRs right before the line end join nothing; any other joins the text around it.
    if (crs.firstColumn >= length) {
        // Columns are counted from 0 here and shown from 1.
        m_findings.atLine(crs.line, Severity::Note,
                          (one ? std::string("lone CR") : std::to_string(crs.count) + " lone CRs") +
                              " at the end of the line " + (one ? "is" : "are") + " dropped",
                          static_cast<int>(crs.firstColumn) + 1);
        return;
    }
    m_findings.atLine(crs.line, Severity::Warning,
                      (one ? std::string("lone CR") : std::to_string(crs.count) + " lone CRs") +
                          " in the line " + (one ? "is" : "are") +
                          " dropped: the text on both sides runs together",
                      static_cast<int>(crs.firstColumn) + 1);
}

void TocCheck::finish(const std::string &tocPath)
{
    // A line that ends the file with nothing but lone CRs never reaches tocLine.
    if (m_loneCRs.line != 0)
        reportLoneCRs(m_loneCRs.firstColumn);
    if (!m_end)
        return;
    const auto [line, offset] = *m_end;
    const int lost = linesAfter(tocPath, offset);
    if (lost == 0)
        m_findings.atLine(line, Severity::Note,
                          "Ctrl-Z marks the end of the file; nothing follows it");
    else
        m_findings.atLine(line, Severity::Warning,
                          "Ctrl-Z ends the file here: " + std::to_string(lost) +
                              (lost == 1 ? " line after it is" : " lines after it are") +
                              " not read");
}

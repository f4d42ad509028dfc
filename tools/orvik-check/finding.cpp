#include "orvik-check/finding.h"

#include "core/support_unit.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

const char *SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    default:
        return "note";
    }
}

std::string PathAsGiven(const std::string &folder, const std::string &file)
{
    if (folder.empty())
        return file;
    return folder.back() == '/' ? folder + file : folder + '/' + file;
}

std::string FormatFinding(const Finding &finding, const std::string &folder)
{
    std::string where = PathAsGiven(folder, finding.file);
    if (finding.line > 0) {
        where += ":" + std::to_string(finding.line);
        if (finding.column > 0)
            where += ":" + std::to_string(finding.column);
    }
    return where + ": " + SeverityName(finding.severity) + ": " + finding.message;
}

void Findings::atLine(int line, Severity severity, std::string message, int column)
{
    m_findings.push_back({TocFile, line, severity, std::move(message), column});
}

void Findings::add(Finding finding)
{
    m_findings.push_back(std::move(finding));
}

void Findings::onFile(std::string file, Severity severity, std::string message)
{
    m_findings.push_back({std::move(file), 0, severity, std::move(message)});
}

std::deque<Finding> Findings::sorted() &&
{
    // The order is worked out on numbers: the findings of the table of contents bucketed by line
    // (a million of them sort in linear time), then those of other files by name, each group
    // keeping the order of making. The findings are then moved into that order where they are.
    std::vector<std::uint32_t> order;
    order.reserve(m_findings.size());
    std::vector<std::uint32_t> perLine;
    std::vector<std::uint32_t> others;
    for (std::uint32_t i = 0; i < m_findings.size(); ++i) {
        const Finding &f = m_findings[i];
        if (f.file != TocFile) {
            others.push_back(i);
            continue;
        }
        const auto line = static_cast<std::size_t>(std::max(0, f.line));
        if (line >= perLine.size())
            perLine.resize(line + 1);
        ++perLine[line];
    }
    std::uint32_t start = 0;
    for (std::uint32_t &count : perLine)
        start += std::exchange(count, start); // each line's first place
    order.resize(m_findings.size() - others.size());
    for (std::uint32_t i = 0; i < m_findings.size(); ++i)
        if (m_findings[i].file == TocFile)
            order[perLine[static_cast<std::size_t>(std::max(0, m_findings[i].line))]++] = i;
    std::stable_sort(others.begin(), others.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Finding &x = m_findings[a];
        const Finding &y = m_findings[b];
        return std::tie(x.file, x.line) < std::tie(y.file, y.line);
    });
    order.insert(order.end(), others.begin(), others.end());

    for (std::uint32_t first = 0; first < order.size(); ++first) {
        // Place i takes the finding at order[i]; each cycle is walked once and marked done.
        if (order[first] == first)
            continue;
        Finding held = std::move(m_findings[first]);
        std::uint32_t at = first;
        while (order[at] != first) {
            const std::uint32_t from = order[at];
            m_findings[at] = std::move(m_findings[from]);
            order[at] = at;
            at = from;
        }
        m_findings[at] = std::move(held);
        order[at] = at;
    }
    return std::move(m_findings);
}

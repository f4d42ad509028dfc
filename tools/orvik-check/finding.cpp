#include "orvik-check/finding.h"

#include "core/support_unit.h"

#include <algorithm>
#include <tuple>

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

std::string FormatFinding(const Finding &finding)
{
    std::string where = finding.file;
    if (finding.line > 0)
        where += ":" + std::to_string(finding.line);
    return where + ": " + SeverityName(finding.severity) + ": " + finding.message;
}

void Findings::atLine(int line, Severity severity, std::string message)
{
    m_findings.push_back({TocFile, line, severity, std::move(message)});
}

void Findings::onFile(std::string file, Severity severity, std::string message)
{
    m_findings.push_back({std::move(file), 0, severity, std::move(message)});
}

std::vector<Finding> Findings::sorted() const
{
    std::vector<Finding> result = m_findings;
    const auto key = [](const Finding &f) {
        return std::make_tuple(f.file != TocFile, std::cref(f.file), f.line);
    };
    std::stable_sort(result.begin(), result.end(),
                     [&](const Finding &a, const Finding &b) { return key(a) < key(b); });
    return result;
}

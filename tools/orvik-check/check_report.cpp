/*
 * Writes a finished report either as lines of text that end with the summary or as one indented
 * JSON document. Both take their counts from the report, so the numbers agree.
 */
#include "orvik-check/check_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <ostream>

namespace {

// Adds a plain s for every number but 1, so 0 gives "0 errors"; the noun must form its plural that
// way.
std::string counted(int n, const char *noun)
{
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

std::string Summary(const CheckReport &report)
{
    return counted(report.topics, "topic") +
           " checked: " + counted(report.count(Severity::Error), "error") + ", " +
           counted(report.count(Severity::Warning), "warning") + ", " +
           counted(report.count(Severity::Note), "note");
}

void WriteText(const CheckReport &report, const std::string &folder, std::ostream &out)
{
    for (const Finding &finding : report.findings)
        out << FormatFinding(finding, folder) << '\n';
    out << Summary(report) << '\n';
}

void WriteJson(const CheckReport &report, const std::string &folder, std::ostream &out)
{
    QJsonArray findings;
    for (const Finding &finding : report.findings) {
        QJsonObject item{{"file", text(finding.file)},
                         {"path", text(PathAsGiven(folder, finding.file))},
                         {"severity", SeverityName(finding.severity)},
                         {"message", text(finding.message)}};
        if (finding.line > 0)
            item.insert("line", finding.line);
        // A column means nothing without its line, so it is written only beside one.
        if (finding.line > 0 && finding.column > 0)
            item.insert("column", finding.column);
        findings.append(item);
    }
    const QJsonObject root{{"folder", text(folder)},
                           {"topics", report.topics},
                           {"errors", report.count(Severity::Error)},
                           {"warnings", report.count(Severity::Warning)},
                           {"notes", report.count(Severity::Note)},
                           {"findings", findings}};
    // The indented form ends with a line break of its own, so none is added.
    out << QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

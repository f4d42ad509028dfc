/*
 * Turns the kind that the parser gave a line into findings, with a column for those about a
 * topic's fields. CheckTocLine settles a byte-order mark first, then sends topics to checkTopic,
 * passes over empty lines and comments, and leaves the ignored rest to blankBeforePercent and
 * checkIgnored. Nothing is kept from one line to the next. The fields of a TocLine must be views
 * into the text handed over with it, because columns are measured as the distance between the two.
 */
#include "orvik-check/toc_line_check.h"

#include "orvik-check/caption_encoding.h"
#include "orvik-check/index_name_rules.h"
#include "orvik-check/level_code_problem.h"
#include "orvik-check/shown_text.h"
#include "platform/whole_number.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only the two kinds that come from the level code have a reason here. The others give an empty
// string, so checkIgnored deals with TooFewTabs before it calls this.
std::string ignoredBecause(const TocLine &line)
{
    switch (line.kind) {
    case TocLineKind::InvalidLevelCode:
        return "level code " +
               (line.levelField.empty() ? std::string() : Shown(line.levelField) + " ") +
               LevelCodeProblem(line.levelField);
    case TocLineKind::LevelOutOfRange: {
        const std::string value = std::to_string(line.levelCode);
        std::string code = "level code " + Shown(line.levelField);
        // Spaces before the code do not count as a difference: " 60" gets no value in parentheses,
        // while "x3C" is followed by (60) and gives level 6. The field must hold something besides
        // spaces, since substr throws when the search finds nothing.
        const std::string_view written =
            line.levelField.substr(line.levelField.find_first_not_of(' '));
        if (written != value)
            code += " (" + value + ")"; // hexadecimal, or a "+" or leading zeros
        return code + " gives level " + std::to_string(line.level) +
               "; levels are 1 to 5, codes 10 to 59";
    }
    default:
        return {};
    }
}

void checkIgnored(int number, std::string_view text, const TocLine &line, Findings &findings)
{
    if (line.kind == TocLineKind::TooFewTabs) {
        if (text.find_first_not_of(" \t") == std::string_view::npos) {
            findings.atLine(number, Severity::Note, "line of blanks only is ignored");
            return;
        }
        const auto tabs = std::count(text.begin(), text.end(), '\t');
        findings.atLine(number, Severity::Warning,
                        "line is ignored: fewer than three TABs (it has " + std::to_string(tabs) +
                            ")");
        return;
    }
    findings.atLine(number, Severity::Warning, "line is ignored: " + ignoredBecause(line));
}

// The column, from 1, at which a field of the line begins; the code page has one character a byte.
int columnOf(std::string_view text, std::string_view field)
{
    // Subtracting the pointers is defined only while field views the same buffer as text; an empty
    // field must point into it too. A field 3 bytes into the line gives column 4.
    return static_cast<int>(field.data() - text.data()) + 1;
}

void checkCaption(int number, const char *which, std::string_view caption, int column,
                  Findings &findings)
{
    const std::string name = std::string(which) + " caption";
    if (caption.empty()) {
        findings.atLine(number, Severity::Warning, name + " is empty: the tree shows a blank entry",
                        column);
        return;
    }
    // Asked before the search for undefined bytes, because UTF-8 can contain them: "Á" is C3 81,
    // and 81 has no character in Windows-1250. The return keeps one mistake from being reported
    // twice.
    if (const std::optional<QString> meant = MistakenUtf8(caption)) {
        findings.atLine(number, Severity::Error,
                        name + " looks like UTF-8 (\"" + meant->toStdString() +
                            "\") saved by mistake: the reader sees " + Shown(caption),
                        column);
        return;
    }
    const auto undefined = UndefinedWindows1250Bytes(caption);
    if (!undefined.empty())
        findings.atLine(number, Severity::Error,
                        name + " holds " + (undefined.size() == 1 ? "byte " : "bytes ") +
                            ByteList(undefined) + ", which Windows-1250 does not define",
                        column);
}

// A level code in hexadecimal or with a sign is read, but rarely meant: "x10" is 16.
void checkLevelForm(int number, const TocLine &line, Findings &findings)
{
    const WholeNumberReading reading = ReadWholeNumber(line.levelField);
    const bool hex = reading.hexadecimal;
    // Plain digits need no note. "+25" gets one saying that it means 25, which gives level 2.
    if (!hex && !reading.sign)
        return;
    const std::string means = "it means " + std::to_string(line.levelCode) +
                              ", which gives level " + std::to_string(line.level);
    findings.atLine(number, Severity::Note,
                    "level code " + Shown(line.levelField) +
                        (hex ? " is hexadecimal: " : " has a sign: ") + means,
                    1);
}

void checkTopic(int number, std::string_view text, const TocLine &line, Findings &findings)
{
    checkLevelForm(number, line, findings);
    checkCaption(number, "Czech", line.captionCZ, columnOf(text, line.captionCZ), findings);
    checkCaption(number, "English", line.captionEN, columnOf(text, line.captionEN), findings);
    // The English caption is the last field, so it takes in whatever follows the third TAB. With
    // the caption at column 20 and the TAB at offset 5 in it, the finding points to column 25.
    if (const std::size_t tab = line.captionEN.find('\t'); tab != std::string_view::npos)
        findings.atLine(number, Severity::Warning,
                        "English caption holds a TAB: the line has more than three TABs",
                        columnOf(text, line.captionEN) + static_cast<int>(tab));
    for (IndexNameProblem &problem : IndexNameProblems(line.indexName))
        findings.atLine(number, problem.severity, std::move(problem.message),
                        columnOf(text, line.indexName));
}

// The viewer reads a byte-order mark as part of the first line; say what that costs.
void checkByteOrderMark(std::string_view text, Findings &findings)
{
    const std::string start =
        "the file begins with a UTF-8 byte-order mark, which the viewer reads as "
        "part of the first line";
    // Parsing the line again without the mark shows what it would have been. Only a topic is lost
    // through the mark; a comment or a line ignored anyway costs the reader nothing, hence the
    // mere note.
    const TocLine meant = ParseTocLine(text.substr(kByteOrderMark.size()));
    if (meant.kind == TocLineKind::Topic)
        findings.atLine(1, Severity::Warning,
                        start + ": its level code is invalid, and the topic is lost");
    else
        findings.atLine(1, Severity::Note, start);
}

bool blankBeforePercent(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first != std::string_view::npos && first > 0 && text[first] == '%';
}

} // namespace

void CheckTocLine(int number, std::string_view text, const TocLine &line, Findings &findings)
{
    if (number == 1 && text.starts_with(kByteOrderMark)) {
        checkByteOrderMark(text, findings);
        return; // the line is judged by what the mark does to it
    }
    switch (line.kind) {
    case TocLineKind::Topic:
        checkTopic(number, text, line, findings);
        return;
    case TocLineKind::Empty:
    case TocLineKind::Comment:
        return;
    default:
        // Asked first, so that "  % text" gets this one note instead of a warning about missing
        // TABs or a bad level code.
        if (blankBeforePercent(text))
            findings.atLine(number, Severity::Note,
                            "line begins with a blank before \"%\": it is no comment, though it is "
                            "ignored all the same");
        else
            checkIgnored(number, text, line, findings);
    }
}

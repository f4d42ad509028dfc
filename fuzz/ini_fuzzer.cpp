// The settings file's reader and writer on any bytes: the two settings are written as the program
// writes them at exit ("language", then "toc_width", in section "Main"), and then
//  - both read back as the values written, through the same reading the program does at start-up;
//  - every other line of the file is still there, byte for byte and in its order. Precisely: cut
//    the old and the new file into lines, each with its line end; the new file is the old one's
//    lines in order, except that a line that held one of the two keys has only its value replaced,
//    the old last line may gain a line end when a line is added behind it, and at most three new
//    lines come in: one for each key that was missing and a section header when the section was
//    missing. Which line holds a key is worked out here, by a plain reading of the file's rules;
//  - before the write, the reader finds in the old file the value that plain reading gives.
//
// The input's last 8 bytes give the two values, the bytes before them are the file.

#include "platform/ini_file.h"
#include "platform/whole_number.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, std::string_view file)
{
    std::fprintf(stderr, "settings file check failed: %s\n--- file written ---\n%.*s\n---\n", what,
                 static_cast<int>(file.size()), file.data());
    std::abort();
}

// Each line with its line end (LF, or CR LF); the last may have none.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        const std::size_t length = lf == std::string_view::npos ? text.size() : lf + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

std::string_view contentOf(std::string_view line)
{
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    }
    return line;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The section a header line names, or nothing for any other line.
std::optional<std::string_view> sectionOf(std::string_view content)
{
    const std::string_view text = trimmed(content);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimmed(text.substr(1, close - 1));
}

std::optional<std::string_view> keyOf(std::string_view content)
{
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return trimmed(content.substr(0, equals));
}

constexpr std::size_t kNone = SIZE_MAX;

struct KeyLines {
    bool sectionFound = false;
    std::size_t language = kNone; // index of the line that holds the key
    std::size_t tocWidth = kNone;
};

KeyLines findKeyLines(const std::vector<std::string_view> &lines)
{
    KeyLines found;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view content = contentOf(lines[i]);
        if (const auto section = sectionOf(content)) {
            if (found.sectionFound)
                break; // only the first section of the name counts
            inSection = sameName(*section, "Main");
            found.sectionFound = inSection;
            continue;
        }
        if (!inSection)
            continue;
        if (const auto key = keyOf(content)) {
            if (found.language == kNone && sameName(*key, "language"))
                found.language = i;
            if (found.tocWidth == kNone && sameName(*key, "toc_width"))
                found.tocWidth = i;
        }
    }
    return found;
}

// The line with its value, the blank-trimmed text after the first '=', replaced.
std::string withValue(std::string_view line, const std::string &value)
{
    const std::string_view content = contentOf(line);
    std::size_t begin = content.find('=') + 1;
    while (begin < content.size() && isBlank(content[begin]))
        ++begin;
    std::size_t end = content.size();
    while (end > begin && isBlank(content[end - 1]))
        --end;
    return std::string(line.substr(0, begin)) + value + std::string(line.substr(end));
}

// The value of the key line: the blank-trimmed text after the first '=', less one pair of
// enclosing quotes.
std::string_view valueOf(std::string_view line)
{
    const std::string_view content = contentOf(line);
    std::string_view value = trimmed(content.substr(content.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// A UTF-8 byte-order mark at the start of the file stands before its lines, not in the first.
constexpr std::string_view kMark = "\xEF\xBB\xBF";

bool marked(std::string_view file)
{
    return file.substr(0, kMark.size()) == kMark;
}

std::string_view withoutMark(std::string_view file)
{
    return marked(file) ? file.substr(kMark.size()) : file;
}

void checkRead(std::string_view file)
{
    const std::vector<std::string_view> lines = linesOf(withoutMark(file));
    const KeyLines keys = findKeyLines(lines);
    for (const auto &[key, index] :
         {std::pair{"language", keys.language}, std::pair{"toc_width", keys.tocWidth}}) {
        const std::optional<std::string_view> value = FindIniValue(file, "Main", key);
        if (value.has_value() != (index != kNone))
            fail("the reader and the file's rules disagree on whether a key is there", file);
        if (value && *value != valueOf(lines[index]))
            fail("the reader and the file's rules disagree on a value", file);
    }
}

void checkReadBack(std::string_view file, std::string_view key, std::int32_t written)
{
    const std::optional<std::string_view> value = FindIniValue(file, "Main", key);
    if (!value)
        fail("a written key is not found", file);
    const std::optional<std::int32_t> number = ParseWholeNumber(*value);
    if (!number || *number != written)
        fail("a written key reads back another value", file);
}

std::string lineEndOf(std::string_view file)
{
    const std::size_t lf = file.find('\n');
    return lf != std::string_view::npos && lf > 0 && file[lf - 1] == '\r' ? "\r\n" : "\n";
}

void checkOtherLinesKept(std::string_view before, std::string_view between, std::string_view after,
                         const std::string &language, const std::string &tocWidth)
{
    const std::vector<std::string_view> oldLines = linesOf(before);
    const std::vector<std::string_view> newLines = linesOf(after);
    const KeyLines keys = findKeyLines(oldLines);

    // Added lines end as the first line of the file they are added to does: the old file for the
    // header and "language", the file with "language" written for "toc_width".
    const std::string languageEnd = lineEndOf(before);
    std::vector<std::string> allowedNew;
    if (!keys.sectionFound)
        allowedNew.push_back("[Main]" + languageEnd);
    if (keys.language == kNone)
        allowedNew.push_back("language=" + language + languageEnd);
    if (keys.tocWidth == kNone)
        allowedNew.push_back("toc_width=" + tocWidth + lineEndOf(between));

    // What old line i may have become. An old last line without a line end gets one when a line
    // is added behind it; if it holds a key, the value is replaced before or after that (a CR
    // that ended the line's text then becomes part of its line end, and so leaves the value).
    const auto forms = [&](std::size_t i) {
        const std::string_view line = oldLines[i];
        const std::string *value = i == keys.language   ? &language
                                   : i == keys.tocWidth ? &tocWidth
                                                        : nullptr;
        const auto replaced = [&](std::string_view l) {
            return value ? withValue(l, *value) : std::string(l);
        };
        std::vector<std::string> result{replaced(line)};
        if (i + 1 == oldLines.size() && (line.empty() || line.back() != '\n')) {
            for (const char *end : {"\n", "\r\n"}) {
                result.push_back(replaced(line) + end);
                result.push_back(replaced(std::string(line) + end));
            }
        }
        return result;
    };

    // Takes newLine as one of the lines the writer may add, each once.
    const auto takeAdded = [&](std::string_view newLine) {
        for (std::string &line : allowedNew) {
            if (!line.empty() && newLine == line) {
                line.clear();
                return true;
            }
        }
        return false;
    };

    std::size_t j = 0;
    for (std::size_t i = 0; i < oldLines.size(); ++i, ++j) {
        const std::vector<std::string> expected = forms(i);
        const auto isExpected = [&](std::string_view newLine) {
            return std::find(expected.begin(), expected.end(), newLine) != expected.end();
        };
        for (; j < newLines.size() && !isExpected(newLines[j]); ++j) {
            if (!takeAdded(newLines[j]))
                fail("an old line was changed, lost or moved", after);
        }
        if (j == newLines.size())
            fail("an old line is missing", after);
    }
    for (; j < newLines.size(); ++j) {
        if (!takeAdded(newLines[j]))
            fail("an unexpected line was added at the end", after);
    }
    for (const std::string &line : allowedNew) {
        if (!line.empty())
            fail("a missing key or section was not added", after);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The program writes a language of 0 to 255 and any panel width; the reader must take any
    // whole number, so both come from the whole 32-bit range.
    const auto languageValue = input.ConsumeIntegral<std::int32_t>();
    const auto tocWidthValue = input.ConsumeIntegral<std::int32_t>();
    const std::string before = input.ConsumeRemainingBytesAsString();

    const std::string language = std::to_string(languageValue);
    const std::string tocWidth = std::to_string(tocWidthValue);
    const std::string between = SetIniValue(before, "Main", "language", language);
    const std::string after = SetIniValue(between, "Main", "toc_width", tocWidth);

    checkRead(before);
    checkReadBack(after, "language", languageValue);
    checkReadBack(after, "toc_width", tocWidthValue);
    if (marked(before) && (!marked(between) || !marked(after)))
        fail("the byte-order mark was lost", after);
    checkOtherLinesKept(withoutMark(before), withoutMark(between), withoutMark(after), language,
                        tocWidth);
    return 0;
}

#include "platform/ini_file.h"

#include "platform/whole_number.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// A settings file holds a handful of lines; anything far larger is not one, and reading on (say,
// from a device that never ends) would only exhaust memory.
constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

constexpr std::string_view kBlanks = " \t";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// ASCII only: the profile functions fold no other letters either, and bytes above 127 may be
// parts of multi-byte characters.
char foldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}

std::string_view trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

struct Line {
    std::size_t begin;      // first byte of the line
    std::size_t contentEnd; // where its line end (CR LF, LF or nothing) starts
    std::size_t end;        // one past its line end
};

// Calls visit(line) for each line in order until it returns false.
template <typename Visit> void forEachLine(std::string_view text, Visit visit)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t lf = text.find('\n', begin);
        Line line{begin, text.size(), text.size()};
        if (lf != std::string_view::npos) {
            line.contentEnd = lf > begin && text[lf - 1] == '\r' ? lf - 1 : lf;
            line.end = lf + 1;
        }
        if (!visit(line))
            return;
        begin = line.end;
    }
}

enum class LineKind { Blank, Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;      // section or key name, trimmed
    std::size_t valueBegin = 0; // the trimmed value within the line's content
    std::size_t valueEnd = 0;
};

ParsedLine parseLine(std::string_view content)
{
    const std::size_t first = content.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {LineKind::Blank, {}, 0, 0};
    if (content[first] == '[') {
        const std::size_t close = content.find(']', first + 1);
        if (close != std::string_view::npos)
            return {LineKind::Section, trim(content.substr(first + 1, close - first - 1)), 0, 0};
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return {LineKind::Other, {}, 0, 0};
    std::size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && isBlank(content[valueBegin]))
        ++valueBegin;
    std::size_t valueEnd = content.size();
    while (valueEnd > valueBegin && isBlank(content[valueEnd - 1]))
        --valueEnd;
    return {LineKind::Key, trim(content.substr(0, equals)), valueBegin, valueEnd};
}

struct KeySearch {
    bool sectionFound = false;
    bool keyFound = false;
    std::size_t valueBegin = 0; // the key's trimmed value, as offsets into the text
    std::size_t valueEnd = 0;
    std::size_t insertAt = 0; // end of the section's last non-blank line: where a new key goes
};

// One pass over the text, stopping at the key or at the end of the first matching section.
KeySearch findKey(std::string_view text, std::string_view section, std::string_view key)
{
    KeySearch found;
    forEachLine(text, [&](const Line &line) {
        const ParsedLine parsed = parseLine(text.substr(line.begin, line.contentEnd - line.begin));
        if (parsed.kind == LineKind::Section) {
            if (found.sectionFound)
                return false; // the section has ended without the key
            if (sameName(parsed.name, section)) {
                found.sectionFound = true;
                found.insertAt = line.end;
            }
            return true;
        }
        if (!found.sectionFound)
            return true;
        if (parsed.kind == LineKind::Key && sameName(parsed.name, key)) {
            found.keyFound = true;
            found.valueBegin = line.begin + parsed.valueBegin;
            found.valueEnd = line.begin + parsed.valueEnd;
            return false;
        }
        if (parsed.kind != LineKind::Blank)
            found.insertAt = line.end;
        return true;
    });
    return found;
}

std::string_view lineBreakOf(std::string_view text)
{
    const std::size_t lf = text.find('\n');
    if (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r')
        return "\r\n";
    return "\n";
}

enum class FileRead { Ok, Missing, Failed };

FileRead readFile(const std::string &path, std::string &bytes)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"),
                                                          &std::fclose);
    if (!file)
        return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        if (bytes.size() > kMaxFileSize)
            return FileRead::Failed;
        if (n < sizeof buffer)
            return std::ferror(file.get()) ? FileRead::Failed : FileRead::Ok;
    }
}

void (*g_writeStepHook)() = nullptr;

void writeStep()
{
    if (g_writeStepHook)
        g_writeStepHook();
}

enum class Replace { Done, NoNewFile, Failed };

// Writes a new file beside the old one and renames it over it, so a crash or a full disk leaves
// either the old file or the new one.
Replace stageAndReplace(const std::string &path, std::string_view bytes)
{
    constexpr std::size_t kBlock = 16 * 1024;
    writeStep();
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::WriteOnly))
        return Replace::NoNewFile;
    writeStep();
    for (std::size_t at = 0; at < bytes.size(); at += kBlock) {
        const auto size = static_cast<qint64>(std::min(kBlock, bytes.size() - at));
        if (file.write(bytes.data() + at, size) != size)
            return Replace::Failed; // the unfinished new file is discarded with the QSaveFile
        writeStep();
    }
    if (!file.commit())
        return Replace::Failed;
    writeStep();
    return Replace::Done;
}

bool writeAllAt(int fd, std::string_view bytes, std::size_t offset)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::size_t>(n);
    }
    return true;
}

// For a folder that takes no new file while the file itself is writable. Space for a longer file
// is reserved before any byte changes, and only the bytes that differ are written, so a full disk
// fails the write with the old file whole. A crash part-way can still tear it: without a second
// file nothing makes a rewrite in place atomic.
bool rewriteInPlace(const std::string &path, std::string_view old, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC); // never creates the file
    if (fd < 0)
        return false;
    const auto restore = [&](std::size_t from, std::size_t to) {
        if (to > from)
            writeAllAt(fd, old.substr(from, to - from), from);
        [[maybe_unused]] const int ignored = ::ftruncate(fd, static_cast<off_t>(old.size()));
        ::close(fd);
        return false;
    };
    // Only the growth is reserved: where the file system cannot reserve, the C library writes
    // the range itself, and a range past the end touches no byte of the old file.
    if (bytes.size() > old.size() &&
        ::posix_fallocate(fd, static_cast<off_t>(old.size()),
                          static_cast<off_t>(bytes.size() - old.size())) != 0)
        return restore(0, 0); // the reservation may have grown the file

    // Bytes that stay the same at the start, and at the end while the length stays, are skipped.
    const std::size_t common = std::min(old.size(), bytes.size());
    std::size_t first = 0;
    while (first < common && old[first] == bytes[first])
        ++first;
    std::size_t last = bytes.size();
    if (bytes.size() == old.size()) {
        while (last > first && old[last - 1] == bytes[last - 1])
            --last;
    }
    if (!writeAllAt(fd, bytes.substr(first, last - first), first))
        return restore(first, std::min(last, old.size()));
    bool ok = bytes.size() >= old.size() || ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

} // namespace

EIniFileException::EIniFileException(const std::string &path)
    : std::runtime_error("Unable to write to " + path)
{
}

void SetIniWriteStepHook(void (*hook)())
{
    g_writeStepHook = hook;
}

TIniFile::TIniFile(std::string fileName) : m_fileName(std::move(fileName)) {}

std::int32_t TIniFile::ReadInteger(const std::string &section, const std::string &key,
                                   std::int32_t defaultValue) const
{
    std::string bytes;
    if (readFile(m_fileName, bytes) != FileRead::Ok)
        return defaultValue;
    const std::optional<std::string_view> value = FindIniValue(bytes, section, key);
    if (!value)
        return defaultValue;
    return ParseWholeNumber(*value).value_or(defaultValue);
}

void TIniFile::WriteInteger(const std::string &section, const std::string &key, std::int32_t value)
{
    // A file that exists but cannot be read is left alone: rewriting it would lose its lines.
    std::string bytes;
    const FileRead read = readFile(m_fileName, bytes);
    if (read == FileRead::Failed)
        throw EIniFileException(m_fileName);
    const std::string updated = SetIniValue(bytes, section, key, std::to_string(value));
    if (read == FileRead::Ok && updated == bytes)
        return; // the file already says so: nothing to wear out, nothing to risk
    const Replace staged = stageAndReplace(m_fileName, updated);
    if (staged == Replace::Failed ||
        (staged == Replace::NoNewFile && !rewriteInPlace(m_fileName, bytes, updated)))
        throw EIniFileException(m_fileName);
}

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key)
{
    const KeySearch found = findKey(text, section, key);
    if (!found.keyFound)
        return std::nullopt;
    std::string_view value = text.substr(found.valueBegin, found.valueEnd - found.valueBegin);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value)
{
    const KeySearch found = findKey(text, section, key);
    std::string result;
    result.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (found.keyFound) {
        result.append(text.substr(0, found.valueBegin));
        result.append(value);
        result.append(text.substr(found.valueEnd));
        return result;
    }

    const std::string_view lineBreak = lineBreakOf(text);
    const std::size_t at = found.sectionFound ? found.insertAt : text.size();
    result.append(text.substr(0, at));
    if (at > 0 && text[at - 1] != '\n')
        result.append(lineBreak); // the line before had no line end: it was the last one
    if (!found.sectionFound)
        result.append("[").append(section).append("]").append(lineBreak);
    result.append(key).append("=").append(value).append(lineBreak);
    result.append(text.substr(at));
    return result;
}

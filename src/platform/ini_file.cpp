#include "platform/ini_file.h"

#include "platform/regular_file.h"
#include "platform/whole_number.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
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

// A UTF-8 byte-order mark, as some editors put at the start of a file: it is no part of the first
// line, and stays where it is when the file is written.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::size_t firstLineBegin(std::string_view text)
{
    return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// Calls visit(line) for each line in order until it returns false.
template <typename Visit> void forEachLine(std::string_view text, Visit visit)
{
    std::size_t begin = firstLineBegin(text);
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
    // Anything but a regular file of a sane size (a FIFO would block the start for ever) is
    // unreadable.
    const RegularFile file = OpenRegularFile(path, kMaxFileSize);
    if (file.status == RegularFileStatus::Missing)
        return FileRead::Missing;
    if (file.status != RegularFileStatus::Ok)
        return FileRead::Failed;
    const FileRead result = ReadHandle(file.handle, kMaxFileSize, bytes) == HandleRead::Ok
                                ? FileRead::Ok
                                : FileRead::Failed;
    ::close(file.handle);
    return result;
}

void (*g_writeStepHook)() = nullptr;

void writeStep()
{
    if (g_writeStepHook)
        g_writeStepHook();
}

constexpr std::size_t kBlock = 16 * 1024;

// Writes bytes at offset, in blocks, each write checked: a short write is continued, a failed one
// (a full disk) ends it.
bool writeAllAt(int fd, std::string_view bytes, std::size_t offset)
{
    while (!bytes.empty()) {
        const std::size_t size = std::min(kBlock, bytes.size());
        const ssize_t n = ::pwrite(fd, bytes.data(), size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::size_t>(n);
        writeStep();
    }
    return true;
}

// The file a write changes: the target of a symbolic link, so that the link stays a link.
std::string writeTarget(const std::string &path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        const std::unique_ptr<char, void (*)(void *)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
        if (real)
            return real.get();
    }
    return path;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside path, under a name of its own ("orvik.ini.Xk3f9Q"), with the rights the
// creation mask gives; -1 when the folder takes none.
int createBeside(const std::string &path, std::string &name)
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Names only need to differ from a file left behind, not to be secret: no source of entropy
    // that could fail is needed.
    std::minstd_rand random(static_cast<std::uint_fast32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".";
        for (int i = 0; i < 6; ++i)
            name += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Makes the renaming of a file in folder last: without it a power cut can still bring back the
// old name's file. A file system that cannot sync a folder has nothing to sync.
bool syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES; // a folder that can be written but not read: nothing to do
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    return ::close(fd) == 0 && synced;
}

enum class Replace { Done, NoNewFile, Failed };

// Writes a new file beside the old one and renames it over it only once every byte of it is on
// the disk, each step's result checked, so a crash or a full disk leaves either the old file or
// the new one.
Replace stageAndReplace(const std::string &path, std::string_view bytes)
{
    const std::string target = writeTarget(path);
    writeStep();
    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return Replace::NoNewFile; // what may not be written is not replaced either
    std::string staged;
    const int fd = createBeside(target, staged);
    if (fd < 0)
        return Replace::NoNewFile;
    writeStep();
    const auto discard = [&](bool open) {
        if (open)
            ::close(fd);
        ::unlink(staged.c_str());
        return Replace::Failed;
    };
    if (hadFile && ::fchmod(fd, old.st_mode & 07777) != 0)
        return discard(true);
    if (!writeAllAt(fd, bytes, 0) || ::fsync(fd) != 0)
        return discard(true);
    if (::close(fd) != 0)
        return discard(false); // some file systems report a failed write only here
    if (::rename(staged.c_str(), target.c_str()) != 0)
        return discard(false);
    writeStep();
    // The new file is in place; a folder that cannot be synced leaves it there, unsure to last.
    return syncFolder(folderOf(target)) ? Replace::Done : Replace::Failed;
}

// For a folder that takes no new file while the file itself is writable. The growth of a longer
// file is reserved past its end without moving the end, then written first, before any byte of
// the old file changes; only the bytes that differ are written. So a full disk fails the write
// with the old file whole, and a crash part-way leaves in every place either the old byte or the
// new one, never a zero: without a second file nothing makes a rewrite in place atomic.
bool rewriteInPlace(const std::string &path, std::string_view old, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC); // never creates the file
    if (fd < 0)
        return false;
    writeStep();
    const auto restore = [&](std::size_t from, std::size_t to) {
        if (to > from)
            writeAllAt(fd, old.substr(from, to - from), from);
        [[maybe_unused]] const int ignored = ::ftruncate(fd, static_cast<off_t>(old.size()));
        ::close(fd);
        return false;
    };
    if (bytes.size() > old.size()) {
        // A file system that cannot reserve gets the tail written all the same; a full disk then
        // fails that write, still past the old end.
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(old.size()),
                        static_cast<off_t>(bytes.size() - old.size())) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS)
            return restore(0, 0);
        writeStep();
        if (!writeAllAt(fd, bytes.substr(old.size()), old.size()))
            return restore(0, 0);
    }

    // Bytes that stay the same at the start, and at the end while the length stays, are skipped.
    const std::size_t common = std::min(old.size(), bytes.size());
    std::size_t first = 0;
    while (first < common && old[first] == bytes[first])
        ++first;
    std::size_t last = common;
    if (bytes.size() == old.size()) {
        while (last > first && old[last - 1] == bytes[last - 1])
            --last;
    }
    if (!writeAllAt(fd, bytes.substr(first, last - first), first))
        return restore(first, last);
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

void WriteWholeFile(const std::string &path, std::string_view bytes)
{
    std::string old;
    const FileRead read = readFile(path, old);
    if (read == FileRead::Failed)
        throw EIniFileException(path);
    if (read == FileRead::Ok && old == bytes)
        return;
    const Replace staged = stageAndReplace(path, bytes);
    if (staged == Replace::Failed || (staged == Replace::NoNewFile &&
                                      (read != FileRead::Ok || !rewriteInPlace(path, old, bytes))))
        throw EIniFileException(path);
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
    if (at > firstLineBegin(text) && text[at - 1] != '\n')
        result.append(lineBreak); // the line before had no line end: it was the last one
    if (!found.sectionFound)
        result.append("[").append(section).append("]").append(lineBreak);
    result.append(key).append("=").append(value).append(lineBreak);
    result.append(text.substr(at));
    return result;
}

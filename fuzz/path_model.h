#pragma once
// The navigation fuzzer's own reading of where a path leads, written apart from the code under
// test: links followed one by one with lstat and readlink, UTF-8 by QString.

#include <QByteArray>
#include <QString>

#include <array>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Where path leads: each existing symbolic link on the way followed, a missing rest taken as
// written. Nothing for a loop or a name the system cannot look at. path is absolute.
inline std::optional<std::string> leadsTo(const std::string &path)
{
    if (path.size() >= PATH_MAX)
        return std::nullopt;
    std::vector<std::string> todo; // components still to walk, the next one last
    const auto pushFront = [&todo](const std::string &part) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (start <= part.size()) {
            const std::size_t end = std::min(part.find('/', start), part.size());
            parts.push_back(part.substr(start, end - start));
            start = end + 1;
        }
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            todo.push_back(*it);
    };
    pushFront(path);
    std::string done; // resolved so far, without a trailing '/'
    bool missing = false;
    int links = 0;
    while (!todo.empty()) {
        const std::string part = todo.back();
        todo.pop_back();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            done = done.substr(0, done.rfind('/') == std::string::npos ? 0 : done.rfind('/'));
            continue;
        }
        const std::string next = done + "/" + part;
        struct stat info {};
        if (missing || ::lstat(next.c_str(), &info) != 0) {
            // What the system cannot look at (a name too long, no permission) may lead anywhere.
            if (!missing && errno != ENOENT && errno != ENOTDIR)
                return std::nullopt;
            missing = true;
            done = next;
            continue;
        }
        if (!S_ISLNK(info.st_mode)) {
            done = next;
            continue;
        }
        if (++links > 40)
            return std::nullopt;
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(next.c_str(), target.data(), target.size() - 1);
        if (length <= 0)
            return std::nullopt;
        const std::string link(target.data(), static_cast<std::size_t>(length));
        if (link.front() == '/')
            done.clear();
        pushFront(link);
    }
    return done;
}

inline bool hasDotDotSegment(std::string_view rest)
{
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('/', start), rest.size());
        if (rest.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// A second reading of UTF-8: what QString decodes comes back byte for byte (a replacement
// character stands in for anything else).
inline bool validUtf8(const std::string &name)
{
    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    return text.toUtf8() == QByteArray::fromStdString(name);
}

// The collection follows a link only while every step stays inside: no absolute target (even one
// that names a file inside: a copied collection would lead elsewhere), no ".." above the folder
// on the way, even when the path comes back in.
inline bool staysInside(const std::string &name, const std::string &canonical)
{
    std::vector<std::string> todo{name}; // texts still to walk, the next one last
    std::string done = canonical;
    int links = 0;
    while (!todo.empty()) {
        std::string text = todo.back();
        todo.pop_back();
        const std::size_t slash = text.find('/');
        const std::string part = text.substr(0, slash);
        if (slash != std::string::npos)
            todo.push_back(text.substr(slash + 1));
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (done == canonical)
                return false;
            done.resize(done.rfind('/'));
            continue;
        }
        const std::string next = done + "/" + part;
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            done = next;
            continue;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(next.c_str(), target.data(), target.size() - 1);
        if (length <= 0 || target[0] == '/' || ++links > 40)
            return false;
        todo.emplace_back(target.data(), static_cast<std::size_t>(length));
    }
    return true;
}

/*
 * Turns an address written in a page into a ReferenceTarget by plain text work, and does the
 * reverse in RelativeTo. The address is first cleaned, then sorted by its scheme or a leading
 * "//"; what is left is a path, walked segment by segment on a stack that starts with the page's
 * own folders. Dots are judged on the written text while the stack receives decoded names, so the
 * split at slashes must come before the decoding.
 */
#include "orvik-check/reference_target.h"

#include "orvik-check/ascii.h"
#include "platform/whole_number.h"

#include <vector>

namespace {

// A digit, '+', '-' or '.' counts only after the first character, so "1a:b" has no scheme and goes
// on as a relative path.
bool isSchemeChar(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist and be hexadecimal; otherwise the '%' stays as written, so "100%"
        // and "%zz" pass through unchanged. "%41" becomes 4 * 16 + 1 = 65, the byte 'A'.
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The address as a browser takes it: blanks around it and TABs and line ends in it dropped,
// backslashes made slashes.
std::string cleaned(std::string_view url)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!url.empty() && blank(url.front()))
        url.remove_prefix(1);
    while (!url.empty() && blank(url.back()))
        url.remove_suffix(1);
    std::string out;
    for (const char c : url) {
        if (c == '\t' || c == '\n' || c == '\r')
            continue;
        out += c == '\\' ? '/' : c;
    }
    return out;
}

} // namespace

ReferenceTarget ResolveReference(std::string_view written, std::string_view pagePath)
{
    using Kind = ReferenceTarget::Kind;
    ReferenceTarget target;
    const std::string url = cleaned(written);
    if (url.empty() || url.front() == '#')
        return target;

    std::size_t colon = 0;
    // The scan stops at the first character no scheme may hold. In "a/b:c" that is the '/', so the
    // later colon belongs to a file name and not to a scheme.
    while (colon < url.size() && isSchemeChar(url[colon], colon == 0))
        ++colon;
    if (colon > 0 && colon < url.size() && url[colon] == ':') {
        const std::string scheme = LowerAscii(std::string_view(url).substr(0, colon));
        if (scheme.size() == 1) { // "C:/pictures/a.png", a Windows drive
            target.kind = Kind::FileUrl;
            return target;
        }
        if (scheme == "http" || scheme == "https" || scheme == "ftp")
            target.kind = Kind::Web;
        else if (scheme == "mailto")
            target.kind = Kind::Mail;
        else if (scheme == "file")
            target.kind = Kind::FileUrl;
        else if (scheme == "data")
            target.kind = Kind::None; // the page carries it itself
        else
            target.kind = Kind::Other;
        target.scheme = scheme;
        return target;
    }
    // Backslashes are already slashes here, so "\\host\x" ends up in this branch too.
    if (url.starts_with("//")) {
        target.kind = Kind::Web;
        target.networkPath = true;
        return target;
    }

    std::string_view path = url;
    path = path.substr(0, path.find_first_of("?#"));
    if (path.empty())
        return target; // "?x" or "#x": the page itself
    std::vector<std::string> segments;
    bool climbsOut = false;
    if (path.front() == '/') {
        target.fromRoot = true;
        path.remove_prefix(1);
    } else {
        // The page's own folders come first.
        std::string_view folder = pagePath.substr(0, pagePath.rfind('/') + 1);
        // The folder is empty for a page at the root, because rfind gives npos and npos + 1 is 0.
        // Otherwise it ends in '/', so each find succeeds: "a/b/" gives "a" and "b".
        for (std::size_t at = 0; at < folder.size();) {
            const std::size_t slash = folder.find('/', at);
            segments.emplace_back(folder.substr(at, slash - at));
            at = slash + 1;
        }
    }
    bool endsInFolder = false;
    // The <= allows one more turn after a trailing '/', where the last segment is empty. For "a/"
    // the second turn starts at 2, the size of the path, and sets endsInFolder.
    for (std::size_t at = 0; at <= path.size();) {
        std::size_t slash = path.find('/', at);
        if (slash == std::string_view::npos)
            slash = path.size();
        // Decoding one segment at a time keeps "%2F" from splitting a name in two. The dot tests
        // below use the lowered raw text, so "%2E" matches as well.
        const std::string segment = percentDecoded(path.substr(at, slash - at));
        const std::string lowered = LowerAscii(path.substr(at, slash - at));
        const bool last = slash == path.size();
        // "%2e" is a dot as well, for the browser's resolution.
        if (lowered == "." || lowered == "%2e") {
            endsInFolder = last;
        } else if (lowered == ".." || lowered == ".%2e" || lowered == "%2e." ||
                   lowered == "%2e%2e") {
            // With nothing left to pop the walk stays at the root and only the flag records it:
            // "../../a.png" from "sub/page.html" pops "sub", then sets climbsOut, and the path is
            // "a.png".
            if (segments.empty())
                climbsOut = true;
            else
                segments.pop_back();
            // Dots at the very end name a folder, so the path gets a closing '/': "x/.." from
            // "sub/page.html" gives "sub/".
            endsInFolder = last;
        } else if (!last || !segment.empty()) {
            segments.push_back(segment);
            endsInFolder = false;
        } else {
            endsInFolder = true; // a trailing '/'
        }
        at = slash + 1;
    }
    for (const std::string &segment : segments) {
        if (!target.path.empty())
            target.path += '/';
        target.path += segment;
    }
    if (endsInFolder)
        target.path += '/';
    target.kind = Kind::Inside;
    target.climbsOut = climbsOut;
    return target;
}

std::string RelativeTo(std::string_view path, std::string_view pagePath)
{
    std::string_view folder = pagePath.substr(0, pagePath.rfind('/') + 1);
    // Folders both share are left out; each further folder of the page's is a "..".
    std::size_t common = 0;
    // The shared part grows only at a '/', so names that merely start alike are not shared: for
    // "pics/a.png" from "pictures/p.html" it stays 0 and the result is "../pics/a.png".
    for (std::size_t i = 0; i < folder.size() && i < path.size() && folder[i] == path[i]; ++i)
        if (folder[i] == '/')
            common = i + 1;
    std::string out;
    for (std::size_t i = common; i < folder.size(); ++i)
        if (folder[i] == '/')
            out += "../";
    return out + std::string(path.substr(common));
}

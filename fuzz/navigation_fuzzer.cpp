// The navigation gate on any address a page can ask for, against a real folder with symbolic links
// that lead out of the collection, in it and round in a loop. After each decision:
//  - a decision that shows or opens a file names a path below the content folder, without a NUL
//    or a ".." segment, in valid UTF-8, and where the path leads on the disk (every symbolic link
//    on the way followed here, one by one, also a dangling one) lies inside the folder, with no
//    link on the way absolute or climbing above the folder;
//  - its action is the one a plain reading of the rules gives for that path: the title page; a
//    topic's document when GetDocPath builds that path for a topic (the shown one first, then the
//    first in the tree's order) of a rank the topic has; a page, picture or text shown; a document
//    or media file opened outside on a click; else refused;
//  - the pane's own address for that path leads back to it, and to the same decision;
//  - only a click opens a web or mail address outside, and the address handed on is printable
//    ASCII whose scheme, read plainly and by QUrl, is http, https (with a host) or mailto;
//  - an address of the simple form orvik://data/NAME or file://FOLDER/NAME (NAME of letters,
//    digits, "-._~/" and %XX) is decided as a second, plain reading of that address gives: the
//    percent-decoded NAME below the folder, refused with a NUL, a ".." segment, a leading '/',
//    bytes that are no UTF-8 or a place outside the folder; the fragment after '#' kept.
//
// The input: a byte for origin, language and shown topic, a byte for how the address is parsed
// (QUrl from text, or from encoded bytes), then the address; "@/" in it stands for the folder the
// collection is in, so that seeds can hold file URLs.

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "viewer/collection_url.h"
#include "viewer/navigation_gate.h"

#include "path_model.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Action = GateDecision::Action;

[[noreturn]] void fail(const char *what, const QUrl &url, const GateDecision &decision)
{
    std::fprintf(stderr, "navigation check failed: %s\nurl: %s\naction: %d\npath: %s\nlink: %s\n",
                 what, url.toEncoded().constData(), static_cast<int>(decision.action),
                 decision.path.c_str(), decision.link.c_str());
    std::abort();
}

std::string g_root;      // the folder the collection is in, ending in '/'
std::string g_canonical; // the content folder, resolved, without a trailing '/'
ContentTree *g_tree = nullptr;
std::vector<ContentNode *> g_nodes;

void writeFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

bool strictlyInside(const std::string &resolved)
{
    return resolved.size() > g_canonical.size() + 1 &&
           resolved.compare(0, g_canonical.size(), g_canonical) == 0 &&
           resolved[g_canonical.size()] == '/';
}

std::string lowerExtension(std::string_view name)
{
    const std::string_view last = name.substr(name.rfind('/') + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string extension(last.substr(dot + 1));
    for (char &c : extension)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return extension;
}

bool oneOf(const std::string &value, std::initializer_list<const char *> list)
{
    for (const char *item : list)
        if (value == item)
            return true;
    return false;
}

struct Expected {
    Action action = Action::Refuse;
    ContentNode *node = nullptr;
    DocKind kind = mode_none;
    std::int32_t rank = 0;
    bool video = false;
};

// The topic document a path is: for each way of naming a document in turn, the topic for which
// GetDocPath builds the path (the shown one first, then the first in the tree's order), when it
// has that rank.
std::optional<Expected> topicDocument(const std::string &path, const ContentNode *current)
{
    const std::string folder = ContentFolder();
    struct Form {
        DocKind kind;
        std::uint8_t language;
    };
    std::vector<Form> forms = {{mode_description, lang_CZ},
                               {mode_description, lang_EN},
                               {mode_image, lang_CZ},
                               {mode_video, lang_CZ}};
    if (Language != lang_CZ && Language != lang_EN)
        forms.push_back({mode_description, Language});
    for (const Form &form : forms) {
        const DocPathBase base(folder, form.language);
        const auto rankFor = [&](const ContentNode *node) -> std::int32_t {
            const TNodeRecord *record = node ? node->Data() : nullptr;
            if (!record || record->IndexName.empty() || record->IndexName == "none")
                return -1;
            for (std::int32_t rank = 0; rank < MaxDocsPerKind; ++rank)
                if (GetDocPath(base, record->IndexName, form.kind, rank) == path)
                    return rank;
            return -1;
        };
        ContentNode *node = nullptr;
        std::int32_t rank = rankFor(current);
        if (rank >= 0) {
            node = const_cast<ContentNode *>(current);
        } else {
            for (ContentNode *candidate : g_nodes) {
                if ((rank = rankFor(candidate)) >= 0) {
                    node = candidate;
                    break;
                }
            }
        }
        if (!node)
            continue;
        const TNodeRecord &record = *node->Data();
        const std::int32_t count = form.kind == mode_description ? record.DocsD
                                   : form.kind == mode_image     ? record.DocsI
                                                                 : std::min(record.DocsV, 2);
        if (rank >= count)
            continue;
        Expected expected;
        expected.action = Action::TopicDocument;
        expected.node = node;
        expected.video = form.kind == mode_video;
        expected.kind = expected.video ? mode_none : form.kind;
        expected.rank = rank;
        return expected;
    }
    return std::nullopt;
}

// What the gate is to do with an accepted path.
Expected expectedFor(const std::string &path, LinkOrigin origin, const ContentNode *current)
{
    const std::string name = path.substr(ContentFolder().size());
    if (name == "title.html")
        return {Action::TitlePage};
    if (const std::optional<Expected> topic = topicDocument(path, current))
        return *topic;
    const std::string extension = lowerExtension(name);
    if (oneOf(extension, {"html", "htm", "xhtml", "xht", "txt", "svg", "png", "jpg", "jpeg", "gif",
                          "webp", "bmp", "ico", "avi"}))
        return {Action::ContentFile};
    if (origin == LinkOrigin::Click &&
        oneOf(extension,
              {"pdf",  "odt",  "ods", "odp",  "odg",  "doc", "docx", "xls", "xlsx", "ppt",
               "pptx", "rtf",  "csv", "epub", "djvu", "ps",  "mp3",  "ogg", "oga",  "opus",
               "wav",  "flac", "mp4", "m4v",  "webm", "mkv", "ogv",  "mpg", "mov"}))
        return {Action::OpenFileOutside};
    return {Action::Refuse};
}

bool hasPath(Action action)
{
    return action == Action::TopicDocument || action == Action::TitlePage ||
           action == Action::ContentFile || action == Action::OpenFileOutside;
}

bool sameDecision(const GateDecision &a, const GateDecision &b)
{
    return a.action == b.action && a.node == b.node && a.kind == b.kind && a.rank == b.rank &&
           a.video == b.video && a.path == b.path;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool unreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

struct SimpleAddress {
    std::string path;     // the percent-decoded name below the content folder
    std::string fragment; // after '#'
    bool hasFragment = false;
};

// The plain reading of orvik://data/NAME[#FRAGMENT] and file://FOLDER/NAME[#FRAGMENT].
std::optional<SimpleAddress> simpleAddress(std::string_view text)
{
    const std::string collection = "orvik://data/";
    const std::string file = "file://" + ContentFolder();
    if (text.substr(0, collection.size()) == collection)
        text.remove_prefix(collection.size());
    else if (text.substr(0, file.size()) == file)
        text.remove_prefix(file.size());
    else
        return std::nullopt;
    SimpleAddress address;
    const std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        address.hasFragment = true;
        address.fragment = std::string(text.substr(hash + 1));
        for (const char c : address.fragment)
            if (!unreserved(c))
                return std::nullopt;
        text = text.substr(0, hash);
    }
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0)
                return std::nullopt;
            name += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else if (unreserved(c) || c == '/') {
            name += c;
        } else {
            return std::nullopt;
        }
    }
    address.path = ContentFolder() + name;
    return address;
}

bool acceptedByTheRules(const std::string &path)
{
    const std::string name = path.substr(ContentFolder().size());
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos ||
        hasDotDotSegment(name) || !validUtf8(name))
        return false;
    const std::optional<std::string> resolved = leadsTo(path);
    return resolved && strictlyInside(*resolved) && staysInside(name, g_canonical);
}

void checkLinkOutside(const QUrl &url, LinkOrigin origin, const GateDecision &decision)
{
    if (origin != LinkOrigin::Click)
        fail("an address was opened outside without a click", url, decision);
    const std::string &link = decision.link;
    for (const char c : link)
        if (c < 0x21 || c > 0x7e)
            fail("an address handed outside holds a byte that is no printable ASCII", url,
                 decision);
    // The scheme as any reader of the address sees it: the letters before the first ':'.
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos || colon == 0)
        fail("an address handed outside has no scheme", url, decision);
    std::string scheme = link.substr(0, colon);
    for (char &c : scheme) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            (&c != &scheme.front() && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok)
            fail("an address handed outside has a malformed scheme", url, decision);
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    if (!oneOf(scheme, {"http", "https", "mailto"}))
        fail("an address of an unknown scheme was handed outside", url, decision);
    const QUrl again = QUrl::fromEncoded(QByteArray::fromStdString(link), QUrl::StrictMode);
    if (!again.isValid() || again.scheme().toLower().toStdString() != scheme)
        fail("the address handed outside reads as another scheme", url, decision);
    if (scheme != "mailto" && (link.compare(colon + 1, 2, "//") != 0 || again.host().isEmpty()))
        fail("a web address without a host was handed outside", url, decision);
}

void checkPathDecision(const QUrl &url, LinkOrigin origin, const ContentNode *current,
                       const GateDecision &decision)
{
    const std::string folder = ContentFolder();
    const std::string &path = decision.path;
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
        fail("a decided path is not below the content folder", url, decision);
    if (!acceptedByTheRules(path))
        fail("a decided path leads outside the content folder", url, decision);
    const Expected expected = expectedFor(path, origin, current);
    if (expected.action != decision.action || expected.node != decision.node ||
        expected.kind != decision.kind || expected.rank != decision.rank ||
        expected.video != decision.video)
        fail("the action is not the one the rules give for the path", url, decision);
    if ((decision.action == Action::TopicDocument) != (decision.node != nullptr))
        fail("a topic without a topic document, or the other way round", url, decision);

    const QUrl own = CollectionUrl(path);
    if (own.isEmpty() || CollectionPath(own) != path)
        fail("the pane's address for a decided path leads elsewhere", url, decision);
    if (!sameDecision(DecideNavigation(own, origin, *g_tree, current), decision))
        fail("the pane's address for a decided path is decided otherwise", url, decision);
}

void buildFixture()
{
    const char *tmp = std::getenv("TMPDIR");
    g_root = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvik-navigation-fuzz-" +
             std::to_string(::getuid()) + "/";
    // Made the same way by every process of a run; what is there already is kept.
    for (const char *dir : {"", "data", "data/sub", "data/sub/deeper", "data/a"})
        ::mkdir((g_root + dir).c_str(), 0755);
    for (const char *file :
         {"outside.html", "outside.pdf", "outsideCZ0.html", "data/title.html",
          "data/cumulusCZ0.html", "data/cumulusI3.html", "data/inner.html", "data/manual.pdf",
          "data/sub/deepEN0.html", "data/a/bCZ0.html", "data/picture.PNG"})
        writeFile(g_root + file);
    struct Link {
        const char *target;
        const char *name;
    };
    for (const Link &link :
         {Link{"../outside.html", "data/escape.html"}, Link{"..", "data/out"},
          Link{"/", "data/rootlink"}, Link{"inner.html", "data/alias.html"},
          Link{"sub", "data/subalias"}, Link{"../../outside.pdf", "data/sub/up.pdf"},
          Link{"/nonexistent-orvik/secret.pdf", "data/dangling.pdf"},
          Link{"loop.html", "data/loop.html"}})
        ::symlink(link.target, (g_root + link.name).c_str());
    AppPath = g_root;
    g_canonical = leadsTo(ContentFolder()).value();
    if (!g_canonical.empty() && g_canonical.back() == '/')
        g_canonical.pop_back();

    // Index names of every kind: shared, nested in a folder, with a backslash as collections
    // made on Windows have them, one letter, not ASCII, with a space, leaving the folder, empty,
    // through a link that leads out, and one that is another's name with a kind letter.
    struct Topic {
        const char *caption;
        const char *indexName;
        int descriptions, images, videos;
        int parent; // position in g_nodes, or -1
    };
    const Topic topics[] = {
        {"Cumulus", "cumulus", 2, 12, 1, -1}, {"Clouds", "clouds", 3, 1, 2, -1},
        {"Heading", "none", 0, 0, 0, 1},      {"Nested", "sub/deep", 1, 0, 0, 1},
        {"Twin", "cumulus", 2, 12, 1, -1},    {"Kind letter", "cumulusI", 1, 36, 0, -1},
        {"Letter", "x", 36, 36, 36, -1},      {"Latin-1", "caf\xE9", 1, 1, 1, -1},
        {"Space", "with space", 1, 0, 0, -1}, {"Up", "../up", 1, 1, 1, -1},
        {"Empty", "", 1, 1, 1, -1},           {"Out", "out/outside", 1, 0, 0, -1},
        {"Backslash", "a\\b", 1, 1, 0, 3},    {"Slash", "a/b", 2, 0, 0, -1},
    };
    g_tree = new ContentTree;
    for (const Topic &topic : topics) {
        auto record = std::make_unique<TNodeRecord>();
        record->IndexName = topic.indexName;
        record->DocsD = topic.descriptions;
        record->DocsI = topic.images;
        record->DocsV = topic.videos;
        const QString caption = QString::fromLatin1(topic.caption);
        g_nodes.push_back(topic.parent < 0 ? g_tree->AddObject(caption, std::move(record))
                                           : g_tree->AddChildObject(
                                                 g_nodes[static_cast<std::size_t>(topic.parent)],
                                                 caption, std::move(record)));
    }
    // The model walks the topics in the tree's order.
    g_nodes.clear();
    for (int i = 0; i < g_tree->Count(); ++i)
        g_nodes.push_back(g_tree->GetNodeFromIndex(i));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    buildFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto origin = static_cast<LinkOrigin>(data[0] & 3);
    Language = static_cast<std::uint8_t>(std::min((data[0] >> 2) & 3, 2));
    const std::size_t shown = data[0] >> 4;
    const ContentNode *current =
        shown > 0 && shown <= g_nodes.size() ? g_nodes[shown - 1] : nullptr;
    const bool encoded = data[1] & 1;

    std::string text(reinterpret_cast<const char *>(data + 2), size - 2);
    for (std::size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at))
        text.replace(at, 2, g_root), at += g_root.size();
    const QByteArray bytes = QByteArray::fromStdString(text);
    const QUrl url = encoded ? QUrl::fromEncoded(bytes) : QUrl(QString::fromUtf8(bytes));

    const GateDecision decision = DecideNavigation(url, origin, *g_tree, current);
    if (decision.action == Action::OpenLinkOutside)
        checkLinkOutside(url, origin, decision);
    else if (hasPath(decision.action))
        checkPathDecision(url, origin, current, decision);
    else if (!decision.path.empty() || decision.node)
        fail("a refusal names a path or a topic", url, decision);

    if (const std::optional<SimpleAddress> simple = simpleAddress(text)) {
        const Action expected = acceptedByTheRules(simple->path)
                                    ? expectedFor(simple->path, origin, current).action
                                    : Action::Refuse;
        if (decision.action != expected)
            fail("a simple address is decided otherwise than a plain reading gives", url, decision);
        if (expected != Action::Refuse &&
            (decision.path != simple->path || decision.fragment.toStdString() != simple->fragment))
            fail("a simple address gives another path or fragment", url, decision);
    }
    return 0;
}

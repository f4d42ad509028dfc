#include "viewer/navigation_gate.h"

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "platform/mailto_uri.h"
#include "viewer/collection_url.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

std::string lowerExtension(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return extension;
}

template <std::size_t N>
bool hasExtension(const std::string &path, const std::array<const char *, N> &extensions)
{
    const std::string extension = lowerExtension(path);
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const char *e) { return extension == e; });
}

std::int32_t rankOf(char c)
{
    const char *at = std::strchr(RankChars, c);
    return c != '\0' && at ? static_cast<std::int32_t>(at - RankChars) : -1;
}

// True when a document path starts with name for node: GetDocPath makes the index name's
// backslashes slashes, as collections made on Windows write folders.
bool namedSo(const ContentNode *node, std::string_view name)
{
    const TNodeRecord *record = node ? node->Data() : nullptr;
    return record && record->IndexName.size() == name.size() &&
           std::equal(name.begin(), name.end(), record->IndexName.begin(),
                      [](char n, char i) { return n == (i == '\\' ? '/' : i); });
}

// The topic with that index name: current when it has it, else the first in the tree's order.
ContentNode *topicNamed(std::string_view name, const ContentTree &tree, const ContentNode *current)
{
    if (name.empty() || name == "none")
        return nullptr;
    if (namedSo(current, name))
        return const_cast<ContentNode *>(current);
    const int count = tree.Count();
    for (int i = 0; i < count; ++i) {
        ContentNode *node = tree.GetNodeFromIndex(i);
        if (namedSo(node, name))
            return node;
    }
    return nullptr;
}

struct NameForm {
    DocKind kind;
    const char *suffix; // between the index name and the rank character
    const char *extension;
};

// A name that GetDocPath builds for a topic of the tree, of a rank the topic has.
bool matchTopicDocument(const std::string &name, const ContentTree &tree,
                        const ContentNode *current, GateDecision &decision)
{
    std::array<NameForm, 5> forms = {{{mode_description, "CZ", ".html"},
                                      {mode_description, "EN", ".html"},
                                      {mode_image, "I", ".html"},
                                      {mode_video, "V", ".avi"},
                                      {mode_description, "", ".html"}}};
    // Descriptions without a language suffix exist only under a language other than the two.
    const std::size_t formCount = Language == lang_CZ || Language == lang_EN ? 4 : 5;
    for (std::size_t f = 0; f < formCount; ++f) {
        const NameForm &form = forms[f];
        const std::size_t extension = std::strlen(form.extension);
        const std::size_t suffix = std::strlen(form.suffix);
        if (name.size() < extension + 1 + suffix ||
            name.compare(name.size() - extension, extension, form.extension) != 0)
            continue;
        const std::size_t rankAt = name.size() - extension - 1;
        const std::int32_t rank = rankOf(name[rankAt]);
        if (rank < 0 || name.compare(rankAt - suffix, suffix, form.suffix) != 0)
            continue;
        ContentNode *node =
            topicNamed(std::string_view(name).substr(0, rankAt - suffix), tree, current);
        if (!node)
            continue;
        const TNodeRecord &record = *node->Data();
        // Only the documents the topic was found to have; two videos have buttons.
        const std::int32_t count = form.kind == mode_description ? record.DocsD
                                   : form.kind == mode_image     ? record.DocsI
                                                                 : std::min(record.DocsV, 2);
        if (rank >= count)
            continue;
        decision.action = GateDecision::Action::TopicDocument;
        decision.node = node;
        decision.video = form.kind == mode_video;
        decision.kind = decision.video ? mode_none : form.kind;
        decision.rank = rank;
        return true;
    }
    return false;
}

GateDecision refuse(const QUrl &url)
{
    GateDecision decision;
    decision.action = GateDecision::Action::Refuse;
    // A file URL is named by its path; anything else as the page wrote it, without a password.
    decision.link = url.isLocalFile() ? url.toLocalFile().toStdString()
                                      : url.toDisplayString(QUrl::RemovePassword).toStdString();
    return decision;
}

} // namespace

bool IsShownInPane(const std::string &path)
{
    static constexpr std::array<const char *, 14> shown = {"html", "htm", "xhtml", "xht",  "txt",
                                                           "svg",  "png", "jpg",   "jpeg", "gif",
                                                           "webp", "bmp", "ico",   "avi"};
    return hasExtension(path, shown);
}

bool IsOpenedOutside(const std::string &path)
{
    static constexpr std::array<const char *, 29> outside = {
        "pdf",  "odt",  "ods", "odp",  "odg",  "doc", "docx", "xls", "xlsx", "ppt",
        "pptx", "rtf",  "csv", "epub", "djvu", "ps",  "mp3",  "ogg", "oga",  "opus",
        "wav",  "flac", "mp4", "m4v",  "webm", "mkv", "ogv",  "mpg", "mov"};
    return hasExtension(path, outside);
}

GateDecision DecideNavigation(const QUrl &url, LinkOrigin origin, const ContentTree &tree,
                              const ContentNode *current)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        // Only a reader's click leaves the collection, and only for the desktop's application;
        // an address QUrl cannot make whole (a port out of range) has no form to hand on.
        if (origin != LinkOrigin::Click || !url.isValid() ||
            (scheme != QLatin1String("mailto") && url.host().isEmpty()))
            return refuse(url);
        GateDecision decision;
        decision.action = GateDecision::Action::OpenLinkOutside;
        decision.link = url.toEncoded().toStdString();
        if (scheme == QLatin1String("mailto"))
            decision.link = MailtoWithPlainFields(decision.link);
        return decision;
    }

    const std::optional<std::string> path = CollectionPath(url);
    if (!path || !OpensInsideCollection(*path))
        return refuse(url);

    GateDecision decision;
    decision.path = *path;
    decision.fragment = url.fragment(QUrl::FullyDecoded);
    const std::string name = ContentRelativeName(*path);
    if (name == "title.html") {
        decision.action = GateDecision::Action::TitlePage;
        return decision;
    }
    if (matchTopicDocument(name, tree, current, decision))
        return decision;
    if (IsShownInPane(name)) {
        decision.action = GateDecision::Action::ContentFile;
        return decision;
    }
    if (IsOpenedOutside(name) && origin == LinkOrigin::Click) {
        decision.action = GateDecision::Action::OpenFileOutside;
        return decision;
    }
    return refuse(url);
}

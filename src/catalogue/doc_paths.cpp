#include "catalogue/doc_paths.h"

#include "platform/file_exists.h"

#include <algorithm>
#include <string_view>

namespace {

std::string g_contentFolder; // empty: the folder beside the program

const char *languageSuffix(std::uint8_t language)
{
    switch (language) {
    case lang_CZ:
        return "CZ";
    case lang_EN:
        return "EN";
    default:
        return "";
    }
}

std::string fileName(std::uint8_t language, const std::string &indexName, DocKind kind,
                     std::int32_t rank)
{
    if (kind == mode_titlePage)
        return "title.html";
    if (kind != mode_description && kind != mode_image && kind != mode_video)
        return {};
    if (rank < 0 || rank >= MaxDocsPerKind)
        return {};
    const char rankChar = RankChars[rank];
    switch (kind) {
    case mode_description:
        return indexName + languageSuffix(language) + rankChar + ".html";
    case mode_image:
        return indexName + 'I' + rankChar + ".html";
    default:
        return indexName + 'V' + rankChar + ".avi";
    }
}

} // namespace

std::string ContentFolder()
{
    return g_contentFolder.empty() ? AppPath + "data" + "/" : g_contentFolder;
}

void SetContentFolder(const std::string &folder)
{
    g_contentFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

DocPathBase CurrentDocPathBase()
{
    return {ContentFolder(), Language};
}

std::string GetDocPath(const std::string &indexName, DocKind kind, std::int32_t rank)
{
    return GetDocPath(CurrentDocPathBase(), indexName, kind, rank);
}

std::string GetDocPath(const DocPathBase &base, const std::string &indexName, DocKind kind,
                       std::int32_t rank)
{
    std::string path = base.folder + fileName(base.language, indexName, kind, rank);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool IsContentPath(const std::string &path)
{
    return IsContentPath(CurrentDocPathBase(), path);
}

bool IsContentPath(const DocPathBase &base, const std::string &path)
{
    // Document paths have every backslash made a slash, the title page keeps the folder as it is.
    std::string folder = base.folder;
    if (path.compare(0, folder.size(), folder) != 0) {
        std::replace(folder.begin(), folder.end(), '\\', '/');
        if (path.compare(0, folder.size(), folder) != 0)
            return false;
    }
    const std::string_view rest = std::string_view(path).substr(folder.size());
    if (!rest.empty() && rest.front() == '/')
        return false;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('/', start), rest.size());
        if (rest.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::int32_t CountDocs(const std::string &indexName, DocKind kind)
{
    return CountDocs(CurrentDocPathBase(), FolderLookup(), indexName, kind);
}

std::int32_t CountDocs(const DocPathBase &base, const FolderLookup &lookup,
                       const std::string &indexName, DocKind kind)
{
    // The paths of one series differ only in the rank character, so the path is built once and
    // only that character changes; the rank cannot change whether the path leaves the folder.
    std::string path = GetDocPath(base, indexName, kind, 0);
    if (kind != mode_description && kind != mode_image && kind != mode_video) {
        // No rank in the name: the same path for every rank.
        return IsContentPath(base, path) && lookup.Exists(path) ? MaxDocsPerKind : 0;
    }
    if (!IsContentPath(base, path))
        return 0;
    const std::size_t extension = kind == mode_video ? 4 : 5; // ".avi" or ".html"
    const std::size_t rankAt = path.size() - extension - 1;
    std::int32_t rank = 0;
    while (rank < MaxDocsPerKind) {
        path[rankAt] = RankChars[rank];
        if (!lookup.Exists(path))
            break;
        ++rank;
    }
    return rank;
}

#include "catalogue/doc_paths.h"

#include "platform/file_exists.h"

#include <algorithm>

namespace {

std::string g_contentFolder; // empty: the folder beside the program

const char *languageSuffix()
{
    switch (Language) {
    case lang_CZ:
        return "CZ";
    case lang_EN:
        return "EN";
    default:
        return "";
    }
}

std::string fileName(const std::string &indexName, DocKind kind, std::int32_t rank)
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
        return indexName + languageSuffix() + rankChar + ".html";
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

std::string GetDocPath(const std::string &indexName, DocKind kind, std::int32_t rank)
{
    std::string path = ContentFolder() + fileName(indexName, kind, rank);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::int32_t CountDocs(const std::string &indexName, DocKind kind)
{
    std::int32_t rank = 0;
    while (rank < MaxDocsPerKind && FileExists(GetDocPath(indexName, kind, rank)))
        ++rank;
    return rank;
}

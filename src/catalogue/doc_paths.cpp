#include "catalogue/doc_paths.h"

#include "platform/collection_folder.h"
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

// Appends the file name of a document (nothing for mode_none, an unknown kind or a rank outside
// 0..35) to path.
void appendFileName(std::string &path, std::uint8_t language, const std::string &indexName,
                    DocKind kind, std::int32_t rank)
{
    if (kind == mode_titlePage) {
        path += "title.html";
        return;
    }
    if (kind != mode_description && kind != mode_image && kind != mode_video)
        return;
    if (rank < 0 || rank >= MaxDocsPerKind)
        return;
    path += indexName;
    switch (kind) {
    case mode_description:
        path += languageSuffix(language);
        path += RankChars[rank];
        path += ".html";
        break;
    case mode_image:
        path += 'I';
        path += RankChars[rank];
        path += ".html";
        break;
    default:
        path += 'V';
        path += RankChars[rank];
        path += ".avi";
        break;
    }
}

// How many documents of a series exist from rank 0 on: path names the first, with its rank
// character at rankAt. What does not change with the rank is looked at once for the whole series.
std::int32_t countSeries(std::string &path, std::size_t rankAt, const FolderLookup &lookup)
{
    const char *const rest = lookup.Relative(path);
    std::int32_t rank = 0;
    while (rank < MaxDocsPerKind) {
        path[rankAt] = RankChars[rank];
        if (!(rest ? lookup.ExistsRelative(rest) : lookup.Exists(path)))
            break;
        ++rank;
    }
    return rank;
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

DocPathBase::DocPathBase(std::string contentFolder, std::uint8_t lang)
    : folder(std::move(contentFolder)), language(lang), slashed(folder)
{
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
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
    std::string path;
    path.reserve(base.slashed.size() + indexName.size() + 8);
    path += base.slashed;
    appendFileName(path, base.language, indexName, kind, rank);
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(base.slashed.size()), path.end(), '\\',
                 '/');
    return path;
}

bool IsContentPath(const std::string &path)
{
    return IsContentPath(CurrentDocPathBase(), path);
}

bool IsContentPath(const DocPathBase &base, const std::string &path)
{
    // Document paths have every backslash made a slash, the title page keeps the folder as it is.
    const std::string &folder = base.folder;
    if (path.size() < folder.size() ||
        (path.compare(0, folder.size(), folder) != 0 &&
         !std::equal(folder.begin(), folder.end(), path.begin(),
                     [](char f, char p) { return (f == '\\' ? '/' : f) == p; })))
        return false;
    // The same rule as every opening of a collection file.
    const std::string_view rest = std::string_view(path).substr(folder.size());
    return rest.empty() || IsBeneathName(rest);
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
    return countSeries(path, path.size() - extension - 1, lookup);
}

DocCounts CountAllDocs(const DocPathBase &base, const FolderLookup &lookup,
                       const std::string &indexName)
{
    // The paths differ only after the index name: its part is built once, and whether it stays in
    // the folder (the ending adds no separator, so it cannot change that) is seen once.
    thread_local std::string path;
    path = base.slashed;
    path += indexName;
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(base.slashed.size()), path.end(), '\\',
                 '/');
    const std::size_t stem = path.size();
    const struct {
        const char *mark;
        const char *extension;
    } series[] = {{languageSuffix(base.language), ".html"}, {"I", ".html"}, {"V", ".avi"}};
    std::int32_t counts[3] = {};
    for (std::size_t s = 0; s < std::size(series); ++s) {
        path.resize(stem);
        path += series[s].mark;
        const std::size_t rankAt = path.size();
        path += '0';
        path += series[s].extension;
        if (s == 0 && !IsContentPath(base, path))
            return {};
        counts[s] = countSeries(path, rankAt, lookup);
    }
    return {counts[0], counts[1], counts[2]};
}

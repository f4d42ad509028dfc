#pragma once
// Names and paths of a topic's documents inside the content folder AppPath + "data/".

#include "core/support_unit.h"

#include <cstdint>
#include <string>

class FolderLookup;

// Rank characters: ranks 0-9 are digits, 10-35 the capital letters.
inline constexpr char RankChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::int32_t MaxDocsPerKind = 36;

// The content folder, ending in '/': AppPath followed by "data/", unless a tool that checks another
// folder has set one of its own.
std::string ContentFolder();
void SetContentFolder(const std::string &folder);

// What document paths are built from: the content folder and the language. A load takes them
// once, so that its counting on other threads keeps to the language of its start, whatever the
// program does meanwhile.
struct DocPathBase {
    DocPathBase() = default;
    DocPathBase(std::string contentFolder, std::uint8_t language);

    std::string folder; // ContentFolder()
    std::uint8_t language = lang_EN;
    std::string slashed; // folder with every backslash made '/', as document paths have it
};
// The content folder and Language as they are now.
DocPathBase CurrentDocPathBase();

// Full path of a document, whether or not it exists: AppPath, "data/", then "title.html" or the
// index name with "CZ"/"EN" (descriptions only), "I" or "V", the rank character and ".html" or
// ".avi". mode_none, an unknown kind or a rank outside 0..35 give the content folder itself.
// Every backslash becomes '/'. Reads Language and AppPath at each call.
std::string GetDocPath(const std::string &indexName, DocKind kind, std::int32_t rank);
std::string GetDocPath(const DocPathBase &base, const std::string &indexName, DocKind kind,
                       std::int32_t rank);

// True when path names something inside the content folder: below ContentFolder() (as it stands,
// or with its backslashes made slashes as in document paths), with no ".." segment and no leading
// separator in the rest. Index names come from an outside file, so a document outside the
// collection counts as missing and is never shown.
bool IsContentPath(const std::string &path);
bool IsContentPath(const DocPathBase &base, const std::string &path);

// Number of documents of a kind that exist from rank 0 without a gap; a folder is no document,
// nor is anything outside the content folder.
std::int32_t CountDocs(const std::string &indexName, DocKind kind);
// The same, testing each path through lookup.
std::int32_t CountDocs(const DocPathBase &base, const FolderLookup &lookup,
                       const std::string &indexName, DocKind kind);

// The descriptions, images and videos of one index name, counted as CountDocs counts them kind by
// kind, in that order, with the name's path built and checked once: a load counts a million.
struct DocCounts {
    std::int32_t descriptions = 0;
    std::int32_t images = 0;
    std::int32_t videos = 0;
};
DocCounts CountAllDocs(const DocPathBase &base, const FolderLookup &lookup,
                       const std::string &indexName);

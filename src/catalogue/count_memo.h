#pragma once
// The document counts of a load, kept between runs: at a million topics counting means millions
// of file tests, and a start where neither the table of contents nor the content folder's names
// changed can take them from the last run instead. Only the viewer keeps them (it names a
// folder); every other load counts.

#include "catalogue/doc_paths.h"
#include "platform/folder_stamp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the counts are kept; empty (the default) keeps none.
void SetCountMemoFolder(const std::string &folder);
// The user's cache folder for them (QStandardPaths::CacheLocation/counts): ask after the
// application has its name, which is part of the path.
std::string DefaultCountMemoFolder();
std::string CountMemoFolder();

// What the counts depend on: the content folder's names (its stamp), the table of contents (its
// file's stamp) and the language of the descriptions counted.
struct CountMemoKey {
    std::string contentFolder;
    std::uint8_t language = 0;
    FolderStamp content;
    FolderStamp toc;
};
// The key as things stand now, for the table of contents open as tocHandle; none when no folder
// is named or a stamp cannot be read.
std::optional<CountMemoKey> CountMemoKeyNow(const DocPathBase &base, int tocHandle);

// Three bytes a topic in file order (descriptions, images, videos), as kept under key; empty when
// nothing is kept for it, or what is kept is damaged.
std::vector<std::uint8_t> ReadCountMemo(const CountMemoKey &key);
// Keeps counts under key, in place of what was kept for the same folder and language; a folder
// that cannot be written keeps nothing, and the next start counts.
void WriteCountMemo(const CountMemoKey &key, const std::vector<std::uint8_t> &counts);
void ForgetCountMemo(const CountMemoKey &key);

// True when counts made of key between startedAt and now may be kept: both stamps were settled
// at startedAt (see SettledAt) and the content folder's stamp is the same now.
bool CountMemoKeepable(const CountMemoKey &key, std::int64_t startedAt, std::int64_t settledNs);
// How long before a load its stamps must lie (SettledNs); a test that cannot wait sets it lower.
std::int64_t CountMemoSettledNs();
void SetCountMemoSettledNs(std::int64_t ns);

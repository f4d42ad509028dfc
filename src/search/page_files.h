#pragma once
// The pages search reads: every topic's description pages in both languages and its image pages,
// each series from rank 0 up to the first missing file, as the viewer counts them.

#include "search/search_topic.h"

class CollectionFolder;

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class PageKind : std::uint8_t { DescriptionCZ, DescriptionEN, Image };

struct PageFile {
    std::string name; // relative to the content folder, with '/'
    int topic = 0;    // position in the topic list of the first topic with its index name
    PageKind kind = PageKind::DescriptionCZ;
    int rank = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0; // the status change: a rewrite with its old time put back still moves it
};

// A page as found, without its name (which its topic, kind and rank make): a large collection
// has millions, and an update keeps them all at hand.
struct FoundPage {
    int topic = 0;
    PageKind kind = PageKind::DescriptionCZ;
    std::uint8_t rank = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
};

// The file name of a page, relative to the content folder: as the viewer builds it (backslashes
// made slashes). Empty for a name that leaves the content folder ("..", a leading '/').
std::string PageFileName(const std::string &indexName, PageKind kind, int rank);
PageFile PageFileOf(const FoundPage &page, const SearchTopics &topics);

// What a search for pages met on its way that the folder's own times do not answer for: a page
// that is a symbolic link (its target may change where the folder does not), a page in a folder
// below (whose times are its own).
struct PageFindNotes {
    bool links = false;
    bool subfolders = false;
};

// Finds the pages of topics below folder (ending in '/'), with their sizes and times, on up to
// threads threads; a topic list may name an index name more than once, its pages come once.
// Pages come in topic order, each topic's by kind and rank.
std::vector<FoundPage> FindPages(const SearchTopics &topics, const std::string &folder, int threads,
                                 const std::atomic<bool> *cancel = nullptr,
                                 PageFindNotes *notes = nullptr);
// The same in the open collection, whatever its folder's name stands for meanwhile.
std::vector<FoundPage> FindPages(const SearchTopics &topics, const CollectionFolder &collection,
                                 int threads, const std::atomic<bool> *cancel = nullptr,
                                 PageFindNotes *notes = nullptr);
std::vector<PageFile> FindPageFiles(const SearchTopics &topics, const std::string &folder,
                                    int threads);

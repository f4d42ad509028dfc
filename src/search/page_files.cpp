#include "search/page_files.h"

#include "catalogue/doc_paths.h"
#include "platform/collection_folder.h"
#include "platform/file_exists.h"
#include "platform/folder_stamp.h"
#include "search/folder_names.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_set>

namespace {

// A folder's size in bytes, per name it holds (ext4: 8 bytes and the name, rounded up to 4, and
// room left in each block), and how many names a topic may have (its pages, videos, pictures):
// a folder larger than that is not read for a few topics.
constexpr std::uint64_t FolderBytesPerName = 32;
constexpr std::uint64_t NamesPerTopic = 8;

// The pages of one topic, each series from rank 0 up to the first missing file; a series the
// tree counted (its image pages) up to its count, without the probe that fails at its end.
void findOne(const SearchTopicView &topic, int position, int dir, const FolderNames &listed,
             std::string &name, std::vector<FoundPage> &out, PageFindNotes &notes)
{
    for (PageKind kind : {PageKind::DescriptionCZ, PageKind::DescriptionEN, PageKind::Image}) {
        // The names of a series differ in the rank alone, which cannot take one outside.
        name = PageFileName(topic.indexName, kind, 0);
        if (name.empty())
            return;
        const std::size_t rankAt = name.size() - 6; // before ".html"
        if (name.find('/') != std::string::npos)
            notes.subfolders = true;
        const int known = kind == PageKind::Image ? topic.images : -1;
        const int last = known >= 0 ? std::min(known, int(MaxDocsPerKind)) : int(MaxDocsPerKind);
        for (int rank = 0; rank < last; ++rank) {
            name[rankAt] = RankChars[rank];
            // A link counts by its target, as the viewer opens it.
            struct stat info {};
            bool link = false;
            if (!listed.mayHave(name))
                break;
            const bool found = StatFollowing(dir, name.c_str(), info, link);
            notes.links = notes.links || link;
            if (!found || S_ISDIR(info.st_mode))
                break;
            out.push_back({position, kind, std::uint8_t(rank), qint64(info.st_size),
                           Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)});
        }
    }
}

} // namespace

std::string PageFileName(const std::string &indexName, PageKind kind, int rank)
{
    if (rank < 0 || rank >= MaxDocsPerKind)
        return {};
    static constexpr const char *Infix[] = {"CZ", "EN", "I"};
    std::string name = indexName + Infix[static_cast<int>(kind)] + RankChars[rank] + ".html";
    std::replace(name.begin(), name.end(), '\\', '/');
    return IsBeneathName(name) ? name : std::string();
}

PageFile PageFileOf(const FoundPage &page, const SearchTopics &topics)
{
    return {PageFileName(topics[std::size_t(page.topic)].indexName, page.kind, page.rank),
            page.topic,
            page.kind,
            page.rank,
            page.size,
            page.mtimeNs,
            page.ctimeNs};
}

std::vector<PageFile> FindPageFiles(const SearchTopics &topics, const std::string &folder,
                                    int threads)
{
    const std::vector<FoundPage> found = FindPages(topics, folder, threads);
    std::vector<PageFile> files;
    files.reserve(found.size());
    for (const FoundPage &page : found)
        files.push_back(PageFileOf(page, topics));
    return files;
}

std::vector<FoundPage> FindPages(const SearchTopics &topics, const std::string &folder, int threads,
                                 const std::atomic<bool> *cancel, PageFindNotes *notes)
{
    return FindPages(topics, CollectionFolder(folder), threads, cancel, notes);
}

std::vector<FoundPage> FindPages(const SearchTopics &topics, const CollectionFolder &collection,
                                 int threads, const std::atomic<bool> *cancel, PageFindNotes *notes)
{
    // Each index name once, for its first topic.
    std::vector<int> distinct;
    {
        std::unordered_set<std::string_view> seen;
        seen.reserve(topics.size());
        for (std::size_t i = 0; i < topics.size(); ++i)
            if (topics[i].indexName != "none" && seen.insert(topics[i].indexName).second)
                distinct.push_back(int(i));
    }
    const auto openFolder = [&] { return collection.listingHandle(); };
    const int listing = openFolder();
    if (listing < 0)
        return {};
    // The folder's names in one pass: the probe at each series' end then costs no lookup. Worth
    // it where the topics asked for have a fair share of the folder's files (a checker that asks
    // for a run of topics at a time would read a folder of millions of names for each run).
    struct stat folderInfo {};
    const bool worthListing =
        ::fstat(listing, &folderInfo) == 0 &&
        std::uint64_t(folderInfo.st_size) / FolderBytesPerName <= NamesPerTopic * distinct.size();
    const FolderNames listed = worthListing ? FolderNames(listing, ".html") : FolderNames();
    ::close(listing);
    // Slices of topics, found in parallel and joined in order: mostly waits on the file system.
    constexpr std::size_t Slice = 256;
    const std::size_t slices = (distinct.size() + Slice - 1) / Slice;
    std::vector<std::vector<FoundPage>> found(slices);
    std::vector<PageFindNotes> sliceNotes(slices);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // A handle of the folder of each thread's own: threads that look up names through one
        // open file count its uses on one shared line of memory, millions of times.
        const int dir = openFolder();
        if (dir < 0)
            return;
        std::string name;
        // A cancelled search stops within a slice: the program is ending.
        for (std::size_t s = next++; s < slices && !(cancel && *cancel); s = next++)
            for (std::size_t i = s * Slice; i < std::min(distinct.size(), (s + 1) * Slice); ++i)
                findOne(topics[std::size_t(distinct[i])], distinct[i], dir, listed, name, found[s],
                        sliceNotes[s]);
        ::close(dir);
    };
    const int helpers = std::clamp(int(slices) - 1, 0, std::max(threads, 1) - 1);
    std::vector<std::thread> pool;
    for (int i = 0; i < helpers; ++i)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();
    std::vector<FoundPage> pages;
    std::size_t total = 0;
    for (const auto &slice : found)
        total += slice.size();
    pages.reserve(total);
    for (auto &slice : found)
        std::move(slice.begin(), slice.end(), std::back_inserter(pages));
    if (notes)
        for (const PageFindNotes &seen : sliceNotes) {
            notes->links = notes->links || seen.links;
            notes->subfolders = notes->subfolders || seen.subfolders;
        }
    return pages;
}

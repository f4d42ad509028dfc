#include "search/page_files.h"

#include "catalogue/doc_paths.h"
#include "platform/collection_folder.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_set>

namespace {

void findOne(const SearchTopic &topic, int position, int dir, std::vector<FoundPage> &out)
{
    for (PageKind kind : {PageKind::DescriptionCZ, PageKind::DescriptionEN, PageKind::Image}) {
        for (int rank = 0; rank < MaxDocsPerKind; ++rank) {
            const std::string name = PageFileName(topic.indexName, kind, rank);
            struct stat info {};
            if (name.empty() || ::fstatat(dir, name.c_str(), &info, 0) != 0 ||
                S_ISDIR(info.st_mode))
                break;
            out.push_back({position, kind, std::uint8_t(rank), qint64(info.st_size),
                           qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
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
            page.mtimeNs};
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

std::vector<FoundPage> FindPages(const SearchTopics &topics, const std::string &folder, int threads)
{
    // Each index name once, for its first topic.
    std::vector<std::pair<const SearchTopic *, int>> distinct;
    {
        std::unordered_set<std::string_view> seen;
        for (std::size_t i = 0; i < topics.size(); ++i)
            if (topics[i].indexName != "none" && seen.insert(topics[i].indexName).second)
                distinct.emplace_back(&topics[i], int(i));
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return {};
    // Slices of topics, found in parallel and joined in order: mostly waits on the file system.
    constexpr std::size_t Slice = 256;
    const std::size_t slices = (distinct.size() + Slice - 1) / Slice;
    std::vector<std::vector<FoundPage>> found(slices);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t s = next++; s < slices; s = next++)
            for (std::size_t i = s * Slice; i < std::min(distinct.size(), (s + 1) * Slice); ++i)
                findOne(*distinct[i].first, distinct[i].second, dir, found[s]);
    };
    const int helpers = std::clamp(int(slices) - 1, 0, std::max(threads, 1) - 1);
    std::vector<std::thread> pool;
    for (int i = 0; i < helpers; ++i)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();
    ::close(dir);
    std::vector<FoundPage> pages;
    std::size_t total = 0;
    for (const auto &slice : found)
        total += slice.size();
    pages.reserve(total);
    for (auto &slice : found)
        std::move(slice.begin(), slice.end(), std::back_inserter(pages));
    return pages;
}

#include "orvik-check/page_text_check.h"

#include "search/page_files.h"
#include "search/page_text.h"

#include <algorithm>
#include <atomic>
#include <string_view>
#include <thread>
#include <vector>

namespace {

std::string note(const PageText &page)
{
    switch (page.skipped) {
    case PageSkip::Unreadable:
        return "search skips it: it cannot be read (" + page.readError.toStdString() + ")";
    case PageSkip::Unparsed:
        return "search skips it: the HTML parser could not read it";
    case PageSkip::None:
        break;
    }
    std::string text;
    if (!page.unknownCharset.isEmpty())
        text = "declares the charset \"" + page.unknownCharset.toStdString() +
               "\", which is unknown: the viewer and search read it as Windows-1250";
    if (page.cut) {
        if (!text.empty())
            text += "; ";
        text += "search reads only its first " + std::to_string(MaxPageBytes / 1024 / 1024) +
                " MB or " + std::to_string(MaxPageTags) + " tags";
    }
    return text;
}

// The pages of one run of topics, read on every core.
void checkRun(const SearchTopics &topics, const std::string &folder, int threads,
              Findings &findings)
{
    const std::vector<PageFile> pages = FindPageFiles(topics, folder, threads);
    std::vector<std::string> notes(pages.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < pages.size(); i = next++)
                notes[i] = note(ReadPageText(folder + pages[i].name));
        });
    for (std::thread &t : pool)
        t.join();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (!notes[i].empty())
            findings.onFile(pages[i].name, Severity::Note, notes[i]);
}

} // namespace

void CheckPageTexts(const std::string &indexNames, const std::string &folder, Findings &findings)
{
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string_view> names;
    for (std::size_t begin = 0; begin < indexNames.size();) {
        const std::size_t end = std::min(indexNames.find('\n', begin), indexNames.size());
        names.push_back(std::string_view(indexNames).substr(begin, end - begin));
        begin = end + 1;
    }
    // Each index name once, so that no page is read twice; the findings are sorted later.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // A run of topics at a time: a million topics have millions of pages, which are never all
    // listed at once.
    constexpr std::size_t Run = 20000;
    SearchTopics run;
    for (std::size_t begin = 0; begin < names.size(); begin += Run) {
        run.clear();
        for (std::size_t i = begin; i < std::min(names.size(), begin + Run); ++i)
            run.push_back({static_cast<int>(i), std::string(names[i]), {}, {}});
        checkRun(run, folder, threads, findings);
    }
}

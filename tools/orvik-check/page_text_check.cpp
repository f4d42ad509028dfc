/*
 * Checks the collection's pages in rounds, spreading each round over several threads. Topic pages
 * come first, in runs; the pages and stylesheets they lead to are then followed until nothing new
 * turns up, and last come the pages that nothing reached. Threads write only to the outcome of the
 * name they took, and one thread merges the outcomes afterwards, so the shared findings, queues
 * and sets need no lock. Findings of missing files are held back until the end, when their folders
 * are searched for names in other letter case.
 */
#include "orvik-check/page_text_check.h"

#include "catalogue/doc_paths.h"
#include "orvik-check/document_name.h"
#include "orvik-check/file_probe.h"
#include "orvik-check/index_name_rules.h"
#include "orvik-check/page_check.h"
#include "search/page_files.h"
#include "search/page_text.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// A skipped page returns at once with its reason; an unknown charset and a cut can both apply and
// are joined by "; ".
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

// Why the viewer refuses a topic's page it would otherwise show; empty when it does not.
std::string refused(FileProbe::Kind kind)
{
    // The default covers ordinary and missing files alike: an empty answer means only that none of
    // these three refusals applies.
    switch (kind) {
    case FileProbe::Kind::LeadsOut:
        return "is a symbolic link out of the collection's folder (or one written as an absolute "
               "path, which the viewer never follows): the viewer refuses it and search skips it";
    case FileProbe::Kind::NotRegular:
        return "is no regular file (a pipe or a device, say): the viewer and search read nothing "
               "of it";
    case FileProbe::Kind::TooLarge:
        return "is larger than " + std::to_string(MaxPageFileBytes >> 20) +
               " MiB: the viewer shows a notice in its place and search skips it";
    default:
        return {};
    }
}

// Splits at line ends, then sorts and removes repeats: "b\na\nb" gives "a" and "b". A final line
// end adds no empty line. The views point into text, which must outlive them and stay unchanged.
std::vector<std::string_view> lines(const std::string &text)
{
    std::vector<std::string_view> out;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        out.push_back(std::string_view(text).substr(begin, end - begin));
        begin = end + 1;
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

class PageRound {
  public:
    PageRound(const std::string &folder, const TopicStems &stems, int threads, Findings &findings)
        : m_folder(folder), m_threads(threads), m_findings(findings)
    {
        // Each thread gets a probe and a check of its own, so neither is used by two threads at
        // once.
        for (int t = 0; t < threads; ++t)
            m_probes.emplace_back(folder);
        for (int t = 0; t < threads; ++t)
            m_checks.emplace_back(stems, m_probes[static_cast<std::size_t>(t)]);
        // The title page is reached without any link, so it starts the queue; marking it seen
        // keeps it from being queued again or reported as unlinked.
        m_seenPages.insert("title.html");
        m_next.push_back("title.html");
    }

    // Pages of topics, which search reads as well, or (searched false) pages the reader reaches
    // through links, or stylesheets.
    enum class Kind { TopicPages, LinkedPages, Stylesheets, UnlinkedPages };

    // Runs in two phases: the threads fill one outcome per name, then the calling thread merges
    // them in the order of names. The order of the findings therefore does not depend on which
    // thread finished first.
    void check(const std::vector<std::string> &names, Kind kind)
    {
        // Sized before the threads start, so that no outcome moves while another thread writes to
        // its own.
        std::vector<PageOutcome> outcomes(names.size());
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < m_threads; ++t)
            pool.emplace_back([&, t] {
                PageCheck &check = m_checks[static_cast<std::size_t>(t)];
                // The atomic increment hands each index to exactly one thread; a thread stops when
                // its index is past the end.
                for (std::size_t i = next++; i < names.size(); i = next++) {
                    PageOutcome &out = outcomes[i];
                    if (kind == Kind::Stylesheets) {
                        check.stylesheet(names[i], out);
                        continue;
                    }
                    FileProbe &probe = m_probes[static_cast<std::size_t>(t)];
                    // A name that is no UTF-8 comes of its index name, whose finding says why.
                    if (kind == Kind::TopicPages &&
                        probe.kind(names[i]) == FileProbe::Kind::NoUtf8Name)
                        continue;
                    if (kind == Kind::TopicPages)
                        if (std::string why = refused(probe.kind(names[i])); !why.empty()) {
                            out.findings.push_back({names[i], 0, Severity::Error, std::move(why)});
                            continue;
                        }
                    // The page is checked inside the callback, while its parse tree is at hand;
                    // the text that comes back serves only the notes on search, which concern
                    // topic pages.
                    const PageText text = ReadPageText(
                        probe.collection(), names[i], nullptr, nullptr,
                        [&](const ParsedPage &page) { check.page(page, names[i], out); });
                    if (kind == Kind::TopicPages)
                        if (std::string n = note(text); !n.empty())
                            out.findings.push_back({names[i], 0, Severity::Note, std::move(n)});
                    // Errors become warnings, since no reader meets the page. Severities change in
                    // place and the note goes to the end, so the indices in out.missing still fit.
                    if (kind == Kind::UnlinkedPages) {
                        for (Finding &finding : out.findings)
                            if (finding.severity == Severity::Error)
                                finding.severity = Severity::Warning;
                        out.findings.push_back(
                            {names[i], 0, Severity::Note,
                             "no topic reaches it and no page links to it: no reader meets it"});
                        // What an unreached page leads to is not followed on its account.
                        out.pages.clear();
                        out.stylesheets.clear();
                    }
                }
            });
        // The outcomes may be read only once all the threads have ended.
        for (std::thread &t : pool)
            t.join();
        for (PageOutcome &out : outcomes) {
            std::size_t next = 0; // of out.missing, in the order of the findings
            for (std::size_t i = 0; i < out.findings.size(); ++i) {
                // out.missing rises by finding index, so one cursor is enough: with entries for
                // findings 1 and 3, findings 0 and 2 go straight on and the other two are held
                // back.
                if (next < out.missing.size() && out.missing[next].finding == i)
                    m_missing.emplace_back(std::move(out.findings[i]),
                                           std::move(out.missing[next++].path));
                else
                    m_findings.add(std::move(out.findings[i]));
            }
            // insert() copies the name into the set and tells whether it is new; only then is the
            // name moved to the queue.
            for (std::string &page : out.pages)
                if (m_seenPages.insert(page).second)
                    m_next.push_back(std::move(page));
            for (std::string &sheet : out.stylesheets)
                if (m_seenSheets.insert(sheet).second)
                    m_nextSheets.push_back(std::move(sheet));
        }
    }

    // Whatever the pages so far lead to, until nothing new comes up.
    void follow()
    {
        // Ends because each name enters a queue at most once, even where pages link in a circle.
        while (!m_next.empty() || !m_nextSheets.empty()) {
            if (!m_next.empty()) {
                // The queue is moved out first because check() appends to m_next while it still
                // reads the names it was given.
                const std::vector<std::string> pages = std::move(m_next);
                m_next.clear();
                check(pages, Kind::LinkedPages);
            } else {
                const std::vector<std::string> sheets = std::move(m_nextSheets);
                m_nextSheets.clear();
                check(sheets, Kind::Stylesheets);
            }
        }
    }

    // The findings of missing files, with the names that differ only in letter case.
    void finish()
    {
        // Belongs after the last check, as each round may add missing files.
        NameCaseMatches(m_folder, m_missing);
        for (auto &[finding, path] : m_missing)
            m_findings.add(std::move(finding));
        m_missing.clear();
    }

    // The pages of the folders that nothing reached.
    void unlinked(const std::vector<std::string> &pages)
    {
        // Needs follow() to have run: until then, pages reached only through links are not yet
        // marked as seen.
        std::vector<std::string> left;
        for (const std::string &page : pages)
            if (!m_seenPages.contains(page))
                left.push_back(page);
        check(left, Kind::UnlinkedPages);
    }

  private:
    const std::string &m_folder;
    // Also the size of m_probes and m_checks, which the thread number indexes.
    int m_threads;
    Findings &m_findings;
    std::deque<FileProbe> m_probes; // stays where it is: each check holds its own
    std::vector<PageCheck> m_checks;
    std::set<std::string> m_seenPages; // pages that are no topic's, a few in most collections
    std::set<std::string> m_seenSheets;
    std::vector<std::string> m_next;
    std::vector<std::string> m_nextSheets;
    // Findings held back for finish(), each with the path that was not found.
    std::vector<std::pair<Finding, std::string>> m_missing;
};

} // namespace

void CheckPages(const std::string &indexNames, const std::string &folder,
                const std::vector<std::string> &otherPages, Findings &findings)
{
    // hardware_concurrency() may return 0 where the number is not known; one thread is then used.
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Each index name once, so that no page is read twice; the findings are sorted later.
    const std::vector<std::string_view> names = lines(indexNames);
    // Holds the text that the stems point into, so it must stay unchanged for as long as the round
    // uses them.
    std::string stemText;
    for (const std::string_view name : names)
        if (name != "none" && !ReachesOutside(name))
            stemText.append(NormalStem(name)).push_back('\n');
    // Different index names may give the same stem; lines() leaves one of each, sorted as the
    // binary searches in the page checks need.
    const TopicStems stems = lines(stemText);

    PageRound round(folder, stems, threads, findings);
    // A run of topics at a time: a million topics have millions of pages, which are never all
    // listed at once.
    constexpr std::size_t Run = 20000;
    SearchTopics run;
    std::vector<std::string> pages;
    // 45000 names make runs from 0, 20000 and 40000, the last of 5000.
    for (std::size_t begin = 0; begin < names.size(); begin += Run) {
        run.clear();
        for (std::size_t i = begin; i < std::min(names.size(), begin + Run); ++i)
            run.push_back({static_cast<int>(i), std::string(names[i]), {}, {}});
        pages.clear();
        for (PageFile &page : FindPageFiles(run, folder, threads))
            pages.push_back(std::move(page.name));
        round.check(pages, PageRound::Kind::TopicPages);
    }
    // The order matters: links are followed before unreached pages are picked out, and the held
    // findings are completed last.
    round.follow();
    round.unlinked(otherPages);
    round.finish();
}

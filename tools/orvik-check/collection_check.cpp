#include "orvik-check/collection_check.h"

#include "catalogue/doc_paths.h"
#include "catalogue/toc_loader.h"
#include "orvik-check/document_check.h"
#include "orvik-check/folder_listing.h"
#include "orvik-check/own_files.h"
#include "orvik-check/page_text_check.h"
#include "orvik-check/scoped_language.h"
#include "orvik-check/toc_check.h"
#include "platform/file_exists.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <malloc.h>

namespace {

void checkOwnFiles(int topics, Findings &findings)
{
    for (const OwnFile &file : OwnFiles()) {
        if (!file.missing.empty() && !FileExists(ContentFolder() + file.name))
            findings.onFile(file.name, Severity::Error, file.missing);
    }
    if (topics == 0)
        findings.onFile(TocFile, Severity::Warning,
                        "holds no topic: the viewer shows an empty tree");
}

} // namespace

int CheckReport::count(Severity severity) const
{
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [&](const Finding &f) {
        return f.severity == severity;
    }));
}

std::optional<CheckReport> CheckCollection(const std::string &folder, std::string &failure)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        failure = folder + " is no folder";
        return std::nullopt;
    }
    SetContentFolder(folder);
    const std::string tocPath = ContentFolder() + TocFile;
    if (!FileExists(tocPath)) {
        failure = "no " + TocFile + " in " + folder;
        return std::nullopt;
    }
    if (const RegularFileStatus toc = ProbeRegularFile(tocPath, MaxTocFileBytes);
        toc != RegularFileStatus::Ok) {
        failure = tocPath + " " + RegularFileProblem(toc, MaxTocFileBytes);
        return std::nullopt;
    }

    // Loaded in Czech, each record counts the Czech description pages; the English ones are
    // counted by the document check.
    const ScopedLanguage czech(lang_CZ);
    Findings findings;
    TocCheck tocCheck(findings);
    std::optional<DocumentCheck> documents;
    std::string indexNames; // one a line, for the pages search reads: a million in a few MB
    int topics = 0;
    {
        ContentTree tree;
        if (!LoadTOC(tree, tocPath, &tocCheck)) {
            failure = "cannot read " + tocPath;
            return std::nullopt;
        }
        tocCheck.finish(tocPath);
        // What the document check needs of the topics is taken before the tree goes.
        topics = static_cast<int>(tocCheck.topics().size());
        for (int i = 0; i < tree.Count(); ++i)
            if (const TNodeRecord *record = tree.GetNodeFromIndex(i)->Data())
                indexNames.append(record->IndexName).push_back('\n');
        documents.emplace(tocCheck.takeTopics(), findings);
    }
    // A million nodes of memory go back to the system rather than wait in the heap beside what
    // the findings take next.
    ::malloc_trim(0);

    // The files go to the document check in batches; a batch keeps its names in one block.
    constexpr std::size_t Batch = 512;
    std::string names;
    std::vector<std::size_t> ends;
    std::vector<std::string_view> batch;
    const auto flush = [&] {
        batch.clear();
        for (std::size_t i = 0, begin = 0; i < ends.size(); begin = ends[i++])
            batch.push_back(std::string_view(names).substr(begin, ends[i] - begin));
        documents->files(batch);
        names.clear();
        ends.clear();
    };
    const auto file = [&](std::string_view path) {
        names += path;
        ends.push_back(names.size());
        if (ends.size() == Batch)
            flush();
    };
    if (!ListFolder(ContentFolder(), {}, file)) {
        failure = "cannot list the files of " + folder;
        return std::nullopt;
    }
    // A subfolder that is not there holds no documents, and counts as such.
    for (const std::string &subfolder : documents->folders())
        ListFolder(ContentFolder(), subfolder, file);
    flush();
    documents->checkTopics();
    const std::vector<std::string> otherPages = documents->takeOtherPages();
    documents.reset();
    CheckPages(indexNames, ContentFolder(), otherPages, findings);
    checkOwnFiles(topics, findings);

    CheckReport report;
    report.topics = topics;
    report.findings = std::move(findings).sorted();
    return report;
}

/*
 * Follows each address in a page or stylesheet to a file of the collection and reports what the
 * viewer would refuse, miss or read differently from other browsers. Pages come in parsed and
 * stylesheets are read here, but both hand their addresses to the same judgement, which writes
 * findings and queues further pages and stylesheets in the outcome for the caller to check in
 * turn. Nothing is followed recursively. Missing files are also noted by the index of their
 * finding, so that a later pass over the folders can add names that differ only in letter case.
 */
#include "orvik-check/page_check.h"

#include "catalogue/doc_paths.h"
#include "orvik-check/ascii.h"
#include "orvik-check/css_references.h"
#include "orvik-check/document_name.h"
#include "orvik-check/page_encoding_check.h"
#include "orvik-check/reference_target.h"
#include "orvik-check/shown_text.h"
#include "platform/utf8_sequence.h"
#include "search/page_text.h"
#include "viewer/navigation_gate.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iterator>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

// Limits how much of a stylesheet is read into memory; the file itself may be as large as a page
// file and still be opened.
constexpr std::size_t MaxStylesheetBytes = 1 << 20;

// The size test keeps end() - 4 inside the string and asks for at least one character before the
// extension. Only the path's side is lowered, as the literal is lower case already.
bool isCss(const std::string &path)
{
    return path.size() > 4 && std::equal(path.end() - 4, path.end(), ".css",
                                         [](char a, char b) { return std::tolower(a) == b; });
}

// The verb for a reference that leads nowhere: "is missing" fits every use.
std::string named(ReferenceUse use, std::string_view url)
{
    return std::string(ReferenceNoun(use)) + " " + ShownName(url);
}

} // namespace

bool IsPageName(std::string_view path)
{
    // A slash after the last dot means the dot belongs to a folder: "v1.html/readme" is no page.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return false;
    const std::string extension = LowerAscii(path.substr(dot + 1));
    return extension == "html" || extension == "htm" || extension == "xhtml" || extension == "xht";
}

// Works in three steps: collect the wanted names by folder, fill in what each folder really holds,
// then extend the findings. For a missing "img/Logo.png" the folder key is "img/" and the name key
// "logo.png"; an entry "logo.PNG" on disk fills in "img/logo.PNG". Several findings of one name
// share an entry.
void NameCaseMatches(const std::string &root, std::vector<std::pair<Finding, std::string>> &missing)
{
    // The missing names by folder, lowered; a folder's entries are then read once, one by one.
    std::map<std::string, std::unordered_map<std::string, std::string>> wanted;
    for (const auto &[finding, path] : missing) {
        const std::size_t slash = path.rfind('/');
        const std::string folder =
            slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        wanted[folder].emplace(LowerAscii(std::string_view(path).substr(folder.size())),
                               std::string());
    }
    for (auto &[folder, names] : wanted) {
        // A folder that cannot be opened gives a null handle; the loop is then skipped and its
        // findings stay as they are.
        const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir((root + folder).c_str()),
                                                       &::closedir);
        while (dir) {
            const dirent *entry = ::readdir(dir.get());
            if (!entry)
                break;
            // The first entry that matches is kept, so where a folder holds both "A.png" and
            // "a.PNG" the hint depends on the order in which the system lists them.
            const auto found = names.find(LowerAscii(entry->d_name));
            if (found != names.end() && found->second.empty())
                found->second = folder + entry->d_name;
        }
    }
    for (auto &[finding, path] : missing) {
        const std::size_t slash = path.rfind('/');
        const std::string folder =
            slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        // The keys are built exactly as in the first loop, so the entry exists; it is still empty
        // when no entry of the folder matched.
        const std::string &other =
            wanted[folder][LowerAscii(std::string_view(path).substr(folder.size()))];
        if (!other.empty() && other != path)
            finding.message += "; " + ShownName(RelativeTo(other, finding.file)) +
                               " differs from it only in letter case";
    }
}

void PageCheck::page(const ParsedPage &page, const std::string &name, PageOutcome &out)
{
    // In a page cut at a limit an open element may well be closed further on, so the scan is told
    // whether the page is complete.
    const PageScan scan = ScanPage(page.tree, !page.cut);
    CheckPageEncoding(page, name, scan.metaCharsetLine, scan.metaCharsetColumn, out.findings);
    for (const HiddenRest &hidden : scan.hidden)
        out.findings.push_back({name, hidden.line, Severity::Error,
                                hidden.what + " is never closed: the rest of the page is hidden "
                                              "inside it",
                                hidden.column});
    // The method is called through this because the loop variable hides its name.
    for (const PageReference &reference : scan.references)
        this->reference(reference.url, reference.use, {name, reference.line, reference.column},
                        out);
}

void PageCheck::stylesheet(const std::string &name, PageOutcome &out)
{
    // As pages are read: beneath the folder, a regular file only, never waiting on a pipe, and
    // no more of it than a stylesheet has.
    std::string css;
    // A failure to open adds no finding: a sheet is queued only after the reference to it has been
    // probed and judged.
    const RegularFile file = m_probe.collection().open(name, MaxPageFileBytes);
    if (file.status != RegularFileStatus::Ok)
        return;
    ReadHandle(file.handle, MaxStylesheetBytes, [&](std::string_view block) {
        css.append(block);
        return true;
    });
    ::close(file.handle);
    // The position is carried from one reference to the next, so the text is walked once; this
    // relies on the references coming in rising order of offset. Bytes of the form 10xxxxxx
    // continue a UTF-8 character and do not count, so columns are in characters: after "é", two
    // bytes long, the column is 2.
    int line = 1, column = 1;
    std::size_t at = 0;
    for (const CssReference &found : CssReferences(css)) {
        for (; at < found.offset; ++at) {
            if (css[at] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(css[at]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        reference(found.url, found.import ? ReferenceUse::Stylesheet : ReferenceUse::Style,
                  {name, line, column}, out);
    }
}

// Empty has two meanings here: the tree reaches the document, or the path is no topic's document
// at all. A path can be read in several ways, as the split between stem, series and rank is not
// always unique, so each reading is tried against the known stems.
std::string PageCheck::unreachableDocument(const std::string &path)
{
    std::vector<DocumentNameReading> readings;
    ReadDocumentName(path, readings);
    for (const DocumentNameReading &reading : readings) {
        const int rank = RankOf(reading.rank);
        if (rank < 0 || !std::binary_search(m_stems.begin(), m_stems.end(), reading.stem))
            continue;
        const std::string stem(reading.stem);
        // Building the name again from its parts rejects a reading that does not give back exactly
        // this path.
        if (DocumentFileName(stem, reading.series, rank) != path)
            continue;
        // The tree reaches a document only through those before it: for rank 2, ranks 0 and 1 must
        // both be files, and the first gap is the one reported.
        for (int below = 0; below < rank; ++below) {
            const std::string missing = DocumentFileName(stem, reading.series, below);
            if (m_probe.kind(missing) != FileProbe::Kind::File)
                return SeriesNoun(reading.series, true) + " stop at the missing " +
                       ShownName(missing);
        }
        // Ranks count from 0, so rank 2 is the third video.
        if (reading.series == Series::Video && rank >= 2)
            return "the viewer has buttons for the first two videos only";
        return {};
    }
    return {};
}

// Judges one address in stages, each ending with a return once the reader gets nothing: first the
// kind of address, then the form of the path, then what the probe finds there. Only an address
// that leads to a readable file gets as far as the warnings about its spelling and the queues of
// pages and sheets.
void PageCheck::reference(std::string_view url, ReferenceUse use, Where where, PageOutcome &out)
{
    using Kind = ReferenceTarget::Kind;
    const auto add = [&](Severity severity, std::string message) {
        out.findings.push_back(
            {where.file, where.line, severity, std::move(message), where.column});
    };
    const bool link = use == ReferenceUse::Link;
    const ReferenceTarget target = ResolveReference(url, where.file);
    switch (target.kind) {
    case Kind::None:
        return;
    case Kind::Web:
        if (link && !target.networkPath)
            return; // the desktop's browser opens it, on a click
        if (link)
            add(Severity::Error, named(use, url) +
                                     " names a host without a scheme: the viewer refuses it; "
                                     "write https: in front");
        else
            add(Severity::Warning, named(use, url) +
                                       " is on the web: the viewer works offline and refuses it; "
                                       "put a copy in the collection");
        return;
    case Kind::Mail:
        if (!link)
            add(Severity::Warning, named(use, url) + " is a mail address: the viewer refuses it");
        return;
    case Kind::FileUrl:
        add(Severity::Error, named(use, url) +
                                 " leaves the collection's folder, where the viewer reads nothing; "
                                 "write the path relative to the page");
        return;
    case Kind::Other:
        if (link || use == ReferenceUse::Frame)
            add(Severity::Error, named(use, url) + ": the viewer refuses " + target.scheme +
                                     ": addresses, and a notice stands in for it");
        else
            add(Severity::Warning,
                named(use, url) + ": the viewer refuses " + target.scheme + ": addresses");
        return;
    case Kind::Inside:
        break;
    }

    const std::string &path = target.path;
    // Path form is settled before the probe, so that a name the viewer refuses outright is not
    // reported as merely missing.
    if (path.find('\0') != std::string::npos) {
        add(Severity::Error, named(use, url) + " holds a NUL (\"%00\"), which the viewer refuses");
        return;
    }
    if (!IsValidUtf8(path)) {
        add(Severity::Error, named(use, url) +
                                 " names a file whose name is no UTF-8 once its %-escapes are "
                                 "decoded: the viewer refuses it");
        return;
    }
    // An empty path stands for the collection's folder itself and needs no probe.
    const FileProbe::Kind kind = path.empty() ? FileProbe::Kind::Folder : m_probe.kind(path);
    if (kind == FileProbe::Kind::Missing || kind == FileProbe::Kind::Folder) {
        const bool missing = kind == FileProbe::Kind::Missing;
        std::string message = named(use, url) + (!missing ? " names a folder, not a file"
                                                 : link   ? " is broken"
                                                          : " is missing");
        // The resolved path is spelled out only where it tells more than the address: "a%20b.png"
        // is looked for as "a b.png", which the message then names.
        if (missing && target.climbsOut)
            message += ": it climbs out of the collection's folder with \"..\", and the viewer, "
                       "which stays inside, finds no file " +
                       ShownName(path) + " at the folder's root";
        else if (missing && path != url)
            message += ": no file " + ShownName(path) + " in the collection";
        else if (missing && link)
            message += ": no such file";
        // Must come before add(): the current size is the index the finding is about to get, and
        // the entries thereby stay in the order of the findings.
        if (missing)
            out.missing.push_back({out.findings.size(), path});
        // A script never runs and an icon is never shown: their absence costs the reader nothing.
        const bool unseen = use == ReferenceUse::Script || use == ReferenceUse::Other;
        add(unseen ? Severity::Warning : Severity::Error, message);
        return;
    }
    if (kind == FileProbe::Kind::LeadsOut) {
        add(Severity::Error, named(use, url) +
                                 " is a symbolic link out of the collection's folder (or one "
                                 "written as an absolute path, which the viewer never follows): "
                                 "the viewer refuses it");
        return;
    }
    if (kind == FileProbe::Kind::NotRegular) {
        add(Severity::Error, named(use, url) +
                                 " is no regular file (a pipe or a device, say): the viewer "
                                 "reads nothing of it");
        return;
    }
    if (kind == FileProbe::Kind::TooLarge) {
        add(Severity::Error, named(use, url) + " is larger than " +
                                 std::to_string(MaxPageFileBytes >> 20) +
                                 " MiB: the viewer shows a notice in its place");
        return;
    }
    // The file was found, so these two cases only warn and go on: what it leads to is still
    // checked.
    if (target.climbsOut)
        add(Severity::Warning,
            named(use, url) +
                " climbs out of the collection's folder with \"..\": the viewer, "
                "which stays inside, takes " +
                ShownName(path) +
                " from the folder's root, any other browser a file outside; write " +
                ShownName(RelativeTo(path, where.file)));
    else if (target.fromRoot)
        add(Severity::Warning, named(use, url) +
                                   " begins with \"/\": the viewer reads it from the collection's "
                                   "folder, any other browser from the disk's root; write " +
                                   ShownName(RelativeTo(path, where.file)));

    // Only files named .css are queued for reading; no other stylesheet reference goes further.
    if (use == ReferenceUse::Stylesheet) {
        if (isCss(path))
            out.stylesheets.push_back(path);
        return;
    }
    if (!link && use != ReferenceUse::Frame)
        return;
    // The title page is not queued from here, because the caller starts its round with it.
    if (path == "title.html")
        return;
    if (link) {
        if (const std::string why = unreachableDocument(path); !why.empty()) {
            add(Severity::Warning, named(use, url) +
                                       " leads to a document the tree cannot reach (" + why +
                                       "): it is shown without its topic");
            out.pages.push_back(path);
            return;
        }
    }
    // A topic's document reached by the tree is checked with its topic.
    std::vector<DocumentNameReading> readings;
    ReadDocumentName(path, readings);
    // The same test as in unreachableDocument: a known rank, a topic's stem and a name that builds
    // back to this path.
    const bool document = std::any_of(readings.begin(), readings.end(), [&](const auto &r) {
        return RankOf(r.rank) >= 0 && std::binary_search(m_stems.begin(), m_stems.end(), r.stem) &&
               DocumentFileName(std::string(r.stem), r.series, RankOf(r.rank)) == path;
    });
    if (IsPageName(path)) {
        if (!document)
            out.pages.push_back(path);
        return;
    }
    // Files that are no pages have nothing to follow; a link to one is an error only if the viewer
    // can neither show it nor pass it on.
    if (link && !document && !IsShownInPane(path) && !IsOpenedOutside(path))
        add(Severity::Error, named(use, url) +
                                 ": the viewer neither shows nor opens such a file, and a notice "
                                 "stands in for it");
}

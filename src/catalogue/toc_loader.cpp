#include "catalogue/toc_loader.h"

#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "platform/file_exists.h"
#include "platform/text_lines.h"
#include "platform/win1250.h"

namespace {

std::unique_ptr<TNodeRecord> makeRecord(const TocLine &line)
{
    auto record = std::make_unique<TNodeRecord>();
    record->IndexName = std::string(line.indexName);
    record->CaptionCZ = DecodeWindows1250(line.captionCZ);
    record->CaptionEN = DecodeWindows1250(line.captionEN);
    if (record->IndexName != "none") {
        record->DocsD = CountDocs(record->IndexName, mode_description);
        record->DocsI = CountDocs(record->IndexName, mode_image);
        record->DocsV = CountDocs(record->IndexName, mode_video);
    }
    return record;
}

} // namespace

bool LoadTOC(ContentTree &tree, const std::string &path, TocLoadObserver *observer)
{
    if (!FileExists(path))
        return false;

    const FolderLookupScope lookups(ContentFolder()); // every document test of the load is there
    tree.Clear();
    TocPlacer placer(tree);
    int number = 0;
    const auto onLine = [&](const std::string &text) {
        ++number;
        const TocLine line = ParseTocLine(text);
        if (line.kind != TocLineKind::Topic) {
            if (observer)
                observer->tocLine(number, text, line, nullptr);
            return;
        }
        auto record = makeRecord(line);
        const QString caption = record->CaptionCZ; // every language starts with the Czech text
        const TocPlacement placement = placer.place(line.level, caption, std::move(record));
        if (observer)
            observer->tocLine(number, text, line, &placement);
    };
    const ReadResult result = ReadTextLines(path, onLine, observer);
    if (result != ReadResult::Ok)
        return false;

    TocNotLoaded = 0;
    return true;
}

void FreeNodeData(ContentTree &tree)
{
    tree.ReleaseRecords();
    InitStateRecord(State);
}

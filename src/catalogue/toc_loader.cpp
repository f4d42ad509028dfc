#include "catalogue/toc_loader.h"

#include "catalogue/doc_paths.h"
#include "catalogue/toc_line.h"
#include "core/support_unit.h"
#include "platform/file_exists.h"
#include "platform/text_lines.h"
#include "platform/win1250.h"

#include <array>

namespace {

// Places topics by level. For a line of level k:
//  1. the parent is the node in slot k-1 (none for level 1, and that slot may be empty);
//  2. with slot k empty the node becomes the parent's first child (or the first root),
//     otherwise its last child (or the last root);
//  3. slot k takes the node and the slots below it are emptied.
class TocPlacer {
public:
    explicit TocPlacer(ContentTree &tree) : m_tree(tree) {}

    void place(int level, const QString &text, std::unique_ptr<TNodeRecord> record)
    {
        const std::size_t k = static_cast<std::size_t>(level);
        ContentNode *parent = k > 1 ? m_slots[k - 1] : nullptr;
        ContentNode *node = m_slots[k] ? m_tree.AddChildObject(parent, text, std::move(record))
                                       : m_tree.AddChildObjectFirst(parent, text, std::move(record));
        m_slots[k] = node;
        for (std::size_t below = k + 1; below < m_slots.size(); ++below)
            m_slots[below] = nullptr;
    }

private:
    ContentTree &m_tree;
    std::array<ContentNode *, MaxTocLevel + 1> m_slots{}; // index 1..5; 0 unused
};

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

bool LoadTOC(ContentTree &tree, const std::string &path)
{
    if (!FileExists(path))
        return false;

    tree.Clear();
    TocPlacer placer(tree);
    const ReadResult result = ReadTextLines(path, [&](const std::string &text) {
        const TocLine line = ParseTocLine(text);
        if (line.kind != TocLineKind::Topic)
            return;
        auto record = makeRecord(line);
        const QString caption = record->CaptionCZ; // every language starts with the Czech text
        placer.place(line.level, caption, std::move(record));
    });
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

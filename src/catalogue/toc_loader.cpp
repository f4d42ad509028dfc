#include "catalogue/toc_loader.h"

#include "catalogue/toc_load.h"
#include "catalogue/topic_counts.h"
#include "core/support_unit.h"
#include "platform/file_exists.h"
#include "platform/text_lines.h"
#include "platform/win1250.h"

#include <vector>

namespace {

std::unique_ptr<TNodeRecord> makeRecord(const TocLine &line)
{
    auto record = std::make_unique<TNodeRecord>();
    record->IndexName = std::string(line.indexName);
    record->CaptionCZ = DecodeWindows1250(line.captionCZ);
    record->CaptionEN = DecodeWindows1250(line.captionEN);
    return record;
}

// Turns each line into a topic node, or passes it over, and tells the observer either way. The
// documents are counted once every line is placed (finish), all topics together.
class TocBuilder {
  public:
    TocBuilder(ContentTree &tree, TocLoadObserver *observer) : m_placer(tree), m_observer(observer)
    {
        tree.Clear();
    }

    void line(const std::string &text)
    {
        ++m_number;
        const TocLine line = ParseTocLine(text);
        if (line.kind != TocLineKind::Topic) {
            if (m_observer)
                m_observer->tocLine(m_number, text, line, nullptr);
            return;
        }
        auto record = makeRecord(line);
        const QString caption = record->CaptionCZ; // every language starts with the Czech text
        const TocPlacement placement = m_placer.place(line.level, caption, std::move(record));
        TNodeRecord *placed = placement.node->Data();
        if (placed->IndexName != "none")
            m_uncounted.push_back(placed);
        if (m_observer)
            m_observer->tocLine(m_number, text, line, &placement);
    }

    void finish(const DocPathBase &base)
    {
        CountTopicDocs(m_uncounted, base);
        m_uncounted = {};
    }

  private:
    TocPlacer m_placer;
    TocLoadObserver *m_observer;
    int m_number = 0;
    std::vector<TNodeRecord *> m_uncounted; // records stay where they are: nodes never move
};

} // namespace

bool LoadTocLineByLine(ContentTree &tree, const std::string &path, TocLoadObserver *observer,
                       const DocPathBase &base)
{
    TocBuilder builder(tree, observer);
    const ReadResult result = ReadTextLines(
        path, [&](const std::string &text) { builder.line(text); }, observer);
    builder.finish(base); // the topics placed before a read failure are counted too
    return result == ReadResult::Ok;
}

bool LoadTOC(ContentTree &tree, const std::string &path, TocLoadObserver *observer)
{
    // A tool that watches every line reads them one after another; the viewer reads on every
    // processor.
    bool loaded = false;
    if (!observer)
        loaded = TocLoad(path).Finish(tree);
    else if (FileExists(path))
        loaded = LoadTocLineByLine(tree, path, observer, CurrentDocPathBase());
    if (loaded)
        TocNotLoaded = 0;
    return loaded;
}

void LoadTOCFromBytes(ContentTree &tree, std::string_view bytes, std::size_t stretch)
{
    LoadTocStretches(tree, bytes, stretch);
}

void FreeNodeData(ContentTree &tree)
{
    tree.ReleaseRecords();
    InitStateRecord(State);
}

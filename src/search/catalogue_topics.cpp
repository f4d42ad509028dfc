#include "search/catalogue_topics.h"

#include "catalogue/content_tree.h"

SearchTopics TopicsFromTree(const ContentTree &tree)
{
    SearchTopics topics;
    topics.reserve(static_cast<std::size_t>(tree.Count()));
    for (int i = 0; i < tree.Count(); ++i) {
        const TNodeRecord *record = tree.GetNodeFromIndex(i)->Data();
        if (record)
            topics.push_back({i, record->IndexName, record->CaptionCZ, record->CaptionEN});
    }
    return topics;
}

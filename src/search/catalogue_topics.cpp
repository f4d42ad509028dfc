#include "search/catalogue_topics.h"

#include "catalogue/content_tree.h"

SearchTopics TopicsFromTree(const ContentTree &tree)
{
    SearchTopics topics;
    topics.reserve(static_cast<std::size_t>(tree.Count()));
    for (int i = 0; i < tree.Count(); ++i) {
        const TNodeRecord *record = tree.GetNodeFromIndex(i)->Data();
        if (!record)
            continue;
        // Copies of their own: the tree's captions may point into its memory, which search's
        // threads must not read.
        QString czech = record->CaptionCZ;
        QString english = record->CaptionEN;
        czech.detach();
        english.detach();
        topics.push_back({i, record->IndexName, std::move(czech), std::move(english)});
    }
    return topics;
}

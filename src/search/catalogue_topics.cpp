#include "search/catalogue_topics.h"

#include "catalogue/content_tree.h"

SearchTopics TopicsFromTree(const ContentTree &tree)
{
    SearchTopics topics;
    topics.reserve(static_cast<std::size_t>(tree.Count()));
    for (int i = 0; i < tree.Count(); ++i)
        if (const TNodeRecord *record = tree.GetNodeFromIndex(i)->Data())
            topics.addRecord(i, *record); // the tree's own, not a copy: a million topics
    return topics;
}

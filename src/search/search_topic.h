#pragma once
// What search knows of a topic: a plain copy, so that search never depends on how the content
// tree keeps its nodes (catalogue_topics.h makes the list from the tree).

#include <QString>
#include <string>
#include <vector>

struct SearchTopic {
    int topic = 0;         // the node's flat index in the content tree
    std::string indexName; // the stem of its document names; "none" for a heading
    QString captionCZ;
    QString captionEN;
};

using SearchTopics = std::vector<SearchTopic>;

#pragma once
// The one place where search reads the content tree.

#include "search/search_topic.h"

class ContentTree;

// Every node of the tree that carries a record, in flat order.
SearchTopics TopicsFromTree(const ContentTree &tree);

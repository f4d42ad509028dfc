#pragma once
// The one place where search reads the content tree.

#include "search/search_topic.h"

class ContentTree;

// Every node of the tree that carries a record, in flat order. The list points at the tree's
// records: the tree must outlive it, and every engine and service given it (the main window ends
// its search service before its tree).
SearchTopics TopicsFromTree(const ContentTree &tree);

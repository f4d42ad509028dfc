#pragma once
// A page made ready for the index on an indexer's thread: its text read through the collection,
// its words folded, their other forms found, and the start of its text kept for snippets.

#include "platform/collection_folder.h"
#include "search/index_store.h"
#include "search/page_files.h"
#include "search/search_topic.h"

PreparedPage PreparePage(const FoundPage &found, const SearchTopics &topics,
                         const CollectionFolder &collection);

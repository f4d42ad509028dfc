#pragma once
// What an update saw, kept with the index so that the next start can tell that nothing changed
// without looking at every page: the content folder's stamp (its names are the same while it
// holds), a fingerprint of the topics (index names, captions and counted image pages: the pages
// asked for and the captions indexed with them) and the number of pages found. A page rewritten
// in place while no viewer watched moves only its own times: it is read again once a name in the
// folder changes.

#include "platform/folder_stamp.h"
#include "search/search_topic.h"

#include <QString>
#include <cstdint>

// The counted image pages count only withCounts: the folding of the captions does not use them.
std::uint64_t TopicsFingerprint(const SearchTopics &topics, bool withCounts = true);
QString SeenState(const FolderStamp &folder, std::uint64_t topics, int pages);
// The page count of state when it was made of folder and topics; -1 when it was not.
int PagesSeen(const QString &state, const FolderStamp &folder, std::uint64_t topics);

#pragma once
// Counts the documents of the topics of a table of contents once it has been read.

#include "catalogue/node_record.h"

#include <vector>

// Fills DocsD, DocsI and DocsV of each record by CountDocs, in the Language in force. The tests
// of one topic run in their order (descriptions, images, videos, each by rank); a long list is
// shared out over a few threads, since tens of thousands of file tests are most of a load's time.
// With a file-exists hook in place every test runs on the calling thread, in list order.
void CountTopicDocs(const std::vector<TNodeRecord *> &records);

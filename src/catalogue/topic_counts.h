#pragma once
// Counts the documents of the topics of a table of contents.

#include "catalogue/doc_paths.h"
#include "catalogue/node_record.h"

#include <vector>

class FolderLookup;

// Fills DocsD, DocsI and DocsV of one record by CountDocs, descriptions first, then images, then
// videos; a "none" topic has no documents and is not looked at.
void CountTopicDocs(TNodeRecord &record, const DocPathBase &base, const FolderLookup &lookup);

// The same for every record of a table of contents once it has been read. The tests of one topic
// run in their order; a long list is shared out over the processors, since most of a load's time
// goes into the file tests. With a file-exists hook in place every test runs on the calling
// thread, in list order.
void CountTopicDocs(const std::vector<TNodeRecord *> &records, const DocPathBase &base);

// The processors this process may run on, not all the machine has.
int UsableProcessors();

#pragma once
// The collection the program has open: ContentFolder() as an open folder (collection_folder.h).
// Every reader of a collection file (the pane, its request filter, the videos, the desktop's
// opener, the search index, the checker) opens it through here, so they agree by construction.

#include "platform/collection_folder.h"
#include "platform/document_opener.h"

#include <memory>
#include <string>

// The collection of ContentFolder() as it is now; opened afresh when the content folder changes,
// or when its name comes to stand for another folder. Any thread may ask.
std::shared_ptr<const CollectionFolder> CurrentCollection();

// A path the program built (ContentFolder() in front), opened through the current collection.
RegularFile OpenCollectionFile(const std::string &path, std::uint64_t maxBytes);
RegularFileStatus ProbeCollectionFile(const std::string &path, std::uint64_t maxBytes);

// Hands a file of the collection to the desktop's application for it, once it has opened
// beneath the folder as a regular file: FileNotFound for anything else, a missing file included.
// The application gets the file's own name as the opened handle has it, links inside resolved.
OpenResult OpenCollectionFileOutside(DocumentOpener &opener, const std::string &path);

#pragma once
// The addresses the document pane gives the files of the collection. Pages are served as
// orvik://data/NAME rather than as file URLs, so that a page can reach the files of its own
// folder (relative links, pictures, styles) and nothing else of the machine.

#include <QUrl>
#include <optional>
#include <string>

inline constexpr char CollectionScheme[] = "orvik";
inline constexpr char CollectionHost[] = "data";

// The address of a file inside the content folder, or an empty URL when path lies outside it or
// its name is no valid UTF-8.
QUrl CollectionUrl(const std::string &path);

// The path, in the file system's bytes, that url names inside the content folder: an
// orvik://data/ address, or a file URL below the content folder. Nothing for any other URL,
// for a path with a ".." segment or a NUL, or one whose name is no valid UTF-8 once its escapes
// are decoded: such a name is never read in another form than the one it has. Where the name
// leads once links are followed is for the collection to tell as it opens it (collection.h).
std::optional<std::string> CollectionPath(const QUrl &url);

// True when path may be shown or opened: it does not lead out of the collection (a link out, a
// loop) as the collection opens it. A missing file is inside (the pane says it is missing).
bool OpensInsideCollection(const std::string &path);

// path without the content folder in front, for showing; path itself when it lies elsewhere.
std::string ContentRelativeName(const std::string &path);

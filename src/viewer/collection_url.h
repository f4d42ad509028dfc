#pragma once
// The addresses the document pane gives the files of the collection. Pages are served as
// orvik://data/NAME rather than as file URLs, so that a page can reach the files of its own
// folder (relative links, pictures, styles) and nothing else of the machine.

#include <QUrl>
#include <optional>
#include <string>

inline constexpr char CollectionScheme[] = "orvik";
inline constexpr char CollectionHost[] = "data";

// The address of a file inside the content folder, or an empty URL when path lies outside it.
QUrl CollectionUrl(const std::string &path);

// The path, in the file system's bytes, that url names inside the content folder: an
// orvik://data/ address, or a file URL below the content folder. Nothing for any other URL,
// for a path with a ".." segment, or one that leaves the folder.
std::optional<std::string> CollectionPath(const QUrl &url);

// True when path lies inside the content folder once every symbolic link on the way is
// resolved. Of a path that does not exist, the longest part that does is judged so (a missing
// name behind a link that leads out is out); a dangling link or a loop counts as outside.
bool ResolvesInsideContentFolder(const std::string &path);

// path without the content folder in front, for showing; path itself when it lies elsewhere.
std::string ContentRelativeName(const std::string &path);

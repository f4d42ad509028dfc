#pragma once
// The search index's own files in the cache folder: the database, its write-ahead log and shared
// memory, a journal, and the lock. Nothing at those names is written through: a symbolic link, a
// hard link or anything that is no regular file there is not ours, and is replaced.

#include <QString>

// path with its folder's real path (the folder exists): SQLite's no-follow open refuses a link
// anywhere in the name, and only the last part, the cache's own file, must be no link.
QString CacheFilePath(const QString &path);

// Removes whatever at the index's names (path, path-wal, path-shm, path-journal, path.lock) is
// not a regular file of one name: a link to a file elsewhere, a dangling link, a folder, a pipe.
void ReplaceForeignCacheFiles(const QString &path);

// The lock file path.lock, opened for reading and writing, made when missing, never through a
// link; -1 when it cannot be had.
int OpenCacheLock(const QString &path);

#pragma once
// The files an authors' tool writes. A tool reads its inputs whole and then replaces its outputs,
// so an input that is also an output (under another name, through a link, a hard link) would be
// lost: files are told apart by device and inode, never by name. An output is replaced through a
// new file renamed over it, written through a symbolic link, with the old file's rights kept.

#include <optional>
#include <string>
#include <sys/types.h>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

// The file at path, links followed; none when nothing is there.
std::optional<FileIdentity> IdentityOf(const std::string &path);
// The file behind an open handle (standard input, say); none for a pipe or a terminal.
std::optional<FileIdentity> IdentityOfHandle(int handle);

// Replaces (or makes) the file at path with bytes, all or nothing. Refused with a reason in error:
// something that is no regular file, a file the user may not write. The new file has the old one's
// rights, or those the creation mask gives; a symbolic link, even a dangling one, is written
// through (LinkTarget).
bool ReplaceFile(const std::string &path, const std::string &bytes, std::string &error);

#pragma once
// Where a write to a name lands when the name is a symbolic link: at the link's target, so that the
// link stays a link, also when the target does not exist yet (a dangling link is written through,
// creating its target).

#include <string>

// The end of the chain of symbolic links starting at path (relative links read from the folder of
// the link), or path itself when it is no link. A loop ends after as many steps as the system
// follows, at the name reached there, which a write then fails on.
std::string LinkTarget(const std::string &path);

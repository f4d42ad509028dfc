#pragma once
// Resolving a name beneath a folder without the kernel's help, for kernels without openat2.

#include "platform/regular_file.h"

#include <string>

// Opens name (an IsBeneathName) beneath the folder open at folderHandle one component at a time,
// each opened without following a link; a link is read and its target walked in its place, as
// long as it stays inside (no absolute target, no ".." above the folder, at most 40 links).
RegularFile WalkBeneath(int folderHandle, const std::string &name, std::uint64_t maxBytes);

#pragma once
// Resolving a name beneath a folder without the kernel's help, for kernels without openat2.

#include "platform/regular_file.h"

#include <string>

// Finds name (an IsBeneathName) beneath the folder open at folderHandle one component at a time,
// each opened as a path only (O_PATH) without following a link; a link is read and its target
// walked in its place, as long as it stays inside (no absolute target, no ".." above the folder,
// at most 40 links). Ok with the path handle of what the name stands for, which is no link, or
// why there is none.
RegularFile WalkBeneath(int folderHandle, const std::string &name);

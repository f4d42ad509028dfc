#pragma once
// A disk that is really full, not one staged by a limit: a small file system of a test's own.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// What a body run by RunOnSmallFileSystem returns when a failure it needs cannot be staged here.
constexpr int kCannotStage = 77;

// Runs body in a child with a small file system of its own (tmpfs, bytes in size, mounted with
// extra options such as "ro" when given) over folder, in a mount namespace of the child's:
// nothing stays mounted, whatever body does. Returns body's result, or nothing when mounting is
// not allowed here (it needs root) or body returned kCannotStage.
std::optional<int> RunOnSmallFileSystem(const std::string &folder, std::size_t bytes,
                                        const std::function<int()> &body,
                                        const std::string &options = {});

// Writes to a new file until the file system holding it takes no more; false when it cannot be
// filled.
bool FillUp(const std::string &file);

#pragma once
// Some steps must not leak into the rest of the test program: changes to a process's own limits,
// user or environment. Such steps run in a child process.

#include <functional>

// Runs body in a forked child and returns the child's exit code (body's result), or -1 when the
// child did not end normally.
int RunInChildProcess(const std::function<int()> &body);

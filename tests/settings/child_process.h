#pragma once
// Some failures can only be staged by changing a process's own limits or user, which must not
// leak into the rest of the test program: such steps run in a child process.

#include <functional>

// Runs body in a forked child and returns the child's exit code (body's result), or -1 when the
// child did not end normally.
int RunInChildProcess(const std::function<int()> &body);

#pragma once
// Some failures can only be staged by changing a process's own limits or user, which must not
// leak into the rest of the test program: such steps run in a child process.

#include <functional>
#include <string>

// Runs body in a forked child and returns the child's exit code (body's result), or -1 when the
// child did not end normally.
int RunInChildProcess(const std::function<int()> &body);

// In a child: makes folder take no new file while file, inside it, stays readable and writable.
// Permissions do not stop root, so as root the process becomes the unprivileged user "nobody",
// owner of both. False when this cannot be staged here (e.g. a folder above is closed to
// "nobody"). The parent gives the folder back its rights with chmod 0700 afterwards.
bool TakeNoNewFileIn(const std::string &folder, const std::string &file);

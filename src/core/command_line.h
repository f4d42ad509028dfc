#pragma once
// Master mode is switched on by the access code as the first command-line argument.

#include <string>
#include <vector>

// The build's access code (setting ORVIK_MASTER_ACCESS_CODE, "quibex" unless configured).
const std::string &MasterAccessCode();

// True when the first argument after the program path equals the access code exactly: same
// characters, same case, nothing trimmed. Later arguments are ignored.
bool IsMasterAccess(const std::vector<std::string> &arguments);

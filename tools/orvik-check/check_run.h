#pragma once
// The two things orvik-check does, each writing to the given streams and returning the exit code.

#include <cstdint>
#include <iosfwd>
#include <string>

enum class ReportFormat { Text, Json };

// 0 without errors, 1 with errors, 2 when the folder cannot be checked at all.
int RunCheck(const std::string &folder, ReportFormat format, std::ostream &out, std::ostream &err);

// Prints the tree the viewer builds, with descriptions counted in language: 0 loaded, 1 not.
int RunTreeDump(const std::string &folder, std::uint8_t language, std::ostream &out,
                std::ostream &err);

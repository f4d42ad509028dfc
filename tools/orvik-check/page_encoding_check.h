#pragma once
// A page's bytes against the encoding it declares, as the viewer decides it: invalid UTF-8 in a
// page that declares UTF-8, UTF-8 in a page that declares Windows-1250 or nothing, a declaration
// too late to count, and no declaration at all.

#include "orvik-check/finding.h"

#include <string>
#include <vector>

struct ParsedPage;

// metaLine and metaColumn: where the page's first <meta charset> stands, 0 without one.
void CheckPageEncoding(const ParsedPage &page, const std::string &name, int metaLine,
                       int metaColumn, std::vector<Finding> &findings);

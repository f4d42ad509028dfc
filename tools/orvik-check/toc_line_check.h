#pragma once
// The findings of one line of the table of contents taken by itself: why the loader ignores it,
// a byte-order mark, a comment that is none, and what is wrong with a topic's fields.

#include "catalogue/toc_line.h"
#include "orvik-check/finding.h"

#include <string_view>

void CheckTocLine(int number, std::string_view text, const TocLine &line, Findings &findings);

#pragma once

#include <iosfwd>

class ContentTree;

// One line per node in pre-order: depth, index name, the three counts and both captions,
// separated by TAB, as UTF-8. The English caption comes last so TABs inside it stay harmless.
void DumpTree(const ContentTree &tree, std::ostream &out);

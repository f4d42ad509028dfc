#pragma once
// What the viewer tests share: records of made-up topics, and the navigation commands as the
// letters of a table of steps.

#include "catalogue/node_record.h"

#include <memory>
#include <vector>

class ContentNode;

std::unique_ptr<TNodeRecord> Topic(const char *index, int descriptions, int images, int videos);

// t topic (arg: index into nodes, -1 for none), d documents (tag), s step (tag), l language,
// b back, f forward, x a file that is no topic's document, h the title page.
void RunStep(char command, int arg, const std::vector<ContentNode *> &nodes);

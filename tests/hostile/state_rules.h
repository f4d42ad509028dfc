#pragma once
// The rules that the viewer's state keeps between any two user actions, checked from outside.

#include <string>

class ContentTree;

// What is wrong with State over tree, or an empty text when it keeps every rule:
//  - Mode is a page kind, never mode_video; DocRank is a rank (0 to 35);
//  - Node is none or a node of tree;
//  - mode_description and mode_image only with a topic whose index name is not "none",
//    mode_none only with no node or a "none" topic, mode_titlePage only with no node;
//  - on the title page DocRank is 0 and Url the title page's path;
//  - with a page shown, DocRank counts within the pages of its kind, or after a video request
//    within the videos, and Url is the path of that page or video.
std::string BrokenStateRule(const ContentTree &tree);

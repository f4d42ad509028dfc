/*
 * Builds the topic records of the viewer tests and turns one letter of a step table into one
 * navigation command, so that tests can write sequences as data.
 */
#include "viewer_steps.h"

#include "viewer/navigation.h"

std::unique_ptr<TNodeRecord> Topic(const char *index, int descriptions, int images, int videos)
{
    auto record = std::make_unique<TNodeRecord>();
    record->IndexName = index;
    record->DocsD = descriptions;
    record->DocsI = images;
    record->DocsV = videos;
    return record;
}

void RunStep(char command, int arg, const std::vector<ContentNode *> &nodes)
{
    // A letter without a case does nothing.
    switch (command) {
    case 't':
        // A negative index clears the selection; others are not checked and must lie within nodes.
        SelectTopic(arg < 0 ? nullptr : nodes[static_cast<std::size_t>(arg)]);
        break;
    case 'd':
        ShowDocs(arg);
        break;
    case 's':
        StepImage(arg);
        break;
    case 'l':
        ChangeLanguage(arg);
        break;
    case 'b':
        GoBack();
        break;
    case 'f':
        GoForward();
        break;
    case 'x':
        ShowContentFile("/p/data/notes.txt");
        break;
    case 'h':
        ShowTitlePage();
        break;
    }
}

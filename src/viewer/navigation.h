#pragma once
// The navigation commands: each changes State and, when it has something to show, refreshes the
// windows. They run on the GUI thread, one at a time.

#include "core/support_unit.h"
#include "viewer/place.h"

#include <cstdint>
#include <string>

class ContentNode;
struct Visit;

// Brings the main window, the master window and the language texts up to date, in this order.
// Does nothing until FormsReady is set.
void RefreshForms();

// A click in the content tree, with the node the tree has selected (or none).
void SelectTopic(ContentNode *node);

// Tag 0 description, 1 images, 2 first video, 3 second video.
void ShowDocs(int tag);

// Tag 0 previous, 1 next; wraps around at both ends.
void StepImage(int tag);

// Item index of the language choice: 0 Czech, 1 English.
void ChangeLanguage(int itemIndex);

// The steps that do not come from the tree or the buttons: a link in a page, Back and Forward,
// a search result. Each sets the whole State, makes the tree and the buttons follow, shows the
// document and becomes a step of the history.

// A document of a topic: mode is mode_description or mode_image; with video, rank counts the
// topic's videos and mode keeps the page kind, as after a video button. path is the document's
// path (a description page may be one of the other language); empty means the one GetDocPath
// gives in the current language. position is where in the page it opens (a link's "#part").
void ShowTopicDocument(ContentNode *node, DocKind mode, std::int32_t rank, bool video,
                       const std::string &path = {}, const PagePosition &position = {});
// The title page, as at start-up.
void ShowTitlePage(const PagePosition &position = {});
// A file that is no topic's document, or the notice for something that is refused: no node,
// mode_none, and path as the Url.
void ShowContentFile(const std::string &path, const PagePosition &position = {});

// One step back or forward in the history, at the spot in the page where the reader left it;
// nothing when there is no such step.
void GoBack();
void GoForward();

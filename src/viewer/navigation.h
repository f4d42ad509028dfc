#pragma once
// The navigation commands: each changes State and, when it has something to show, refreshes the
// windows. They run on the GUI thread, one at a time.

class ContentNode;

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

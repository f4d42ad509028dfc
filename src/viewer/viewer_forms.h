#pragma once
// What the navigation commands need of the windows: the three steps of a refresh and a way to
// send the document pane somewhere. The windows implement it; tests stand in for them.

#include "viewer/place.h"

#include <cstdint>
#include <string>

class ContentNode;

class ViewerForms {
  public:
    virtual ~ViewerForms() = default;
    virtual void UpdateMainForm() = 0;
    virtual void UpdateMasterInfo() = 0;
    virtual void SetLanguage(std::uint8_t lang) = 0;
    virtual void NavigateTo(const std::string &path) = 0;

    // For the steps that do not come from the tree or the buttons (links in pages, Back and
    // Forward): the tree selects node, unfolding its parents and scrolling to it, without running
    // its click command.
    virtual void ShowNodeInTree(ContentNode *) {}
    // Nothing of a topic is shown (the title page, a file of the collection that is no topic's
    // document, a refused link): no node selected, the document buttons off, the status bar
    // naming what is shown (empty for the title page).
    virtual void ShowNoTopic(const std::string &) {}

    // Where the reader is in the page shown (nothing for a video or a notice, or while a page
    // loads: then where it is going to be).
    virtual PagePosition CurrentPosition() const { return {}; }
    // The spot the next document shown opens at; the navigation after this one takes it.
    virtual void PositionNextDocument(const PagePosition &) {}
};

// The forms every command talks to; nullptr until the windows exist.
void SetViewerForms(ViewerForms *forms);
ViewerForms *CurrentViewerForms();

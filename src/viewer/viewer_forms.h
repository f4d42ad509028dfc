#pragma once
// What the navigation commands need of the windows: the three steps of a refresh and a way to
// send the document pane somewhere. The windows implement it; tests stand in for them.

#include <cstdint>
#include <string>

class ViewerForms {
public:
    virtual ~ViewerForms() = default;
    virtual void UpdateMainForm() = 0;
    virtual void UpdateMasterInfo() = 0;
    virtual void SetLanguage(std::uint8_t lang) = 0;
    virtual void NavigateTo(const std::string &path) = 0;
};

// The forms every command talks to; nullptr until the windows exist.
void SetViewerForms(ViewerForms *forms);
ViewerForms *CurrentViewerForms();

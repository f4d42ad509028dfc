#include "viewer/navigation.h"

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "viewer/viewer_forms.h"

void RefreshForms()
{
    ViewerForms *forms = CurrentViewerForms();
    if (!FormsReady || !forms)
        return;
    forms->UpdateMainForm();
    forms->UpdateMasterInfo();
    forms->SetLanguage(Language); // last: it reads the button states UpdateMainForm just set
}

void SelectTopic(ContentNode *node)
{
    State.Node = node;
    if (!node || node->Data()->IndexName == "none") {
        State.Mode = mode_none; // nothing new to show: the windows keep the previous document
        return;
    }
    State.Mode = mode_description;
    State.DocRank = 0;
    State.Url = GetDocPath(node->Data()->IndexName, mode_description, 0);
    RefreshForms();
}

void ShowDocs(int tag)
{
    if (!State.Node) {
        State.Mode = mode_none;
        return;
    }
    const TNodeRecord &record = *State.Node->Data();
    bool video = false;
    switch (tag) {
    case 0:
        if (record.DocsD < 1)
            return;
        State.Mode = mode_description;
        break;
    case 1:
        if (record.DocsI < 1)
            return;
        State.Mode = mode_image;
        break;
    default:
        if (record.DocsV < 1)
            return;
        video = true; // the mode keeps its page kind; DocRank counts videos for now
        break;
    }
    State.DocRank = tag == 3 ? 1 : 0;
    if (video) {
        State.Url = GetDocPath(record.IndexName, mode_video, State.DocRank);
        if (ViewerForms *forms = CurrentViewerForms())
            forms->NavigateTo(State.Url);
    } else {
        State.Url = GetDocPath(record.IndexName, State.Mode, State.DocRank);
    }
    RefreshForms();
}

void StepImage(int tag)
{
    if (!State.Node || (State.Mode != mode_description && State.Mode != mode_image))
        return;
    const TNodeRecord &record = *State.Node->Data();
    const std::int32_t count = State.Mode == mode_description ? record.DocsD : record.DocsI;
    if (tag == 0) {
        if (--State.DocRank < 0)
            State.DocRank = count - 1;
    } else if (tag == 1) {
        if (++State.DocRank > count - 1)
            State.DocRank = 0;
    }
    State.Url = GetDocPath(record.IndexName, State.Mode, State.DocRank);
    RefreshForms();
}

void ChangeLanguage(int itemIndex)
{
    if (!FormsReady)
        return; // the options window selecting its first item while the windows are being made
    Language = static_cast<std::uint8_t>(itemIndex);
    if (ViewerForms *forms = CurrentViewerForms())
        forms->SetLanguage(Language);
    if (State.Mode != mode_titlePage && State.Node)
        State.Url = GetDocPath(State.Node->Data()->IndexName, State.Mode, State.DocRank);
    RefreshForms();
}

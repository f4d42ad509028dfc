#include "viewer/navigation.h"

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "viewer/collection_url.h"
#include "viewer/viewer_forms.h"
#include "viewer/viewer_history.h"

namespace {

Visit topicVisit(bool video = false)
{
    return Visit{Visit::Kind::Topic, State.Node, State.Mode, State.DocRank, video, {}, {}};
}

// The spot in the page being left stays with its step, for Back and Forward to come back to.
void keepPosition()
{
    if (const ViewerForms *forms = CurrentViewerForms())
        History().SetPosition(forms->CurrentPosition());
}

void positionNext(ViewerForms *forms, const PagePosition &position)
{
    if (forms)
        forms->PositionNextDocument(position);
}

// Puts a step of the history on screen without making it a new step. A topic's document is the
// one of the current language unless path names another.
void restore(const Visit &visit, const std::string &path = {})
{
    ViewerForms *forms = CurrentViewerForms();
    switch (visit.kind) {
    case Visit::Kind::TitlePage:
        State.Node = nullptr;
        State.Mode = mode_titlePage;
        State.DocRank = 0;
        State.Url.clear(); // the refresh sets the title page path
        if (forms)
            forms->ShowNoTopic({});
        positionNext(forms, visit.position);
        RefreshForms();
        break;
    case Visit::Kind::Topic: {
        const std::string &name = visit.node->Data()->IndexName;
        State.Node = visit.node;
        State.Mode = visit.mode;
        State.DocRank = visit.rank;
        State.Url = path.empty()
                        ? GetDocPath(name, visit.video ? mode_video : visit.mode, visit.rank)
                        : path;
        if (forms)
            forms->ShowNodeInTree(visit.node);
        if (!visit.video)
            positionNext(forms, visit.position);
        RefreshForms();
        break;
    }
    case Visit::Kind::File:
        State.Node = nullptr;
        State.Mode = mode_none;
        State.DocRank = 0;
        State.Url = visit.file;
        if (forms) {
            forms->ShowNoTopic(ContentRelativeName(visit.file));
            forms->PositionNextDocument(visit.position);
            // No refresh shows anything without a node in mode_none: the pane is sent here.
            forms->NavigateTo(State.Url);
        }
        RefreshForms();
        break;
    }
}

} // namespace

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
    keepPosition();
    State.Url = GetDocPath(node->Data()->IndexName, mode_description, 0);
    History().Record(topicVisit());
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
    keepPosition();
    State.DocRank = tag == 3 ? 1 : 0;
    if (video) {
        State.Url = GetDocPath(record.IndexName, mode_video, State.DocRank);
        if (ViewerForms *forms = CurrentViewerForms())
            forms->NavigateTo(State.Url);
    } else {
        State.Url = GetDocPath(record.IndexName, State.Mode, State.DocRank);
    }
    History().Record(topicVisit(video));
    RefreshForms();
}

void StepImage(int tag)
{
    if (!State.Node || (State.Mode != mode_description && State.Mode != mode_image))
        return;
    const TNodeRecord &record = *State.Node->Data();
    const std::int32_t count = State.Mode == mode_description ? record.DocsD : record.DocsI;
    keepPosition();
    if (tag == 0) {
        if (--State.DocRank < 0)
            State.DocRank = count - 1;
    } else if (tag == 1) {
        if (++State.DocRank > count - 1)
            State.DocRank = 0;
    }
    State.Url = GetDocPath(record.IndexName, State.Mode, State.DocRank);
    History().Record(topicVisit());
    RefreshForms();
}

void ChangeLanguage(int itemIndex)
{
    if (!FormsReady)
        return; // the options window selecting its first item while the windows are being made
    Language = static_cast<std::uint8_t>(itemIndex);
    ViewerForms *forms = CurrentViewerForms();
    // The page of the other language opens at the same spot: the same anchor, or as far down.
    const PagePosition position = forms ? forms->CurrentPosition() : PagePosition{};
    History().SetPosition(position);
    if (forms)
        forms->SetLanguage(Language);
    if (State.Mode != mode_titlePage && State.Node)
        State.Url = GetDocPath(State.Node->Data()->IndexName, State.Mode, State.DocRank);
    if (State.Mode != mode_none) // else the refresh shows nothing anew
        positionNext(forms, position);
    RefreshForms();
}

void ShowTopicDocument(ContentNode *node, DocKind mode, std::int32_t rank, bool video,
                       const std::string &path, const PagePosition &position)
{
    if (!node || !node->Data() || (mode != mode_description && mode != mode_image))
        return;
    keepPosition();
    const Visit visit{Visit::Kind::Topic, node, mode, rank, video, {}, position};
    History().Record(visit);
    // A description page of the other language is shown as asked; the language stays.
    restore(visit, path);
}

void ShowTitlePage(const PagePosition &position)
{
    keepPosition();
    Visit visit{};
    visit.position = position;
    History().Record(visit);
    restore(visit);
}

void ShowContentFile(const std::string &path, const PagePosition &position)
{
    keepPosition();
    const Visit visit{Visit::Kind::File, nullptr, mode_none, 0, false, path, position};
    History().Record(visit);
    restore(visit);
}

void GoBack()
{
    if (!History().CanGoBack())
        return;
    keepPosition();
    restore(*History().Back());
}

void GoForward()
{
    if (!History().CanGoForward())
        return;
    keepPosition();
    restore(*History().Forward());
}

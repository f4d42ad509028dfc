#include "viewer/open_place.h"

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "platform/win1250.h"
#include "viewer/collection_url.h"
#include "viewer/navigation.h"
#include "viewer/navigation_gate.h"
#include "viewer/viewer_forms.h"
#include "viewer/viewer_history.h"

#include <QString>

#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace {

bool isFile(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The topic of that name; a name typed on a UTF-8 command line also finds the index name that
// the table of contents holds in Windows-1250 ("ptáci").
ContentNode *topicOf(const std::string &name, const ContentTree &tree)
{
    if (ContentNode *node = TopicNamed(name, tree, State.Node))
        return node;
    const QString text = QString::fromUtf8(name);
    if (text.toUtf8().toStdString() != name ||
        std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; }))
        return nullptr; // no UTF-8, or plain ASCII: nothing else to look for
    std::vector<qsizetype> unmappable;
    const std::string encoded = EncodeWindows1250(text, unmappable);
    return unmappable.empty() ? TopicNamed(encoded, tree, State.Node) : nullptr;
}

bool openFile(const Place &place, const ContentTree &tree)
{
    const std::string path = ContentFolder() + place.file;
    const QUrl url = CollectionUrl(path);
    // A file that is some topic's document opens as that topic's, as a link to it does.
    const GateDecision decision =
        url.isEmpty() ? GateDecision{} : DecideNavigation(url, LinkOrigin::Other, tree, State.Node);
    switch (decision.action) {
    case GateDecision::Action::TopicDocument:
        ShowTopicDocument(decision.node, decision.video ? mode_description : decision.kind,
                          decision.rank, decision.video, decision.path,
                          decision.video ? PagePosition{} : place.position);
        return true;
    case GateDecision::Action::TitlePage:
        ShowTitlePage(place.position);
        return true;
    default:
        // The pane tells what is missing or no document of the collection.
        ShowContentFile(path, place.position);
        return decision.action == GateDecision::Action::ContentFile && isFile(path);
    }
}

} // namespace

std::optional<Place> CurrentPlace()
{
    const Visit &visit = History().Current();
    Place place;
    const ViewerForms *forms = CurrentViewerForms();
    place.position = forms ? forms->CurrentPosition() : PagePosition{};
    switch (visit.kind) {
    case Visit::Kind::TitlePage:
        break;
    case Visit::Kind::Topic:
        place.kind = Place::Kind::Topic;
        place.topic = visit.node->Data()->IndexName;
        place.mode = visit.mode;
        place.rank = visit.rank;
        place.video = visit.video;
        if (visit.video)
            place.position = {};
        break;
    case Visit::Kind::File: {
        const std::string folder = ContentFolder();
        if (visit.file.compare(0, folder.size(), folder) != 0 || visit.file.size() == folder.size())
            return std::nullopt;
        place.kind = Place::Kind::File;
        place.file = visit.file.substr(folder.size());
        break;
    }
    }
    return place;
}

bool OpenPlace(const Place &place, const ContentTree &tree)
{
    switch (place.kind) {
    case Place::Kind::TitlePage:
        ShowTitlePage(place.position);
        return true;
    case Place::Kind::File:
        return openFile(place, tree);
    case Place::Kind::Topic:
        break;
    }
    const DocKind kind = place.video ? mode_video : place.mode;
    ContentNode *node = topicOf(place.topic, tree);
    if (!node) {
        ShowContentFile(GetDocPath(place.topic, kind, place.rank));
        return false;
    }
    const TNodeRecord &record = *node->Data();
    const std::int32_t count = place.video                ? record.DocsV
                               : place.mode == mode_image ? record.DocsI
                                                          : record.DocsD;
    // A video keeps the page kind shown of its own topic, as after a video button.
    DocKind mode = place.mode;
    if (place.video)
        mode = State.Node == node && (State.Mode == mode_description || State.Mode == mode_image)
                   ? State.Mode
                   : mode_description;
    ShowTopicDocument(node, mode, place.rank, place.video, {},
                      place.video ? PagePosition{} : place.position);
    return place.rank < count;
}

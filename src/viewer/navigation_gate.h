#pragma once
// The one gate every navigation a page asks for passes: given the address and how it was asked
// for, what the viewer does with it. A plain decision, so the rules are tested without a browser.

#include "core/support_unit.h"

#include <QUrl>
#include <cstdint>
#include <string>

class ContentTree;
class ContentNode;

// How a page asked to go somewhere.
enum class LinkOrigin : std::uint8_t {
    Click,    // the reader clicked a link (or one that opens a new window)
    Form,     // a form was sent
    Redirect, // a refresh or a redirect of the page itself
    Other,    // anything else the page did by itself
};

struct GateDecision {
    enum class Action : std::uint8_t {
        TopicDocument,   // node, kind, rank, video and path: through the viewer's navigation
        TitlePage,       // the collection's title page
        ContentFile,     // path: a file of the collection that is no topic's document, shown
        OpenFileOutside, // path: a file of the collection for the desktop's application
        OpenLinkOutside, // link: a web or mail address for the desktop's application
        Refuse,          // link: what was asked for, for the notice that stands in for it
    };
    Action action = Action::Refuse;
    ContentNode *node = nullptr;
    DocKind kind = mode_none; // mode_description or mode_image
    std::int32_t rank = 0;
    bool video = false; // rank counts the topic's videos; kind is left to the caller
    std::string path;
    std::string link;
    QString fragment; // "#part" of a page's address, without the '#'
};

// Decides about url. current is the topic shown now: when several topics share an index name,
// its documents are its own. Reads Language and the content folder.
GateDecision DecideNavigation(const QUrl &url, LinkOrigin origin, const ContentTree &tree,
                              const ContentNode *current);

// The kinds of file the pane shows itself: pages, pictures and plain text (by name, any case).
bool IsShownInPane(const std::string &path);
// The kinds of file handed to the desktop's application when a reader clicks a link to them:
// documents and media, never anything that could run as a program.
bool IsOpenedOutside(const std::string &path);

/*
 * Hands places in the collection to the navigation commands, and files and addresses for the
 * desktop to the opener, whose OpenResult is translated into a LinkOutcome problem. Only the two
 * desktop branches fill target and problem; the navigation commands return nothing, so the other
 * outcomes carry Problem::None and an empty target.
 */
#include "viewer/follow_link.h"

#include "catalogue/collection.h"
#include "platform/document_opener.h"
#include "viewer/navigation.h"

namespace {

LinkOutcome::Problem problemOf(OpenResult result)
{
    switch (result) {
    case OpenResult::Ok:
        return LinkOutcome::Problem::None;
    case OpenResult::FileNotFound:
        return LinkOutcome::Problem::FileNotFound;
    case OpenResult::NoApplication:
        return LinkOutcome::Problem::NoApplication;
    case OpenResult::OtherFailure:
        // Shares the return below the switch, so a value outside the listed ones also reports
        // CannotOpen.
        break;
    }
    return LinkOutcome::Problem::CannotOpen;
}

} // namespace

LinkOutcome FollowLink(const GateDecision &decision, DocumentOpener &opener)
{
    // A link's "#part" is where its page opens.
    PagePosition position;
    position.anchor = decision.fragment.toStdString();
    LinkOutcome outcome;
    outcome.action = decision.action;
    switch (decision.action) {
    case GateDecision::Action::TopicDocument: {
        // The gate leaves kind at mode_none for a video, and ShowTopicDocument does nothing for a
        // mode other than description or image, so one of the two is chosen here.
        DocKind mode = decision.kind;
        if (decision.video) {
            // A video keeps the page kind shown of its own topic, as after a video button.
            const bool samePages = State.Node == decision.node &&
                                   (State.Mode == mode_description || State.Mode == mode_image);
            mode = samePages ? State.Mode : mode_description;
        }
        ShowTopicDocument(decision.node, mode, decision.rank, decision.video, decision.path,
                          decision.video ? PagePosition{} : position);
        break;
    }
    case GateDecision::Action::TitlePage:
        ShowTitlePage(position);
        break;
    case GateDecision::Action::ContentFile:
        ShowContentFile(decision.path, position);
        break;
    case GateDecision::Action::OpenFileOutside:
        outcome.target = decision.path;
        outcome.problem = problemOf(OpenCollectionFileOutside(opener, decision.path));
        break;
    case GateDecision::Action::OpenLinkOutside:
        outcome.target = decision.link;
        outcome.problem = problemOf(opener.openUri(decision.link));
        break;
    case GateDecision::Action::Refuse:
        // The refused address goes in as a path, so it too becomes a history step that Back can
        // leave.
        ShowContentFile(decision.link);
        break;
    }
    return outcome;
}

#pragma once
// Carries out what the navigation gate decided about an address a page asked for.

#include "viewer/navigation_gate.h"

#include <string>

class DocumentOpener;

struct LinkOutcome {
    enum class Problem : std::uint8_t {
        None,
        FileNotFound,  // a file for the desktop's application is not there
        NoApplication, // the desktop has no application for that file or address
        CannotOpen,    // the desktop's application could not be started
    };
    Problem problem = Problem::None;
    GateDecision::Action action = GateDecision::Action::Refuse;
    std::string target; // the file or the address the problem is about
};

// Topic documents, the title page and other files of the collection go through the navigation
// commands (and so become steps of the history); files and addresses for the desktop go to
// opener; what is refused shows the notice in its place.
LinkOutcome FollowLink(const GateDecision &decision, DocumentOpener &opener);

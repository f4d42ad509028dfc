#pragma once
// A place as the reader meets it: the one shown now, and going to one (a bookmark, the command
// line) through the navigation commands, so that the tree, the buttons and the status follow.

#include "viewer/place.h"

#include <optional>

class ContentTree;

// The current step of the history with the reader's spot in its page. Nothing for what is no
// place of the collection (a refused address).
std::optional<Place> CurrentPlace();

// Shows place as a new step of the history. A topic or file that is not there, or a page the
// topic does not have, gets the notice that says so; the result is false then.
bool OpenPlace(const Place &place, const ContentTree &tree);

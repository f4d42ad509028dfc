#pragma once
// The program's life: the application object, the three long-lived windows, the message loop
// and the shutdown in reverse order of creation.

#include "viewer/place.h"

#include <optional>
#include <string>

// collection: the content folder when it is not data/ beside the program; open: the place the
// viewer starts at once the tree is there, instead of the title page.
int RunProgram(int argc, char **argv, const std::string &collection = {},
               const std::optional<Place> &open = {});

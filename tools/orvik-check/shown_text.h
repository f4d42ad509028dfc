#pragma once
// Bytes of the table of contents as a message shows them: decoded from Windows-1250 into UTF-8,
// in double quotes, with control characters written as \xNN so that nothing invisible hides.

#include <string>
#include <string_view>

std::string Shown(std::string_view bytes);

// The same for a file name that is already UTF-8 or plain ASCII, as the folder listing gives it.
std::string ShownName(std::string_view name);

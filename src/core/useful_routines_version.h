#pragma once
// The windows-free half of useful_routines_unit: the program's version as the About window
// shows it.

#include <string>

// "P1.P3.P4" of the product version P1.P2.P3.P4 that the executable fileName carries, each part
// in plain decimal ("1.0.1" for 1.0.0.1); "" when the file has no version block or cannot be read.
std::string GetVersionString(const std::string &fileName);

#pragma once
// Why a level code is no whole number, in words for an author.

#include <string>
#include <string_view>

// For a field the loader rejects as a level code: what is wrong with it, as the end of a sentence
// that begins with the code itself, e.g. "ends in a blank"; by the loader's own reading of whole
// numbers.
std::string LevelCodeProblem(std::string_view field);

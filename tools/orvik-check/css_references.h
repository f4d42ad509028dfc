#pragma once
// The addresses a piece of CSS refers to: url(...) values and @import rules, found past comments
// and strings the way a CSS tokenizer finds them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CssReference {
    std::string url;        // as written, quotes and escapes taken off
    std::size_t offset = 0; // of the url's first character in the text
    bool import = false;    // an @import: the address is a stylesheet
};

std::vector<CssReference> CssReferences(std::string_view css);

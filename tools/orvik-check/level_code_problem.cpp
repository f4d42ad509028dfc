/*
 * Explains a rejected level code by walking the grammar from the left: blanks, sign, hexadecimal
 * prefix, digits. The first departure from it is the answer.
 */
#include "orvik-check/level_code_problem.h"

#include "orvik-check/shown_text.h"

namespace {

bool isDigit(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return true;
    return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

} // namespace

std::string LevelCodeProblem(std::string_view field)
{
    if (field.empty())
        return "is empty";
    std::size_t i = field.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return "holds only blanks";
    if (field[i] == '+' || field[i] == '-')
        ++i;
    bool hex = false;
    if (i < field.size() && (field[i] == '$' || field[i] == 'x' || field[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < field.size() && field[i] == '0' &&
               (field[i + 1] == 'x' || field[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == field.size())
        return "has no digits";
    for (std::size_t j = i; j < field.size(); ++j) {
        if (isDigit(field[j], hex))
            continue;
        // "12 " stops at its blank with only blanks behind it and lands here; "1 2" does not, and
        // the blank is named as a wrong character.
        if (j > i && field.find_first_not_of(' ', j) == std::string_view::npos)
            return "ends in a blank, and nothing may follow the digits";
        return "holds " + Shown(field.substr(j, 1)) + ", which is no " +
               (hex ? "hexadecimal digit" : "digit");
    }
    // All characters fit the grammar by now, so for a rejected field only its size is left to
    // blame.
    return hex ? "is too large for 32 bits" : "is too large for a 32-bit number";
}

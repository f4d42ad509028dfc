/*
 * Turns the number reader's verdict on a level code into the end of a sentence for the author,
 * with an empty string when the field reads as a number after all.
 */
#include "orvik-check/level_code_problem.h"

#include "orvik-check/shown_text.h"
#include "platform/whole_number.h"

std::string LevelCodeProblem(std::string_view field)
{
    using Problem = WholeNumberReading::Problem;
    const WholeNumberReading reading = ReadWholeNumber(field);
    switch (reading.problem) {
    case Problem::Empty:
        return "is empty";
    case Problem::OnlyBlanks:
        return "holds only blanks";
    case Problem::NoDigits:
        return "has no digits";
    case Problem::TrailingBlank:
        return "ends in a blank, and nothing may follow the digits";
    // The reader's position picks the single byte to quote: position 2 in "12x4" quotes "x".
    case Problem::NotADigit:
        return "holds " + Shown(field.substr(reading.at, 1)) + ", which is no " +
               (reading.hexadecimal ? "hexadecimal digit" : "digit");
    case Problem::TooLarge:
        return reading.hexadecimal ? "is too large for 32 bits"
                                   : "is too large for a 32-bit number";
    case Problem::None:
        break;
    }
    return {};
}

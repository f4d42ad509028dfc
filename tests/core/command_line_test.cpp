/*
 * Checks that IsMasterAccess accepts an argument list only when the entry right after the program
 * name equals the access code, letter for letter.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

TEST(MasterAccess, OnlyTheExactFirstArgumentCounts)
{
    const std::string code = MasterAccessCode();
    ASSERT_EQ(code, "quibex");
    struct Case {
        std::vector<std::string> args;
        bool master;
    } cases[] = {
        {{"orvik"}, false},
        {{"orvik", "quibex"}, true},
        {{"orvik", "quibex", "more", "args"}, true},
        {{"orvik", "Quibex"}, false},
        {{"orvik", "quibex "}, false},
        {{"orvik", " quibex"}, false},
        {{"orvik", "other", "quibex"}, false},
        {{"orvik", ""}, false},
        {{}, false},
    };
    // Further arguments after the code change nothing, while the code at index 2 does not count.
    for (const Case &c : cases) {
        std::string joined;
        for (const auto &a : c.args)
            joined += "[" + a + "]";
        EXPECT_EQ(IsMasterAccess(c.args), c.master) << joined;
    }
}

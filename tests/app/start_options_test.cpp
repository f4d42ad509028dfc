// The command line as a table of arguments: what starts, what is printed, what is refused with
// exit status 2, and the master access code, which stays the first argument's alone.
#include "app/start_options.h"
#include "core/command_line.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Brackets keep the argument boundaries visible in a failure message, so an empty value still
// shows: {"orvik", "--open", ""} reads [orvik][--open][].
std::string joined(const std::vector<std::string> &arguments)
{
    std::string text;
    for (const std::string &a : arguments)
        text += "[" + a + "]";
    return text;
}

TEST(StartOptions, ATableOfArguments)
{
    // The guide folder holds toc.txt itself and the program folder holds it below data/, so naming
    // the program folder must give "program/data/". As collections, the regular file file.txt and
    // the name "gone", which is not created, have to be refused.
    TempFolder dir;
    dir.write("guide/toc.txt", "");
    dir.write("program/data/toc.txt", "");
    dir.write("file.txt", "");
    const std::string guide = dir.path() + "guide";
    // Rows with exit 0 or 2 leave collection and open empty, because the loop does not compare
    // them there.
    struct Case {
        std::vector<std::string> arguments;
        int exit;               // -1: the viewer starts
        bool master;            // as the first argument decides
        const char *collection; // below dir, or "" for the folder beside the program
        const char *open;       // the place's text form, or "" for none
        const char *output;     // part of what is printed
    } cases[] = {
        {{"orvik"}, -1, false, "", "", ""},
        {{"orvik", "quibex"}, -1, true, "", "", ""},
        {{"orvik", "quibex", "--open", "cumulus:i3"}, -1, true, "", "cumulus:i3", ""},
        {{"orvik", "--open", "cumulus:i3", "quibex"}, -1, false, "", "cumulus:i3", ""},
        {{"orvik", "Quibex"}, -1, false, "", "", ""}, // no option: ignored, as before
        {{"orvik", "other", "args"}, -1, false, "", "", ""},
        {{"orvik", "--open=cumulus#part"}, -1, false, "", "cumulus#part", ""},
        {{"orvik", "-open", "/"}, -1, false, "", "/", ""},
        {{"orvik", "--open", "pt%E1ci:d2@0.5"}, -1, false, "", "pt%E1ci:d2@0.5", ""},
        {{"orvik", "--collection", guide}, -1, false, "guide/", "", ""},
        {{"orvik", "--collection", guide + "/"}, -1, false, "guide/", "", ""},
        {{"orvik", "--collection", dir.path() + "program"}, -1, false, "program/data/", "", ""},
        {{"orvik", "-platform", "offscreen", "-style=fusion", "--open", "x"},
         -1,
         false,
         "",
         "x",
         ""},
        {{"orvik", "--open", "x", "--webEngineArgs", "--no-sandbox"}, -1, false, "", "x", ""},
        {{"orvik", "--help"}, 0, false, "", "", "Usage: orvik [options]"},
        {{"orvik", "-h"}, 0, false, "", "", "--collection FOLDER"},
        {{"orvik", "quibex", "--help"}, 0, true, "", "", "--open PLACE"},
        {{"orvik", "--version"}, 0, false, "", "", "orvik 1.2.3\n"},
        {{"orvik", "-v"}, 0, false, "", "", "orvik 1.2.3\n"},
        {{"orvik", "--bogus"}, 2, false, "", "", "orvik: unknown option --bogus\n"},
        {{"orvik", "-x"}, 2, false, "", "", "unknown option -x"},
        {{"orvik", "--open"}, 2, false, "", "", "option --open needs a value"},
        {{"orvik", "--collection"}, 2, false, "", "", "option --collection needs a value"},
        {{"orvik", "--open", "cumulus:i0"},
         2,
         false,
         "",
         "",
         "cannot use the place \"cumulus:i0\": the page number is not a whole number"},
        {{"orvik", "--open", ""}, 2, false, "", "", "the place is empty"},
        {{"orvik", "--open", "/../../etc/passwd"}, 2, false, "", "", "outside the collection"},
        {{"orvik", "--collection", dir.path() + "gone"}, 2, false, "", "", "gone is no folder"},
        {{"orvik", "--collection", dir.path() + "file.txt"}, 2, false, "", "", "is no folder"},
        {{"orvik", "--collection", ""}, 2, false, "", "", "is no folder"},
        {{"orvik", "--quibex"}, 2, false, "", "", "unknown option --quibex"},
    };
    for (const Case &c : cases) {
        // Language 1 selects the English texts the rows quote, and the version passed here is the
        // one the --version and -v rows expect back.
        const StartOptions options = ReadStartOptions(c.arguments, 1, QStringLiteral("1.2.3"));
        const std::string name = joined(c.arguments);
        // Checked before the split into starting and printing rows, because one row can be both:
        // with --help after the code, true and status 0 are expected together.
        EXPECT_EQ(IsMasterAccess(c.arguments), c.master) << name;
        EXPECT_EQ(options.run, c.exit < 0) << name;
        if (c.exit >= 0) {
            EXPECT_EQ(options.exitCode, c.exit) << name;
            EXPECT_NE(options.output.indexOf(QString::fromUtf8(c.output)), -1)
                << name << ": " << options.output.toStdString();
            if (c.exit == 2) {
                EXPECT_TRUE(options.output.endsWith("See orvik --help.\n")) << name;
            }
            continue;
        }
        // The result must end in a slash whether or not the argument did: guide and guide/ both
        // give "guide/". An empty column expects an empty string, not the path of dir.
        EXPECT_EQ(options.collection, *c.collection ? dir.path() + c.collection : "") << name;
        EXPECT_EQ(options.open ? PlaceText(*options.open) : "", c.open) << name;
    }
}

TEST(StartOptions, ARelativeFolderAndOneThatIsNoUtf8AreKeptAsGiven)
{
    TempFolder dir;
    // In UTF-8 the byte ED opens a three-byte sequence, but the r after it is no continuation
    // byte.
    const std::string odd = "sb\xEDrka";                     // Windows-1250 bytes, no UTF-8
    ASSERT_EQ(::mkdir((dir.path() + odd).c_str(), 0700), 0); // bytes a QString path would change
    const StartOptions absolute =
        ReadStartOptions({"orvik", "--collection", dir.path() + odd}, 1, {});
    EXPECT_EQ(absolute.collection, dir.path() + odd + "/");
    char before[4096];
    ASSERT_TRUE(::getcwd(before, sizeof before));
    // The working directory belongs to the whole process, so it is changed only around the call
    // that has to resolve the relative name, and put back before the checks.
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    const StartOptions relative = ReadStartOptions({"orvik", "--collection", odd}, 1, {});
    ASSERT_EQ(::chdir(before), 0);
    // Just the two ends are compared: the path must be absolute and close with the folder's raw
    // bytes, however the working directory between them is spelled.
    EXPECT_TRUE(relative.collection.ends_with("/" + odd + "/")) << relative.collection;
    EXPECT_TRUE(relative.collection.starts_with('/'));
}

TEST(StartOptions, SaysItInCzechWhenTheLanguageIsCzech)
{
    // Language 0 is Czech. In a:q1 the letter after the colon is none of d, i and v, which selects
    // this refusal.
    const StartOptions bad = ReadStartOptions({"orvik", "--open", "a:q1"}, 0, {});
    EXPECT_EQ(bad.output.toStdString(),
              "orvik: místo „a:q1“ nelze použít: druh stránky není d (popis), i (obrázek) ani "
              "v (video)\nNápověda: orvik --help\n");
    EXPECT_TRUE(ReadStartOptions({"orvik", "--help"}, 0, {}).output.startsWith("Použití"));
    // Any other value than Czech is English, as everywhere.
    EXPECT_TRUE(ReadStartOptions({"orvik", "--help"}, 255, {}).output.startsWith("Usage"));
}

} // namespace

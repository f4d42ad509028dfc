/*
 * Checks how ini text is read, edited and written. The read tests put a file in a temporary folder
 * and ask TIniFile for a number, where a failure shows only as the caller's default coming back.
 * The edit test needs no file: it passes strings to SetIniValue, compares the whole result, so
 * that a change to any other byte fails too, and looks the value up again with FindIniValue. The
 * write test joins both sides, writing through TIniFile and then checking the bytes on disk as
 * well as the value read back.
 */
#include "platform/ini_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <sys/stat.h>

namespace {

// Must differ from every number the cases expect, or a failed read would look like a good one. -1
// would not do, as "language=-1" and "$FFFFFFFF" both read as -1.
constexpr std::int32_t kDefault = -77;

// fileText is a std::string so that it can hold a NUL. That case passes the length 19 explicitly
// (7 bytes of header line, 10 of "language=0", the NUL and the line end), because a bare literal
// would end at the NUL.
struct ReadCase {
    const char *what;
    std::string fileText;
    std::string key;
    std::int32_t expected;
};

TEST(IniFileRead, FindsTheValueOrGivesTheDefault)
{
    // The numbers sit at the edges of the range: 256 is not narrowed to a byte, eight F digits
    // fill all 32 bits and so give -1, and 2147483648, one more than a signed 32-bit integer
    // holds, gives the default instead of wrapping. Hexadecimal 0x64 is 6 * 16 + 4 = 100.
    const ReadCase cases[] = {
        {"plain", "[Main]\nlanguage=0\n", "language", 0},
        {"names in other case", "[MAIN]\r\nLanguage=0", "LANGUAGE", 0},
        {"blanks and tabs trimmed", "  [ main ]  \r\n\t language \t=\t 0 \t\r\n", "language", 0},
        {"text after the header", "[Main] ; settings\nlanguage=0\n", "language", 0},
        {"quoted value", "[Main]\nlanguage=\"0\"\n", "language", 0},
        {"first key of a name wins", "[Main]\nlanguage=0\nlanguage=1\n", "language", 0},
        {"later section", "[Other]\nx=1\n\n[Main]\nlanguage=0\n", "language", 0},
        {"hexadecimal", "[Main]\ntoc_width=0x64\n", "toc_width", 100},
        {"above a byte", "[Main]\nlanguage=256\n", "language", 256},
        {"negative", "[Main]\nlanguage=-1\n", "language", -1},
        {"eight F digits", "[Main]\nlanguage=$FFFFFFFF\n", "language", -1},
        {"empty file", "", "language", kDefault},
        {"key in another section", "[Other]\nlanguage=0\n", "language", kDefault},
        {"key before any section", "language=0\n[Main]\n", "language", kDefault},
        {"header without ]", "[Main\nlanguage=0\n", "language", kDefault},
        {"key missing", "[Main]\ntoc_width=5\n", "language", kDefault},
        {"empty value", "[Main]\nlanguage=\n", "language", kDefault},
        {"blank value", "[Main]\nlanguage=  \t\n", "language", kDefault},
        {"number then letter", "[Main]\nlanguage=12a\n", "language", kDefault},
        {"letters", "[Main]\nlanguage=english\n", "language", kDefault},
        {"second equals sign", "[Main]\nlanguage=0=1\n", "language", kDefault},
        {"too big", "[Main]\nlanguage=2147483648\n", "language", kDefault},
        {"NUL after the digits", std::string("[Main]\nlanguage=0\0\n", 19), "language", kDefault},
        {"commented out", "[Main]\n;language=0\nlanguage 0\nlang=0\n", "language", kDefault},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Main]\r\nlanguage=0\r\n", "language", 0},
        {"byte-order mark before a key", "\xEF\xBB\xBFlanguage=0\n[Main]\n", "language", kDefault},
        {"byte-order mark inside the file", "x\n\xEF\xBB\xBF[Main]\nlanguage=0\n", "language",
         kDefault},
    };
    for (const ReadCase &c : cases) {
        TempFolder folder;
        folder.write("orvik.ini", c.fileText);
        const TIniFile ini(folder.file("orvik.ini"));
        EXPECT_EQ(ini.ReadInteger("Main", c.key, kDefault), c.expected) << c.what;
    }
}

TEST(IniFileRead, BadFilesGiveTheDefault)
{
    TempFolder folder;
    // Used below as if it were a folder, so that opening a path through it fails.
    folder.write("regular", "not a folder");
    folder.mkdir("folder.ini");

    // A fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(20240601);
    std::string garbage(1 << 20, '\0');
    for (char &c : garbage)
        c = static_cast<char>(random());
    folder.write("garbage.ini", garbage);

    // A huge line before the key is skipped; a huge value is no number.
    folder.write("long_line.ini", "[Main]\n" + std::string(4 << 20, 'x') + "\ntoc_width=5\n");
    folder.write("long_value.ini", "[Main]\nlanguage=" + std::string(4 << 20, '7') + "\n");
    ASSERT_EQ(mkfifo(folder.file("fifo.ini").c_str(), 0600), 0); // no writer: opening would wait

    const std::string badPaths[] = {
        folder.file("missing.ini"),
        folder.file("regular/orvik.ini"),
        folder.file("folder.ini"),
        folder.file("garbage.ini"),
        folder.file("long_value.ini"),
        "/dev/zero", // never ends: reading must stop on its own
        folder.file("fifo.ini"),
    };
    // For the endless device and the pipe, returning at all is half of the check: a read that
    // waits or never stops would hang here.
    for (const std::string &path : badPaths)
        EXPECT_EQ(TIniFile(path).ReadInteger("Main", "language", kDefault), kDefault) << path;
    // Whatever bound ends the reading of an endless file must still let this key be reached, more
    // than 4 MiB into its file.
    EXPECT_EQ(TIniFile(folder.file("long_line.ini")).ReadInteger("Main", "toc_width", kDefault), 5);
}

struct EditCase {
    const char *what;
    std::string before;
    std::string after; // with toc_width set to 2
};

TEST(IniFileEdit, ChangesOnlyTheKeyAndKeepsEveryOtherByte)
{
    // These cases fix where a new key goes and how its line ends. It follows the last non-blank
    // line of the first matching section, and a comment counts as non-blank. Its line end is that
    // of the first line in the file, even when later lines differ: "a\n" at the top gives "\n"
    // after a CR LF section. A byte-order mark counts only at the very start; further on it hides
    // the header after it, so a second [Main] is appended.
    const EditCase cases[] = {
        {"value replaced in place, blanks kept",
         "; c\r\n[Other]\r\ntoc_width=5\r\n\r\n[ main ]\n  TOC_Width =  7  \r\nk=v\n\n[X]\nz=1",
         "; c\r\n[Other]\r\ntoc_width=5\r\n\r\n[ main ]\n  TOC_Width =  2  \r\nk=v\n\n[X]\nz=1"},
        {"empty value", "[Main]\ntoc_width=\r\n", "[Main]\ntoc_width=2\r\n"},
        {"quoted value", "[Main]\ntoc_width=\"5\"\n", "[Main]\ntoc_width=2\n"},
        {"first of two keys", "[Main]\ntoc_width=5\ntoc_width=6\n",
         "[Main]\ntoc_width=2\ntoc_width=6\n"},
        {"added after the section's last non-blank line",
         "[Main]\nlanguage=1\n; note\n\n\n[Next]\ntoc_width=9\n",
         "[Main]\nlanguage=1\n; note\ntoc_width=2\n\n\n[Next]\ntoc_width=9\n"},
        {"added to an empty section", "[Main]\n\n[B]\n", "[Main]\ntoc_width=2\n\n[B]\n"},
        {"added to the first of two sections", "[Main]\na=1\n[main]\ntoc_width=5\n",
         "[Main]\na=1\ntoc_width=2\n[main]\ntoc_width=5\n"},
        {"last line without line end", "[Main]\r\nlanguage=1",
         "[Main]\r\nlanguage=1\r\ntoc_width=2\r\n"},
        {"header without line end", "[Main]", "[Main]\ntoc_width=2\n"},
        {"CR LF file", "[Main]\r\nlanguage=1\r\n", "[Main]\r\nlanguage=1\r\ntoc_width=2\r\n"},
        {"first line end decides", "a\n[Main]\r\nlanguage=1\r\n",
         "a\n[Main]\r\nlanguage=1\r\ntoc_width=2\n"},
        {"section appended", "[Other]\r\na=1\r\n", "[Other]\r\na=1\r\n[Main]\r\ntoc_width=2\r\n"},
        {"section appended after a last line without line end", "[Other]\na=1",
         "[Other]\na=1\n[Main]\ntoc_width=2\n"},
        {"empty file", "", "[Main]\ntoc_width=2\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[Main]\nlanguage=1\n",
         "\xEF\xBB\xBF[Main]\nlanguage=1\ntoc_width=2\n"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF[Main]\ntoc_width=2\n"},
        {"byte-order mark inside the file is text", "x\n\xEF\xBB\xBF[Main]\n",
         "x\n\xEF\xBB\xBF[Main]\n[Main]\ntoc_width=2\n"},
    };
    for (const EditCase &c : cases) {
        const std::string after = SetIniValue(c.before, "Main", "toc_width", "2");
        EXPECT_EQ(after, c.after) << c.what;
        // The lookup must find the same key that the edit changed, which matters when a key or
        // section occurs twice.
        EXPECT_EQ(FindIniValue(after, "Main", "toc_width"), "2") << c.what;
    }
}

TEST(IniFileWrite, GarbageBeforeTheKeyIsKept)
{
    TempFolder folder;
    std::mt19937 random(7);
    std::string garbage(64 * 1024, '\0');
    // At least about a quarter of the bytes are line ends, so the garbage is many short lines
    // instead of one long one.
    for (char &c : garbage)
        c = static_cast<char>(random() % 4 == 0 ? '\n' : random());
    folder.write("orvik.ini", garbage);

    TIniFile ini(folder.file("orvik.ini"));
    ini.WriteInteger("Main", "language", 0);

    // Read from the disk and not through ini, so that the bytes themselves are compared.
    const std::string written = folder.read("orvik.ini");
    // Only the first 65536 bytes are compared, since the new section and key may follow them but
    // not push into them.
    EXPECT_EQ(written.substr(0, garbage.size()), garbage);
    EXPECT_EQ(ini.ReadInteger("Main", "language", kDefault), 0);
}

} // namespace

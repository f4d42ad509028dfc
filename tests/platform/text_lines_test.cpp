/*
 * Checks how bytes become lines, and which files are read at all. The split cases go straight to
 * LineSplitter, once whole and once byte by byte, while the ReadTextLines tests use real files, a
 * fifo and a device. A failed read must hand over no line.
 */
#include "platform/text_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A chunk of 0 feeds all the bytes at once; any other value feeds pieces of that size.
std::vector<std::string> split(std::string_view bytes, std::size_t chunk = 0)
{
    std::vector<std::string> lines;
    LineSplitter splitter([&](const std::string &line) { lines.push_back(line); });
    if (chunk == 0) {
        splitter.feed(bytes);
    } else {
        for (std::size_t i = 0; i < bytes.size(); i += chunk)
            splitter.feed(bytes.substr(i, chunk));
    }
    // Hands over a last line that has no line end, such as the "b" of "a\r\nb".
    splitter.finish();
    return lines;
}

struct SplitCase {
    const char *name;
    std::string bytes;
    std::vector<std::string> lines;
};

// GoogleTest finds this by the type's namespace and prints the case name in place of the raw
// bytes.
void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineSplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitterTest, SplitsAsTheFileFormatSays)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(split(c.bytes), c.lines);
    // A CR LF or a Ctrl-Z split across two reads must not change anything.
    EXPECT_EQ(split(c.bytes, 1), c.lines);
}

// Ctrl-Z at the start of a line ends the file, but inside a line it only drops the rest of that
// line. A lone CR vanishes, so a Ctrl-Z right after it is still at the line start. Literals are
// broken after \x1a because a following "b" or "c" would be read as another hex digit.
const SplitCase kSplitCases[] = {
    {"lf", "a\nb\n", {"a", "b"}},
    {"crlf", "a\r\nb\r\n", {"a", "b"}},
    {"lastLineWithoutEnd", "a\r\nb", {"a", "b"}},
    {"emptyLinesKept", "a\n\n\r\nb", {"a", "", "", "b"}},
    {"loneCrDropped", "ab\rcd\r\nef", {"abcd", "ef"}},
    {"crAtEndOfFile", "ab\r", {"ab"}},
    {"ctrlZAtLineStartEndsFile", "a\n\x1a" "b\nc\n", {"a"}},
    {"ctrlZInsideCutsLine", "ab\x1a" "cd\nef\n", {"ab", "ef"}},
    {"ctrlZAfterLoneCr", "a\n\r\x1a" "b\n", {"a"}},
    {"nulBytesKept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    {"bomBelongsToFirstLine", "\xEF\xBB\xBF" "10\tx\n", {"\xEF\xBB\xBF" "10\tx"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineSplitterTest, testing::ValuesIn(kSplitCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ReadTextLines, ReportsMissingAndReadsLongLines)
{
    TempFolder dir;
    std::vector<std::string> lines;
    auto collect = [&](const std::string &line) { lines.push_back(line); };
    EXPECT_EQ(ReadTextLines(dir.file("nothing.txt"), collect), ReadResult::Missing);

    const std::string longLine(200000, 'x'); // several read buffers long
    dir.write("long.txt", longLine + "\r\nend");
    EXPECT_EQ(ReadTextLines(dir.file("long.txt"), collect), ReadResult::Ok);
    // Two lines in all, so the missing file before added none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], longLine);
    EXPECT_EQ(lines[1], "end");
}

// Nothing but a regular file within the limit is read, and nothing else may block or never end.
TEST(ReadTextLines, OnlyARegularFileWithinTheLimitIsRead)
{
    TempFolder dir;
    dir.mkdir("folder");
    // A plain blocking open for reading would wait here for a writer and hang the test.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0); // no writer
    // With the limit of 100 passed below, this file has exactly 100 bytes with its newline and is
    // read; the next has 101 and is refused.
    dir.write("limit.txt", std::string(99, 'x') + "\n");
    dir.write("over.txt", std::string(100, 'x') + "\n");
    const struct {
        std::string path;
        ReadResult result;
    } cases[] = {
        {dir.file("folder"), ReadResult::Failed},   {dir.file("fifo"), ReadResult::Failed},
        {"/dev/zero", ReadResult::Failed},          {dir.file("limit.txt"), ReadResult::Ok},
        {dir.file("over.txt"), ReadResult::Failed},
    };
    for (const auto &c : cases) {
        int lines = 0;
        EXPECT_EQ(ReadTextLines(
                      c.path, [&](const std::string &) { ++lines; }, nullptr, 100),
                  c.result)
            << c.path;
        EXPECT_EQ(lines, c.result == ReadResult::Ok ? 1 : 0) << c.path;
    }
}

} // namespace

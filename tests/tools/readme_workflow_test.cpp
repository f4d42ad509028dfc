// The authors' tools as programs. The README's section for authors, run as written: every ```sh
// block of "Writing a collection", in order, from a folder laid out as the repository root (the
// build and the sample collection in their places), must succeed, and the collection it makes must
// pass the checker cleanly.

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The shell blocks of the README's section with that heading, one after another.
std::string shellBlocks(const std::string &readme, const std::string &heading)
{
    const std::size_t begin = readme.find("\n## " + heading + "\n");
    if (begin == std::string::npos)
        return {};
    const std::size_t end = std::min(readme.find("\n## ", begin + 1), readme.size());
    const std::string section = readme.substr(begin, end - begin);
    std::string blocks;
    for (std::size_t at = section.find("\n```sh\n"); at != std::string::npos;
         at = section.find("\n```sh\n", at)) {
        at += 7;
        const std::size_t close = section.find("\n```\n", at - 1);
        blocks += section.substr(at, close + 1 - at);
        at = close;
    }
    return blocks;
}

struct ShellRun {
    int status;
    std::string output;
};

ShellRun runIn(const std::string &folder, const std::string &script)
{
    std::ofstream(folder + "script.sh") << "set -euo pipefail\n" << script;
    const std::string command = "cd '" + folder + "' && bash script.sh >output.txt 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(folder + "output.txt")};
}

TEST(ReadmeForAuthors, TheWorkflowRunsAsWrittenAndEndsInACleanCheck)
{
    const std::string blocks =
        shellBlocks(readFile(ORVIK_SOURCE_DIR "/README.md"), "Writing a collection");
    // The workflow's steps, so that a README cut short cannot pass by running nothing.
    for (const char *step : {"orvik-toc encode", "orvik-make-images", "orvik-make-manual",
                             "orvik-check mine/data", "orvik-toc decode"})
        ASSERT_NE(blocks.find(step), std::string::npos) << step;

    TempFolder root;
    std::filesystem::create_directory_symlink(ORVIK_BUILD_DIR, root.path() + "build");
    std::filesystem::create_directory_symlink(ORVIK_SOURCE_DIR "/sample", root.path() + "sample");
    const ShellRun workflow = runIn(root.path(), blocks);
    ASSERT_EQ(workflow.status, 0) << workflow.output;

    const ShellRun check = runIn(root.path(), "build/bin/orvik-check mine/data\n");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("2 topics checked: 0 errors, 0 warnings"), std::string::npos)
        << check.output;
    for (const char *made : {"mine/data/toc.txt", "mine/data/cumulusI0.html", "mine/data/style.css",
                             "mine/data/orvik_cz.pdf", "mine/data/orvik_en.pdf"})
        EXPECT_TRUE(std::filesystem::is_regular_file(root.path() + made)) << made;
    EXPECT_EQ(readFile(root.path() + "mine/data/toc.txt"),
              "% My first collection\r\n10\tnone\tOblaka\tClouds\r\n"
              "20\tcumulus\tKupa ploch\xE1\tCumulus humilis\r\n");
}

// A character that Windows-1250 cannot hold leaves the table of contents as it was, and is named
// where an editor jumps to it.
TEST(OrvikTocCommand, WritesNothingWhenACharacterCannotBeWritten)
{
    TempFolder root;
    root.write("toc.utf8.txt", "10\tnone\tKupa\tCumulus\n10\tnone\tMa\xC3\xB1"
                               "ana\tTomorrow\n");
    root.write("toc.txt", "old");
    const ShellRun run = runIn(root.path(), std::string("'") + ORVIK_BUILD_DIR +
                                                "/bin/orvik-toc' encode toc.utf8.txt toc.txt\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("toc.utf8.txt:2:11: error: \"\xC3\xB1\" (U+00F1) cannot be written "
                              "in Windows-1250"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(readFile(root.path() + "toc.txt"), "old");
    for (const auto &entry : std::filesystem::directory_iterator(root.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("toc.txt."))
            << "a temporary file stayed: " << entry.path();
}

} // namespace

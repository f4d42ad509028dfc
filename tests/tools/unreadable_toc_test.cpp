// A toc.txt that no reading can finish: a FIFO without a writer would block the checker for ever, a
// device that never ends or a file far larger than any collection would take all its memory. Each
// is refused at once, with its own message and exit code 2.

#include "collection_fixture.h"
#include "orvik-check/check_run.h"
#include "platform/regular_file.h"
#include "support/child_process.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct UnreadableToc {
    const char *what;
    void (*make)(const std::string &toc);
    const char *problem;
};

using UnreadableTocTest = CollectionTest;

TEST_F(UnreadableTocTest, IsRefusedAtOnceWithExitCodeTwo)
{
    const std::string tooLarge = RegularFileProblem(RegularFileStatus::TooLarge, MaxTocFileBytes);
    const UnreadableToc cases[] = {
        {"a FIFO without a writer", [](const std::string &toc) { ::mkfifo(toc.c_str(), 0600); },
         "is no regular file"},
        {"a link to /dev/zero",
         [](const std::string &toc) { std::filesystem::create_symlink("/dev/zero", toc); },
         "is no regular file"},
        {"a sparse file of more than the limit",
         [](const std::string &toc) {
             std::ofstream{toc};
             std::filesystem::resize_file(toc, MaxTocFileBytes + 1);
         },
         tooLarge.c_str()},
    };
    for (const UnreadableToc &c : cases) {
        const std::string folder = collection(OwnFiles());
        const std::string toc = folder + "toc.txt";
        std::filesystem::remove(toc);
        c.make(toc);
        // In a child, so that a checker that hangs is ended by the alarm instead of the suite.
        const int result = RunInChildProcess([&] {
            ::alarm(30);
            std::ostringstream out, err;
            const int code = RunCheck(folder, ReportFormat::Text, out, err);
            const bool told = err.str().starts_with("orvik-check: " + toc + " " + c.problem) &&
                              err.str().ends_with("\n") && out.str().empty();
            if (!told)
                std::cerr << c.what << ": exit code " << code << ", said: " << err.str();
            return told ? code : 100;
        });
        EXPECT_EQ(result, 2) << c.what;
        std::filesystem::remove(toc);
    }
}

} // namespace

// The authors' tools never destroy an author's file: an input that is also an output, by any name,
// link or hard link, is refused before anything is written; a replaced output keeps its rights and
// its symbolic link; a file the user may not write is refused.

#include "support/child_process.h"
#include "support/temp_folder.h"
#include "tool-output/output_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string Bin = ORVIK_BUILD_DIR "/bin/";
const std::string Utf8Toc = "% Sb\xC3\xADrka\n10\tnone\tOblaka\tClouds\n";
const std::string List = "cumulus\tkupa.svg\tKupa\tCumulus\n";

struct ToolRun {
    int status;
    std::string output;
};

// The command's output goes beside the folder, so that the folder holds only what the tool makes.
ToolRun run(const TempFolder &dir, const std::string &command)
{
    const std::string log = dir.path() + "../" +
                            fs::path(dir.path()).parent_path().filename().string() + "-" +
                            std::to_string(::geteuid()) + ".log";
    const std::string full =
        "cd '" + dir.path() + "' && " + command + " >'" + log + "' 2>&1 </dev/null";
    const int status = std::system(full.c_str());
    std::string output;
    if (FILE *f = std::fopen(log.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            output.append(buffer, n);
        std::fclose(f);
    }
    ::unlink(log.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<std::string> listing(const TempFolder &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::recursive_directory_iterator(dir.path()))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A collection folder with one picture, for orvik-make-images.
void collection(const TempFolder &dir)
{
    dir.write("data/pictures/kupa.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
}

struct SameFileCase {
    const char *name;
    // Lays out the input, which the command must find to be one of its outputs.
    void (*stage)(const TempFolder &dir);
    const char *command;
    const char *input; // the file that must come out unchanged
    std::string bytes; // its content
};

void asOutputName(const TempFolder &dir)
{
    collection(dir);
    dir.write("data/cumulusI0.html", List);
}

void asHardLink(const TempFolder &dir)
{
    collection(dir);
    dir.write("list.tsv", List);
    fs::create_hard_link(dir.file("list.tsv"), dir.file("data/cumulusI0.html"));
}

void templateAsSymlink(const TempFolder &dir)
{
    collection(dir);
    dir.write("list.tsv", List);
    dir.write("page.html", "<p>@CZ@</p>");
    fs::create_symlink(dir.file("page.html"), dir.file("data/cumulusI0.html"));
}

void pictureAsPage(const TempFolder &dir)
{
    dir.write("data/pictures/x", "");
    dir.write("data/cumulusI0.html", "<svg/>");
    dir.write("list.tsv", "cumulus\t../cumulusI0.html\tKupa\tCumulus\n");
}

void tocItself(const TempFolder &dir)
{
    dir.write("toc.txt", Utf8Toc);
}

void tocHardLink(const TempFolder &dir)
{
    dir.write("toc.txt", Utf8Toc);
    fs::create_hard_link(dir.file("toc.txt"), dir.file("other.txt"));
}

void tocSymlink(const TempFolder &dir)
{
    dir.write("toc.txt", Utf8Toc);
    fs::create_symlink("toc.txt", dir.file("link.txt"));
}

TEST(ToolOutput, AnInputThatIsAlsoAnOutputIsRefusedAndKept)
{
    const std::vector<SameFileCase> cases = {
        {"list is a page", asOutputName, "make-images data/cumulusI0.html data",
         "data/cumulusI0.html", List},
        {"list hard-linked to a page", asHardLink, "make-images list.tsv data", "list.tsv", List},
        {"template linked from a page", templateAsSymlink,
         "make-images --template page.html list.tsv data", "page.html", "<p>@CZ@</p>"},
        {"picture is a page", pictureAsPage, "make-images list.tsv data", "data/cumulusI0.html",
         "<svg/>"},
        {"toc onto itself", tocItself, "toc encode toc.txt ./toc.txt", "toc.txt", Utf8Toc},
        {"toc onto a hard link", tocHardLink, "toc encode toc.txt other.txt", "toc.txt", Utf8Toc},
        {"toc onto a symbolic link", tocSymlink, "toc encode toc.txt link.txt", "toc.txt", Utf8Toc},
        {"toc from standard input", tocItself, "toc encode - toc.txt <toc.txt", "toc.txt", Utf8Toc},
    };
    for (const SameFileCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.stage(dir);
        const std::vector<std::string> before = listing(dir);
        std::string command = Bin + "orvik-" + c.command;
        // The standard input of the command itself, not of the shell that redirects its output.
        if (const std::size_t lt = command.find(" <"); lt != std::string::npos)
            command = "(" + command + ")";
        const ToolRun r = run(dir, command);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("nothing written"), std::string::npos) << r.output;
        EXPECT_EQ(dir.read(c.input), c.bytes);
        EXPECT_EQ(listing(dir), before); // no page, no stylesheet, no file left half-made
    }
}

TEST(ToolOutput, AReplacedOutputKeepsItsRightsAndItsLink)
{
    TempFolder dir;
    dir.write("toc.txt", Utf8Toc);
    dir.write("kept/out.txt", "old");
    ASSERT_EQ(::chmod(dir.file("kept/out.txt").c_str(), 0640), 0);
    fs::create_symlink("kept/out.txt", dir.file("out.txt"));
    fs::create_symlink("kept/new.txt", dir.file("dangling.txt"));

    for (const char *output : {"out.txt", "dangling.txt"}) {
        const ToolRun r = run(dir, Bin + "orvik-toc encode toc.txt " + output);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(fs::is_symlink(dir.file(output))) << output;
    }
    EXPECT_EQ(dir.read("kept/out.txt"), "% Sb\xEDrka\r\n10\tnone\tOblaka\tClouds\r\n");
    EXPECT_EQ(modeOf(dir.file("kept/out.txt")), 0640u);
    EXPECT_EQ(dir.read("kept/new.txt"), dir.read("kept/out.txt"));

    // The same writer makes the image pages.
    collection(dir);
    dir.write("list.tsv", List);
    dir.write("data/cumulusI0.html", "old");
    ASSERT_EQ(::chmod(dir.file("data/cumulusI0.html").c_str(), 0604), 0);
    const ToolRun r = run(dir, Bin + "orvik-make-images list.tsv data");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(dir.read("data/cumulusI0.html").find("Cumulus"), std::string::npos);
    EXPECT_EQ(modeOf(dir.file("data/cumulusI0.html")), 0604u);
}

// A read-only output in a writable folder: root may write it (and its rights stay 0444); anyone
// else is refused and the file stays as it was.
TEST(ToolOutput, AFileTheUserMayNotWriteIsRefused)
{
    TempFolder dir;
    collection(dir);
    dir.write("toc.txt", Utf8Toc);
    dir.write("list.tsv", List);
    dir.write("out.txt", "old");
    dir.write("data/cumulusI0.html", "old");
    for (const char *file : {"out.txt", "data/cumulusI0.html"})
        ASSERT_EQ(::chmod(dir.file(file).c_str(), 0444), 0);
    // The test user must reach and change the folders.
    for (const char *folder : {"", "data", "data/pictures"})
        ASSERT_EQ(::chmod(dir.file(folder).c_str(), 0777), 0);

    const auto asUser = [&](const std::string &command) {
        return RunInChildProcess([&] {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 99;
            return run(dir, command).status;
        });
    };
    EXPECT_EQ(asUser(Bin + "orvik-toc encode toc.txt out.txt"), 1);
    EXPECT_EQ(asUser(Bin + "orvik-make-images list.tsv data"), 1);
    EXPECT_EQ(dir.read("out.txt"), "old");
    EXPECT_EQ(dir.read("data/cumulusI0.html"), "old");
    if (::geteuid() != 0)
        return;
    const ToolRun root = run(dir, Bin + "orvik-toc encode toc.txt out.txt");
    EXPECT_EQ(root.status, 0) << root.output;
    EXPECT_EQ(modeOf(dir.file("out.txt")), 0444u);
}

TEST(ToolOutput, NoRegularFileIsNoOutput)
{
    TempFolder dir;
    dir.mkdir("folder");
    std::string error;
    EXPECT_FALSE(ReplaceFile(dir.file("folder"), "x", error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
}

} // namespace

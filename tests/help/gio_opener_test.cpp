// The desktop's opener on this machine, against a registry of applications made for the test.
// GIO reads the XDG variables once, at its first use, so each case runs in a child process that
// sets them first; the test program itself never touches GIO.
#include "platform/gio_document_opener.h"

#include "platform/mailto_uri.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class GioOpener : public testing::Test {
  protected:
    void SetUp() override
    {
        for (const char *dir :
             {"data-home/applications", "config-home", "data-dirs", "config-dirs"})
            folder.mkdir(dir);
        // The system's MIME database, so that a .pdf is known as such, but none of its
        // applications.
        ASSERT_EQ(::symlink("/usr/share/mime", folder.file("data-dirs/mime").c_str()), 0);
        ASSERT_EQ(::mkfifo(folder.file("release").c_str(), 0600), 0);
        folder.write("handler.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + folder.file("opened") +
                                       "'\ntimeout 60 cat '" + folder.file("release") +
                                       "' > /dev/null\n");
        ASSERT_EQ(::chmod(folder.file("handler.sh").c_str(), 0700), 0);
        folder.write("manual.pdf", "%PDF-1.4\n%%EOF\n");
    }

    // A desktop application that handles mimeType with the test's handler script, registered
    // in the cache that update-desktop-database writes when a package is installed.
    void installHandler(const std::string &mimeType, const char *argument)
    {
        folder.write("data-home/applications/orvik-test-handler.desktop",
                     "[Desktop Entry]\nType=Application\nName=Test handler\nExec='" +
                         folder.file("handler.sh") + "' " + argument + "\nMimeType=" + mimeType +
                         ";\nNoDisplay=true\n");
        folder.write("data-home/applications/mimeinfo.cache",
                     "[MIME Cache]\n" + mimeType + "=orvik-test-handler.desktop;\n");
    }

    OpenResult openInChild(const std::function<OpenResult(GioDocumentOpener &)> &open)
    {
        const int result = RunInChildProcess([&] {
            ::setenv("XDG_DATA_HOME", folder.file("data-home").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", folder.file("config-home").c_str(), 1);
            ::setenv("XDG_DATA_DIRS", folder.file("data-dirs").c_str(), 1);
            ::setenv("XDG_CONFIG_DIRS", folder.file("config-dirs").c_str(), 1);
            ::unsetenv("XDG_CURRENT_DESKTOP"); // no desktop-specific defaults
            ::unsetenv("GTK_USE_PORTAL");
            GioDocumentOpener opener;
            return static_cast<int>(open(opener));
        });
        if (result < 0)
            ADD_FAILURE() << "the opener's child process did not end normally";
        return static_cast<OpenResult>(result);
    }

    // The handler got argument and is still running, though the opener has returned: the
    // release pipe has a reader. Then lets it end.
    void expectRunningHandlerGot(const std::string &argument)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return folder.read("opened") == argument; }, 20000))
            << "handler saw '" << folder.read("opened") << "'";
        int release = -1;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                release = ::open(folder.file("release").c_str(), O_WRONLY | O_NONBLOCK);
                return release >= 0;
            },
            20000));
        if (release >= 0)
            ::close(release); // end of file for the handler's cat
    }

    TempFolder folder;
};

TEST_F(GioOpener, StartsThePdfApplicationWithoutWaitingForIt)
{
    installHandler("application/pdf", "%f");
    const std::string manual = folder.file("manual.pdf");
    ASSERT_EQ(openInChild([&](GioDocumentOpener &o) { return o.openFile(manual); }),
              OpenResult::Ok);
    expectRunningHandlerGot(manual);
}

TEST_F(GioOpener, TellsAMissingFileFromAMissingApplication)
{
    const std::string manual = folder.file("manual.pdf");
    EXPECT_EQ(openInChild([&](GioDocumentOpener &o) { return o.openFile(manual); }),
              OpenResult::NoApplication);
    installHandler("application/pdf", "%f");
    const std::string missing = folder.file("missing.pdf");
    EXPECT_EQ(openInChild([&](GioDocumentOpener &o) { return o.openFile(missing); }),
              OpenResult::FileNotFound);
    EXPECT_EQ(openInChild([&](GioDocumentOpener &o) { return o.openFile(folder.path()); }),
              OpenResult::FileNotFound);
    EXPECT_EQ(folder.read("opened"), "");
}

TEST_F(GioOpener, HandsAMailLinkToTheMailProgramAsItIs)
{
    const std::string uri = MailtoUri("a+b@example.org?cc=c@example.org");
    EXPECT_EQ(openInChild([&](GioDocumentOpener &o) { return o.openUri(uri); }),
              OpenResult::NoApplication);
    installHandler("x-scheme-handler/mailto", "%u");
    ASSERT_EQ(openInChild([&](GioDocumentOpener &o) { return o.openUri(uri); }), OpenResult::Ok);
    expectRunningHandlerGot(uri);
}

} // namespace

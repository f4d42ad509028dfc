// Starts the real viewer from a program folder of its own and ends it the way a desktop session
// does, then looks at what it left behind.

#include "support/temp_folder.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

// True once the process has installed its handler for SIGTERM, read from /proc.
bool catchesSigterm(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (SIGTERM - 1)) & 1u;
        }
    }
    return false;
}

class ProgramRun : public testing::Test {
  protected:
    void SetUp() override
    {
        program = QString::fromStdString(dir.file("orvik"));
        ASSERT_TRUE(QFile::copy(ORVIK_BINARY, program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        dir.copyIn(ORVIK_FIXTURES "/mini/data", "data");
    }

    // Runs the viewer until it is up, asks it to end, and returns its exit code. With more than
    // one signal, each further one follows when the viewer has not ended 3 s after the last.
    int runAndClose(const QStringList &arguments = {}, int terminations = 1)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CACHE_HOME", QString::fromStdString(dir.file("cache"))); // search index
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        if (!process.waitForStarted(10000))
            return -1;
        if (!QTest::qWaitFor([&] { return catchesSigterm(process.processId()); }, 20000))
            return -2;
        for (int i = 1; i < terminations; ++i) {
            ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
            if (process.waitForFinished(3000))
                return -5; // it had to end only at the last signal
        }
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        if (!process.waitForFinished(60000)) {
            process.kill();
            return -3;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -4;
    }

    TempFolder dir;
    QString program;
};

TEST_F(ProgramRun, WritesSettingsAtExitAndKeepsOtherLines)
{
    const std::string before = "; notes of the author\r\n"
                               "[Window]\r\n"
                               "Left=10\r\n"
                               "\r\n"
                               "[MAIN]\r\n"
                               "Language=0\r\n"
                               "extra = kept \r\n";
    dir.write("orvik.ini", before);
    ASSERT_EQ(runAndClose(), 0);
    EXPECT_EQ(dir.read("orvik.ini"), "; notes of the author\r\n"
                                     "[Window]\r\n"
                                     "Left=10\r\n"
                                     "\r\n"
                                     "[MAIN]\r\n"
                                     "Language=0\r\n"
                                     "extra = kept \r\n"
                                     "toc_width=333\r\n");
}

TEST_F(ProgramRun, CreatesSettingsWithDefaults)
{
    ASSERT_EQ(runAndClose({"quibex"}), 0);
    const std::string ini = dir.read("orvik.ini");
    EXPECT_NE(ini.find("[Main]"), std::string::npos) << ini;
    const auto language = ini.find("language=1");
    const auto width = ini.find("toc_width=333");
    ASSERT_NE(language, std::string::npos) << ini;
    ASSERT_NE(width, std::string::npos) << ini;
    EXPECT_LT(language, width);
}

// A toc.txt that is a FIFO without a writer once hung the start in open(), deaf to SIGTERM. Now
// the start reports the table of contents as missing, in a box of its own loop, before the main
// window shows: a SIGTERM then closes the box and ends the program as the Exit command does.
TEST_F(ProgramRun, EndsAtSigtermWhileTheStartReportsAnUnreadableTableOfContents)
{
    const std::string toc = dir.file("data/toc.txt");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(toc)));
    ASSERT_EQ(::mkfifo(toc.c_str(), 0600), 0);
    ASSERT_EQ(runAndClose(), 0);
    EXPECT_EQ(dir.read("orvik.ini"), "[Main]\nlanguage=1\ntoc_width=333\n");
}

// Settings that cannot be written are reported at the exit, in a box that waits for OK: a session
// that ends the program asks again, and the next SIGTERM closes the box.
TEST_F(ProgramRun, ASecondSigtermClosesTheBoxOfAFailedSettingsWrite)
{
    dir.write("orvik.ini/kept", "a folder of the name: nothing can be written there");
    ASSERT_EQ(runAndClose({}, 2), 0);
    EXPECT_EQ(dir.read("orvik.ini/kept"), "a folder of the name: nothing can be written there");
}

} // namespace

// What orvik-check prints and returns: compiler-style lines with a summary, JSON for tools, and
// the exit codes 0, 1 and 2.

#include "collection_fixture.h"
#include "orvik-check/check_run.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <sstream>

namespace {

// One error (no English page), one warning (a stray document), one note (a lone CR at a line end).
CollectionFiles faultyCollection()
{
    // The column 24 that the tests expect can be counted here: "10", a TAB, "cirrus", a TAB, the
    // six bytes of the Czech caption, a TAB and "Cirrus" fill columns 1 to 23. The first CR stands
    // at 24, and the second belongs to the CR LF.
    return CollectionFiles{{"toc.txt", "10\tcirrus\tMra\xE8na\tCirrus\r\r\n"},
                           {"cirrusCZ0.html", "<meta charset=\"utf-8\">"},
                           {"strayI0.html", ""}} +
           OwnFiles();
}

// What one call of RunCheck gave back. The two streams are kept apart, because findings belong on
// the first and the reason why nothing could be checked on the second.
struct CheckRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Calls the checker in this process with string streams in place of the standard ones, so a test
// can compare its whole output without starting a program.
CheckRun run(const std::string &folder, ReportFormat format)
{
    std::ostringstream out, err;
    const int code = RunCheck(folder, format, out, err);
    return {code, out.str(), err.str()};
}

using ReportTest = CollectionTest;

TEST_F(ReportTest, TextListsTheFindingsThenASummary)
{
    const std::string folder = collection(faultyCollection());
    const CheckRun r = run(folder, ReportFormat::Text);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, folder + "toc.txt:1:24: note: lone CR at the end of the line is dropped\n" +
                         folder +
                         "toc.txt:1: error: no English description page \"cirrusEN0.html\": a "
                         "click on the topic shows a missing page\n" +
                         folder +
                         "strayI0.html: warning: no topic reaches it: no topic has the index "
                         "name \"stray\"\n"
                         "1 topic checked: 1 error, 1 warning, 1 note\n");
    EXPECT_EQ(r.err, "");
}

// Run from the folder above the collection, which is named as a user would type it: the files
// are named the same way, so that an editor started there opens them.
TEST_F(ReportTest, NamesFilesWithTheFolderAsGiven)
{
    const std::string absolute = collection(faultyCollection());
    // The current folder belongs to the whole process, so it is kept here and put back after the
    // loop. The checks inside are EXPECTs, which do not leave the test early when they fail.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const std::string &given : std::vector<std::string>{"data", "./data", "data/", absolute}) {
        const CheckRun text = run(given, ReportFormat::Text);
        // The slash is added just where the given name lacks one: "./data" becomes
        // "./data/toc.txt", while "data/" becomes "data/toc.txt" and not "data//toc.txt".
        const std::string toc = given.ends_with('/') ? given + "toc.txt" : given + "/toc.txt";
        EXPECT_TRUE(text.out.starts_with(toc + ":1:24: note: lone CR")) << text.out;

        const CheckRun json = run(given, ReportFormat::Json);
        const QJsonObject root =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
        EXPECT_EQ(root["folder"].toString().toStdString(), given);
        const QJsonObject first = root["findings"].toArray()[0].toObject();
        EXPECT_EQ(first["file"].toString(), "toc.txt");
        // "file" is relative to the collection, whereas "path" repeats the folder as it was given.
        EXPECT_EQ(first["path"].toString().toStdString(), toc);
        EXPECT_EQ(first["line"].toInt(), 1);
        EXPECT_EQ(first["column"].toInt(), 24);
    }
    std::filesystem::current_path(before);
}

TEST_F(ReportTest, JsonHoldsTheSameFindings)
{
    const std::string folder = collection(faultyCollection());
    const CheckRun r = run(folder, ReportFormat::Json);
    EXPECT_EQ(r.exitCode, 1);

    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    // Stops here when the output cannot be parsed, since the root object would be empty and each
    // later check would fail for that reason alone.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = json.object();
    EXPECT_EQ(root["folder"].toString().toStdString(), folder);
    EXPECT_EQ(root["topics"].toInt(), 1);
    EXPECT_EQ(root["errors"].toInt(), 1);
    EXPECT_EQ(root["warnings"].toInt(), 1);
    EXPECT_EQ(root["notes"].toInt(), 1);

    const QJsonArray findings = root["findings"].toArray();
    // The entries are picked by position below, so their number must be right first. Entry 0 is
    // the note about the lone CR, 1 the error and 2 the warning, as in the text report.
    ASSERT_EQ(findings.size(), 3);
    const QJsonObject error1 = findings[1].toObject();
    EXPECT_EQ(error1["file"].toString(), "toc.txt");
    EXPECT_EQ(error1["path"].toString().toStdString(), folder + "toc.txt");
    EXPECT_FALSE(error1.contains("column")); // a finding about the whole line has none
    EXPECT_EQ(error1["line"].toInt(), 1);
    EXPECT_EQ(error1["severity"].toString(), "error");
    EXPECT_EQ(error1["message"].toString(),
              "no English description page \"cirrusEN0.html\": a click on the topic shows a "
              "missing page");
    const QJsonObject stray = findings[2].toObject();
    EXPECT_EQ(stray["file"].toString(), "strayI0.html");
    EXPECT_FALSE(stray.contains("line")); // a finding about a whole file has none
    EXPECT_EQ(stray["severity"].toString(), "warning");
}

TEST_F(ReportTest, ExitsWithTwoWhenNothingCanBeChecked)
{
    // An empty collection still has its folder, which sets this case apart from the missing folder
    // below. Both end with 2, but each has its own message.
    const std::string empty = collection({});
    const CheckRun noToc = run(empty, ReportFormat::Text);
    EXPECT_EQ(noToc.exitCode, 2);
    EXPECT_EQ(noToc.out, "");
    EXPECT_EQ(noToc.err, "orvik-check: no toc.txt in " + empty + "\n");

    const CheckRun noFolder = run(empty + "missing", ReportFormat::Json);
    EXPECT_EQ(noFolder.exitCode, 2);
    // Even when JSON is asked for, a failure leaves the output empty and is told in plain text on
    // the error stream.
    EXPECT_EQ(noFolder.out, "");
    EXPECT_EQ(noFolder.err, "orvik-check: " + empty + "missing is no folder\n");
}

TEST_F(ReportTest, WarningsAloneExitWithZero)
{
    // The only line has level 2, which gives the single warning. The index name "none" asks for no
    // pages, so no error joins it.
    const CheckRun r =
        run(collection(CollectionFiles{{"toc.txt", "20\tnone\tA\tA\r\n"}} + OwnFiles()),
            ReportFormat::Text);
    EXPECT_EQ(r.exitCode, 0);
    // The start of the output is the temporary folder's name, so just the end is compared. The
    // counts in the summary still rule out further findings before it.
    EXPECT_TRUE(r.out.ends_with("toc.txt:1: warning: level 2 line becomes a root: no level 1 line "
                                "comes before it\n"
                                "1 topic checked: 0 errors, 1 warning, 0 notes\n"))
        << r.out;
}

} // namespace

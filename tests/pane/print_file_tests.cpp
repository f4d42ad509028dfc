// After a failed print only what the print itself made or changed is removed.
#include "pane/print_file.h"

#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(PrintFile, AFailedPrintTakesAwayOnlyWhatItWrote)
{
    struct Case {
        const char *what;
        bool before;         // a file was there when the print began
        const char *written; // what the print left, or nullptr for nothing
        bool kept;
    };
    const Case cases[] = {
        {"a new file, empty", false, "", false},
        {"a new file, cut short", false, "%PDF-1.4 ...", false},
        {"an old file, cut to nothing", true, "", false},
        {"an old file nothing touched", true, nullptr, true},
        {"no file, none made", false, nullptr, false},
    };
    for (const Case &c : cases) {
        TempFolder dir;
        const QString name = QString::fromStdString(dir.file("out.pdf"));
        if (c.before)
            dir.write("out.pdf", "the reader's own PDF");
        const PrintFile file(name);
        if (c.written) {
            std::filesystem::remove(dir.file("out.pdf"));
            dir.write("out.pdf", c.written);
        }
        file.discardPartial();
        EXPECT_EQ(QFile::exists(name), c.kept) << c.what;
    }
    // A printer, not a file; a folder at the name.
    PrintFile().discardPartial();
    TempFolder dir;
    dir.mkdir("folder.pdf");
    const PrintFile folder(QString::fromStdString(dir.file("folder.pdf")));
    folder.discardPartial();
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.pdf")));
}

} // namespace

/*
 * Runs a check or a tree dump and turns its outcome into an exit code; results go to out, failures
 * to err.
 */
#include "orvik-check/check_run.h"

#include "catalogue/doc_paths.h"
#include "catalogue/toc_loader.h"
#include "core/support_unit.h"
#include "orvik-check/check_report.h"
#include "orvik-check/collection_check.h"
#include "orvik-check/tree_dump.h"

#include <ostream>

int RunCheck(const std::string &folder, ReportFormat format, std::ostream &out, std::ostream &err)
{
    std::string failure;
    const auto report = CheckCollection(folder, failure);
    if (!report) {
        err << "orvik-check: " << failure << "\n";
        // Keeps a folder that could not be checked apart from one with errors, for which
        // exitCode() gives 1.
        return 2;
    }
    if (format == ReportFormat::Json)
        WriteJson(*report, folder, out);
    else
        WriteText(*report, folder, out);
    return report->exitCode();
}

int RunTreeDump(const std::string &folder, std::uint8_t language, std::ostream &out,
                std::ostream &err)
{
    // Set before the load, which counts description pages in this language.
    Language = language;
    SetContentFolder(folder);
    ContentTree contentTree;
    const std::string tocPath = ContentFolder() + TocFile;
    if (!LoadTOC(contentTree, tocPath)) {
        err << "orvik-check: cannot read " << tocPath << "\n";
        return 1;
    }
    DumpTree(contentTree, out);
    return 0;
}

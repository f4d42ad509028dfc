// The sample collection that ships with the viewer must be one an author could ship, and so must
// the benchmarks' generated collections, or their figures measure a broken collection.

#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "make-collection/collection_writer.h"
#include "orvik-check/collection_check.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> errorsAndWarnings(const std::string &folder)
{
    ResetGlobals();
    std::string failure;
    const auto report = CheckCollection(folder, failure);
    SetContentFolder("");
    EXPECT_TRUE(report) << failure;
    if (!report)
        return {failure};
    EXPECT_GT(report->topics, 0);
    std::vector<std::string> found;
    for (const Finding &finding : report->findings) {
        if (finding.severity != Severity::Note)
            found.push_back(FormatFinding(finding));
    }
    return found;
}

TEST(SampleCollection, HasNoErrorsAndNoWarnings)
{
    EXPECT_EQ(errorsAndWarnings(ORVIK_SAMPLE_DATA), std::vector<std::string>{});
}

TEST(GeneratedCollection, HasNoErrorsAndNoWarnings)
{
    TempFolder folder;
    WriteCollection(folder.file("data"), 400);
    const std::vector<std::string> found = errorsAndWarnings(folder.file("data"));
    EXPECT_EQ(std::vector<std::string>(found.begin(),
                                       found.begin() + std::min<std::size_t>(found.size(), 5)),
              std::vector<std::string>{})
        << found.size() << " in all";
}

} // namespace

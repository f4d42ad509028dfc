// The sample collection that ships with the viewer must be one an author could ship.

#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "orvik-check/collection_check.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleCollection, HasNoErrorsAndNoWarnings)
{
    ResetGlobals();
    std::string failure;
    const auto report = CheckCollection(ORVIK_SAMPLE_DATA, failure);
    SetContentFolder("");
    ASSERT_TRUE(report) << failure;
    EXPECT_GT(report->topics, 0);
    std::vector<std::string> errorsAndWarnings;
    for (const Finding &finding : report->findings) {
        if (finding.severity != Severity::Note)
            errorsAndWarnings.push_back(FormatFinding(finding));
    }
    EXPECT_EQ(errorsAndWarnings, std::vector<std::string>{});
}

} // namespace

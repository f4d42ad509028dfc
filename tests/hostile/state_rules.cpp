/*
 * Checks the viewer's global State against a content tree and describes the first rule it finds
 * broken, or returns an empty string when all hold. Range and node checks come first, so the rules
 * for each mode can rely on a node having a record.
 */
#include "state_rules.h"

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "core/support_unit.h"

#include <algorithm>

std::string BrokenStateRule(const ContentTree &tree)
{
    const TStateRecord &s = State;
    const std::string where = "Mode " + std::to_string(s.Mode) + ", DocRank " +
                              std::to_string(s.DocRank) + ", Url \"" + s.Url + "\": ";
    if (s.Mode > mode_image)
        return where + "Mode is no page kind";
    if (s.DocRank < 0 || s.DocRank >= MaxDocsPerKind)
        return where + "DocRank is no rank";
    if (s.Node) {
        // The node must survive the round trip to its flat index and back, which ties it to this
        // tree.
        const int flat = tree.FlatIndexOf(s.Node);
        if (tree.GetNodeFromIndex(flat) != s.Node || !s.Node->Data())
            return where + "Node is no node of the tree";
    }
    const TNodeRecord *record = s.Node ? s.Node->Data() : nullptr;
    const bool noneTopic = record && record->IndexName == "none";

    switch (s.Mode) {
    case mode_titlePage:
        if (s.Node)
            return where + "the title page with a node";
        if (s.DocRank != 0 || s.Url != AppPath + "data/title.html")
            return where + "the title page with another rank or path";
        return {};
    // Either no node or a "none" topic fits here; Url is not checked.
    case mode_none:
        if (record && !noneTopic)
            return where + "mode_none with topic \"" + record->IndexName + "\"";
        return {};
    default:
        break;
    }
    if (!record || noneTopic)
        return where + "a page shown without a topic that has documents";
    // Rank 0 always counts for descriptions: a topic opens at its first one even when it has none.
    const std::int32_t pages =
        s.Mode == mode_description ? std::max(record->DocsD, 1) : record->DocsI;
    // The path, not Mode, tells a page from a video, so both candidates are built for the same
    // rank.
    const std::string page = GetDocPath(record->IndexName, s.Mode, s.DocRank);
    const std::string video = GetDocPath(record->IndexName, mode_video, s.DocRank);
    if (s.Url == page && s.DocRank < pages)
        return {};
    // At most two videos count: with DocsV 5, ranks 0 and 1 pass and rank 2 is reported.
    if (s.Url == video && s.DocRank < std::min(record->DocsV, 2))
        return {};
    return where + "the rank or path does not fit topic \"" + record->IndexName + "\" (" +
           std::to_string(record->DocsD) + " descriptions, " + std::to_string(record->DocsI) +
           " images, " + std::to_string(record->DocsV) + " videos)";
}

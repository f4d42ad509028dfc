#include "orvik-check/placement_check.h"

#include <algorithm>
#include <string>

void PlacementCheck::placed(int number, int level, const TocPlacement &placement,
                            Findings &findings)
{
    m_lines.emplace(placement.node, number);
    const std::string levelName = "level " + std::to_string(level) + " line";
    // Going first among roots that already exist puts the node above lines before it in the file.
    std::string first;
    if (!placement.parent && placement.first && m_tree.RootCount() > 1)
        first = "the first root, above line " + std::to_string(lineOf(m_tree.Root(1)));

    if (level > 1 && !placement.parent) {
        // The parent's slot was last emptied by the latest line of a level above the parent's.
        int since = 0;
        for (int above = 1; above < level - 1; ++above)
            since = std::max(since, m_lastLine[static_cast<std::size_t>(above)]);
        const std::string parent = "level " + std::to_string(level - 1) + " line";
        findings.atLine(number, Severity::Warning,
                        levelName + " becomes " + (first.empty() ? "a root" : first) + ": no " +
                            parent +
                            (since ? " comes between line " + std::to_string(since) + " and it"
                                   : " comes before it"));
    } else if (!first.empty()) {
        findings.atLine(number, Severity::Warning,
                        levelName + " becomes " + first +
                            ": the first level 1 line goes above every root placed before it");
    }
    m_lastLine[static_cast<std::size_t>(level)] = number;
}
